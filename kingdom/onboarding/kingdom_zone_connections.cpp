/*
 * Turns what the stores publish into one flag per source, then answers from those flags whether a
 * zone, or the kingdom as a whole, has anything to feed it. read() fills the flags, hasAnySource()
 * groups them by zone, and hasAnySourceAtAll() asks that question of each realm. A source that
 * feeds several zones is therefore counted in each of their groups.
 */
#include "kingdom/onboarding/kingdom_zone_connections.h"

#include <algorithm>

#include "rules/core/enum_coding.h"

KingdomZoneConnections KingdomZoneConnections::read(const Sources& sources) {
  KingdomZoneConnections c;
  // A folder set up that cannot be read now is no calendar still to
  // connect, nor are the to-dos it holds: the home says why they are not
  // there rather than offering to set them up.
  c.calendarAuthorized = sources.calendarGranted || sources.calendarFolderUnreadable;
  c.googleCalendarConnected = sources.googleCalendarConnected;
  c.nestrovaConnected = sources.vaultHasFolder;
  c.todoistConnected = sources.todoistConnected;
  c.notionConnected = providerConnected(sources.providers, {QStringLiteral("notion")});
  c.linearConnected = sources.linearConnected;
  c.remindersAuthorized = sources.remindersAuthorized || sources.calendarFolderUnreadable;
  c.guildJoined = sources.guildMember;
  c.asanaConnected = providerConnected(sources.providers, {QStringLiteral("asana")});
  // Either id sets the one flag. With only "microsoft-calendar" connected, the family zone counts
  // as fed just as the personal one does.
  c.microsoftConnected = providerConnected(
      sources.providers, {QStringLiteral("microsoft-todo"), QStringLiteral("microsoft-calendar")});
  return c;
}

// An empty provider list gives false, so these services read as not connected until a provider
// says otherwise.
bool KingdomZoneConnections::providerConnected(const QList<IntegrationProviderStatus>& providers,
                                               const QStringList& ids) {
  return std::any_of(providers.cbegin(), providers.cend(), [&](const IntegrationProviderStatus& provider) {
    return provider.connected && ids.contains(provider.id);
  });
}

// A new source needs its flag added to each zone it feeds, and to the deadlines as well. The
// return after the switch answers only for a value that no case names.
bool KingdomZoneConnections::hasAnySource(KingdomRealmID realm) const {
  switch (realm) {
    case KingdomRealmID::family:
      return nestrovaConnected || todoistConnected || notionConnected || asanaConnected || microsoftConnected;
    case KingdomRealmID::personal:
      return calendarAuthorized || googleCalendarConnected || microsoftConnected;
    case KingdomRealmID::factions:
      return guildJoined;
    case KingdomRealmID::reminders:
      return remindersAuthorized;
    case KingdomRealmID::tickets:
      return linearConnected;
    case KingdomRealmID::deadlines:
      // Fed by every other zone's sources, the guild excepted.
      return calendarAuthorized || googleCalendarConnected || nestrovaConnected || todoistConnected ||
             notionConnected || linearConnected || remindersAuthorized || asanaConnected ||
             microsoftConnected;
  }
  return false;
}

// The guild counts here through the factions realm: with guildJoined alone set, the deadlines stay
// unfed but the result is true.
bool KingdomZoneConnections::hasAnySourceAtAll() const {
  const QList<KingdomRealmID> realms = allCases<KingdomRealmID>();
  return std::any_of(realms.cbegin(), realms.cend(),
                     [this](KingdomRealmID realm) { return hasAnySource(realm); });
}
