#pragma once
// Decides to which of the four classified realms (family, personal, tickets,
// deadlines) a quest belongs; it may belong to several. A valid forced realm
// (a territory override) decides alone.

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "rules/kingdom/kingdom_realm.h"
#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"

namespace KingdomRealmClassifier {

struct Membership {
  bool family = false;
  bool personal = false;
  bool ticket = false;
  bool deadline = false;
  bool operator==(const Membership&) const = default;
};

// The quest's title, name and biome, the event's location, notes and URL and
// its calendar's title, joined with spaces and folded. `event` may be null.
QString searchableText(const Quest& quest, const DayEvent* event,
                       const QHash<QString, QString>& calendarTitlesByID);

// The realm when the name is one and it may be forced; factions, reminders and
// unknown names give none, so the heuristics apply.
std::optional<KingdomRealm> validatedForcedRealm(const std::optional<QString>& realmName);

Membership membership(const Quest& quest, const DayEvent* event, const QString& searchText,
                      std::optional<KingdomRealm> forcedRealm);

bool isFamilyQuest(const Quest& quest, const QString& searchText);
bool isTicketQuest(const QString& searchText);
bool isDeadlineQuest(const Quest& quest, const QString& searchText);
// Work (tickets, deadlines, anything with attendees or a meeting word) is never personal.
bool isPersonalQuest(const Quest& quest, const DayEvent* event, const QString& searchText, bool isTicket,
                     bool isDeadline);

bool belongs(KingdomRealm realm, std::optional<KingdomRealm> forced, bool heuristicMatch);

// Whether a quest with this forced realm (or none) is handed to the
// deadlines realm: only one forced into another realm is not.
bool handedToDeadlines(std::optional<KingdomRealm> forcedRealm);

// The quests, in order, not forced into another realm than the deadlines.
QList<Quest> deadlineResolverQuests(
    const QList<Quest>& quests, const std::function<std::optional<KingdomRealm>(const Quest&)>& forcedRealm);

}  // namespace KingdomRealmClassifier
