/*
 * Reads the user's addresses from the preferences into a set, in which a participant's address is
 * then looked up. The organiser address and the participant's pass through the same normalizer, so
 * equal addresses compare equal.
 */
#include "data/own_addresses.h"

#include "data/kingdom_actor_identity.h"
#include "data/kingdom_actor_identity_store.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_calendar_actor_email_resolver.h"

namespace OwnAddresses {

QSet<QString> aliases(const Preferences& preferences) {
  const auto text = preferences.stringValue(QString::fromLatin1(KingdomActorIdentityStore::kEmailAliasesKey));
  return KingdomActorIdentity::parseEmailAliases(text.value_or(QString()));
}

QSet<QString> withOrganizer(const Preferences& preferences) {
  QSet<QString> own = aliases(preferences);
  const auto organizer = preferences.stringValue(QString::fromLatin1(kOrganizerEmailKey));
  const QString trimmed = Text::trimWhitespaceAndNewlines(organizer.value_or(QString()));
  if (!trimmed.isEmpty()) {
    for (const QString& address : KingdomCalendarActorEmailResolver::normalizedEmails({trimmed}))
      own.insert(address);
  }
  return own;
}

bool isOwn(const EventParticipant& participant, const QSet<QString>& own) {
  if (own.isEmpty()) return false;
  const QStringList found = KingdomCalendarActorEmailResolver::normalizedEmails({participant.url});
  // Just the first address found counts; a URL that yields none is not the user's, and first()
  // needs a non-empty list.
  return !found.isEmpty() && own.contains(found.first());
}

}  // namespace OwnAddresses
