#include "rules/kingdom/kingdom_realm_classifier.h"

#include <QStringList>
#include <QStringMatcher>
#include <algorithm>
#include <vector>

#include "rules/core/text.h"
#include "rules/kingdom/kingdom_realm_table.h"

namespace KingdomRealmClassifier {

namespace {

// A list of words, each with its search table worked out once: looking for
// every word in every quest's text is most of the work of sorting a window
// into realms.
class WordSearch {
 public:
  explicit WordSearch(const QStringList& words) {
    for (const QString& word : words) matchers_.emplace_back(word, Qt::CaseSensitive);
  }
  bool foundIn(const QString& text) const {
    return std::any_of(matchers_.cbegin(), matchers_.cend(),
                       [&](const QStringMatcher& matcher) { return matcher.indexIn(text) >= 0; });
  }

 private:
  std::vector<QStringMatcher> matchers_;
};

// Each table's search, built at its first use.
template <const QStringList& (*words)()>
const WordSearch& searchOf() {
  static const WordSearch search(words());
  return search;
}

template <const QStringList& (*words)()>
bool containsAny(const QString& text) {
  return searchOf<words>().foundIn(text);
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
         containsAny<KingdomRealmTable::familyWords>(searchText) ||
         isOneOf(quest.biomeKey, KingdomRealmTable::familyBiomeKeys());
}

bool isTicketQuest(const QString& searchText) {
  return containsAny<KingdomRealmTable::ticketWords>(searchText);
}

bool isDeadlineQuest(const Quest& quest, const QString& searchText) {
  return quest.threat.tier >= 4 || containsAny<KingdomRealmTable::deadlineWords>(searchText);
}

bool isPersonalQuest(const Quest& quest, const DayEvent* event, const QString& searchText, bool isTicket,
                     bool isDeadline) {
  if (isTicket || isDeadline) return false;
  if (event && event->attendees > 0) return false;
  if (containsAny<KingdomRealmTable::workMeetingWords>(searchText)) return false;
  if (containsAny<KingdomRealmTable::personalWords>(searchText)) return true;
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
  const auto handed = [&](const Quest& quest) {
    const auto forced = forcedRealm(quest);
    return !forced || *forced == KingdomRealm::deadlines;
  };
  // Usually nothing is forced out: the list itself, shared, rather than a
  // copy of every quest of the window.
  const auto firstOut = std::find_if_not(quests.cbegin(), quests.cend(), handed);
  if (firstOut == quests.cend()) return quests;
  QList<Quest> kept;
  kept.reserve(quests.size() - 1);
  for (auto it = quests.cbegin(); it != quests.cend(); ++it)
    if (it < firstOut || (it > firstOut && handed(*it))) kept.append(*it);
  return kept;
}

}  // namespace KingdomRealmClassifier
