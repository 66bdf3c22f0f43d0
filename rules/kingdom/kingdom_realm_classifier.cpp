#include "rules/kingdom/kingdom_realm_classifier.h"

#include <QStringList>
#include <algorithm>

#include "rules/core/text.h"
#include "rules/kingdom/kingdom_realm_table.h"

namespace KingdomRealmClassifier {

namespace {

bool containsAny(const QString& text, const QStringList& words) {
  return std::any_of(words.cbegin(), words.cend(), [&](const QString& word) { return text.contains(word); });
}

bool isOneOf(const std::optional<QString>& value, const QStringList& values) {
  return value && values.contains(*value);
}

}  // namespace

QString searchableText(const Quest& quest, const DayEvent* event,
                       const QHash<QString, QString>& calendarTitlesByID) {
  QStringList parts{quest.rawTitle, quest.name};
  const auto add = [&](const std::optional<QString>& part) {
    if (part) parts.append(*part);
  };
  add(quest.biome);
  if (event) {
    add(event->location);
    add(event->notes);
    add(event->url);
    if (event->calendarID) {
      const auto title = calendarTitlesByID.constFind(*event->calendarID);
      if (title != calendarTitlesByID.cend()) parts.append(*title);
    }
  }
  return Text::fold(parts.join(QLatin1Char(' ')));
}

std::optional<KingdomRealm> validatedForcedRealm(const std::optional<QString>& realmName) {
  if (!realmName) return std::nullopt;
  const auto realm = fromString<KingdomRealm>(*realmName);
  if (!realm || !forcibleRealms().contains(*realm)) return std::nullopt;
  return realm;
}

bool isFamilyQuest(const Quest& quest, const QString& searchText) {
  return KingdomRealmTable::familyArchetypes().contains(quest.archetypeId) ||
         containsAny(searchText, KingdomRealmTable::familyWords()) ||
         isOneOf(quest.biomeKey, KingdomRealmTable::familyBiomeKeys());
}

bool isTicketQuest(const QString& searchText) {
  return containsAny(searchText, KingdomRealmTable::ticketWords());
}

bool isDeadlineQuest(const Quest& quest, const QString& searchText) {
  return quest.threat.tier >= 4 || containsAny(searchText, KingdomRealmTable::deadlineWords());
}

bool isPersonalQuest(const Quest& quest, const DayEvent* event, const QString& searchText, bool isTicket,
                     bool isDeadline) {
  if (isTicket || isDeadline) return false;
  if (event && event->attendees > 0) return false;
  if (containsAny(searchText, KingdomRealmTable::workMeetingWords())) return false;
  if (containsAny(searchText, KingdomRealmTable::personalWords())) return true;
  if (KingdomRealmTable::personalArchetypes().contains(quest.archetypeId)) return true;
  return isOneOf(quest.biomeKey, KingdomRealmTable::personalBiomeKeys());
}

Membership membership(const Quest& quest, const DayEvent* event, const QString& searchText,
                      std::optional<KingdomRealm> forcedRealm) {
  if (forcedRealm) {
    return {*forcedRealm == KingdomRealm::family, *forcedRealm == KingdomRealm::personal,
            *forcedRealm == KingdomRealm::tickets, *forcedRealm == KingdomRealm::deadlines};
  }
  Membership m;
  m.family = isFamilyQuest(quest, searchText);
  m.ticket = isTicketQuest(searchText);
  m.deadline = isDeadlineQuest(quest, searchText);
  m.personal = !m.family && isPersonalQuest(quest, event, searchText, m.ticket, m.deadline);
  return m;
}

bool belongs(KingdomRealm realm, std::optional<KingdomRealm> forced, bool heuristicMatch) {
  return forced ? realm == *forced : heuristicMatch;
}

QList<Quest> deadlineResolverQuests(
    const QList<Quest>& quests, const std::function<std::optional<KingdomRealm>(const Quest&)>& forcedRealm) {
  QList<Quest> handed;
  for (const Quest& quest : quests) {
    const auto forced = forcedRealm(quest);
    if (!forced || *forced == KingdomRealm::deadlines) handed.append(quest);
  }
  return handed;
}

}  // namespace KingdomRealmClassifier
