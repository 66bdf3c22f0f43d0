#include "services/backend/openings_error.h"

OpeningsError::OpeningsError(OpeningsErr err)
    : std::runtime_error(genericText(err).toStdString()), err_(err) {}

QString OpeningsError::genericText(OpeningsErr err) {
  switch (err) {
    case OpeningsErr::notConfigured:
      return QStringLiteral("Backend Kelvara non configuré.");
    case OpeningsErr::noSlots:
      return QStringLiteral("Aucun créneau libre sur la période choisie.");
    case OpeningsErr::server:
      return QStringLiteral("Réponse inattendue du backend Kelvara.");
    case OpeningsErr::calendarAccess:
      return QStringLiteral("Accès au calendrier requis pour connaître tes créneaux occupés.");
  }
  return {};
}
