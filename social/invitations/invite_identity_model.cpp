/*
 * Judges an address as usable or not, picks the hint that goes with it, and folds the editor once
 * the keyboard has left both fields.
 */
#include "social/invitations/invite_identity_model.h"

#include "rules/calendar/invitee_normalizer.h"
#include "rules/core/loc.h"

bool InviteIdentityModel::isValid(const QString& email) {
  return !email.isEmpty() && InviteeNormalizer::isLikelyEmail(email);
}

InviteIdentityModel::Hint InviteIdentityModel::hint(const QString& email) {
  // Tested first, because isValid() rejects an empty address too and would turn this case into the
  // invalid hint.
  if (email.isEmpty()) return Hint::missing;
  return isValid(email) ? Hint::none : Hint::invalid;
}

QString InviteIdentityModel::hintText(Hint hint) {
  switch (hint) {
    case Hint::missing:
      return Loc::string("Renseigne ton e-mail pour pouvoir convier des invités.",
                         "Renseigne ton e-mail pour pouvoir convier des invités.");
    case Hint::invalid:
      return Loc::string("E-mail invalide — les invitations ne partiront pas.",
                         "E-mail invalide — les invitations ne partiront pas.");
    case Hint::none:
      break;
  }
  return {};
}

bool InviteIdentityModel::focusMoved(std::optional<Field> field, const QString& email) {
  // Focus can only fold, never open: with an unusable address expanded_ stays as it was.
  if (!field && isValid(email)) expanded_ = false;
  return field.has_value();
}
