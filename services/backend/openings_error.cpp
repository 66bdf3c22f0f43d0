/*
 * Pairs each failure case with a generic text, which becomes what() at construction while the case
 * itself stays readable through err().
 */
#include "services/backend/openings_error.h"
#include "rules/core/loc.h"

OpeningsError::OpeningsError(OpeningsErr err)
    : std::runtime_error(genericText(err).toStdString()), err_(err) {}

QString OpeningsError::genericText(OpeningsErr err) {
  switch (err) {
    case OpeningsErr::notConfigured:
      return Loc::text("Backend Kelvara non configuré.");
    case OpeningsErr::noSlots:
      return Loc::text("Aucun créneau libre sur la période choisie.");
    case OpeningsErr::server:
      return Loc::text("Réponse inattendue du backend Kelvara.");
    case OpeningsErr::calendarAccess:
      return Loc::text("Accès au calendrier requis pour connaître tes créneaux occupés.");
  }
  // Reached only by a value outside the enum. Without a default label, compilers can warn when a
  // new case has no text.
  return {};
}
