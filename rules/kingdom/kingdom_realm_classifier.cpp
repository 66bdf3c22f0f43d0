#include "rules/kingdom/kingdom_realm_classifier.h"

#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/core/text.h"
#include "rules/kingdom/kingdom_realm_table.h"

namespace KingdomRealmClassifier {

namespace {

// The word lists the classifier looks for, one bit each.
enum WordList : quint8 {
  familyList = 1,
  ticketList = 2,
  deadlineList = 4,
  workMeetingList = 8,
  personalList = 16,
  allLists = 31,
};

// Every list's words filed by their first two characters, so that one pass
// over a text tells which lists have a word in it: each position is compared
// only with the words that start with its two characters, most positions
// with none. Looking for every word in every quest's text is most of the
// work of sorting a window into realms.
class WordLists {
 public:
  WordLists() {
    add(KingdomRealmTable::familyWords(), familyList);
    add(KingdomRealmTable::ticketWords(), ticketList);
    add(KingdomRealmTable::deadlineWords(), deadlineList);
    add(KingdomRealmTable::workMeetingWords(), workMeetingList);
    add(KingdomRealmTable::personalWords(), personalList);
  }

  // The lists among `wanted` with a word in the text (as a substring, in
  // the same letter case).
  quint8 foundIn(QStringView text, quint8 wanted) const {
    quint8 found = 0;
    const char16_t* const start = text.utf16();
    const qsizetype size = text.size();
    const auto tryWords = [&](const std::vector<Word>& words, const char16_t* at, qsizetype room,
                              qsizetype matched) {
      // The first characters match; the rest compared in place, as short
      // words are not worth a general comparison's set-up.
      for (const Word& word : words) {
        const qsizetype length = qsizetype(word.text.size());
        if ((word.list & wanted) == 0 || (found & word.list) != 0 || length > room) continue;
        qsizetype k = matched;
        while (k < length && at[k] == word.text[size_t(k)]) ++k;
        if (k == length) found |= word.list;
      }
    };
    for (qsizetype i = 0; i < size && found != wanted; ++i) {
      const char16_t* const at = start + i;
      const qsizetype room = size - i;
      const char16_t first = at[0];
      if (room >= 2 && first < kAscii && at[1] < kAscii) {
        // Only words of two ASCII characters or more, or of one, can start here.
        if (const quint16 bucket = byPair_[size_t(first) * kAscii + at[1]]) tryWords(pairWords_[bucket], at, room, 2);
        if (single_[first]) tryWords(ascii_[first], at, room, 1);
        continue;
      }
      if (const std::vector<Word>* words = startingWith(first)) tryWords(*words, at, room, 1);
    }
    return found;
  }

 private:
  struct Word {
    std::u16string text;
    quint8 list;
  };

  void add(const QStringList& words, quint8 list) {
    for (const QString& word : words) {
      if (word.isEmpty()) continue;
      const char16_t first = word.front().unicode();
      std::u16string text(reinterpret_cast<const char16_t*>(word.utf16()), size_t(word.size()));
      if (first < kAscii && text.size() == 1) single_[first] = true;
      if (first < kAscii && text.size() >= 2 && text[1] < kAscii) {
        quint16& bucket = byPair_[size_t(first) * kAscii + text[1]];
        if (bucket == 0) {
          bucket = quint16(pairWords_.size());
          pairWords_.emplace_back();
        }
        pairWords_[bucket].push_back({text, list});
      }
      (first < kAscii ? ascii_[first] : other_[first]).push_back({std::move(text), list});
    }
  }

  const std::vector<Word>* startingWith(char16_t c) const {
    if (c < kAscii) return ascii_[c].empty() ? nullptr : &ascii_[c];
    const auto found = other_.find(c);
    return found == other_.end() ? nullptr : &found->second;
  }

  static constexpr char16_t kAscii = 128;
  // Every word by its first character, for positions where a character
  // beyond ASCII stands in the first two.
  std::array<std::vector<Word>, kAscii> ascii_;
  std::unordered_map<char16_t, std::vector<Word>> other_;
  // The words whose first two characters are ASCII, by those two: an index
  // into pairWords_, 0 for none.
  std::array<quint16, size_t(kAscii) * kAscii> byPair_{};
  std::vector<std::vector<Word>> pairWords_{1};
  std::array<bool, kAscii> single_{};  // one-character words, by their character
};

const WordLists& wordLists() {
  static const WordLists lists;
  return lists;
}

quint8 listsIn(const QString& text, quint8 wanted) { return wordLists().foundIn(text, wanted); }

// Compared by length first: most values differ in length from most of the
// table's, and every quest is looked up.
bool isIn(const QString& value, const QStringList& values) {
  return std::any_of(values.cbegin(), values.cend(), [&](const QString& v) { return v == value; });
}

bool isOneOf(const std::optional<QString>& value, const QStringList& values) {
  return value && isIn(*value, values);
}

}  // namespace

QString searchableText(const Quest& quest, const DayEvent* event,
                       const QHash<QString, QString>& calendarTitlesByID) {
  // The parts gathered first, then joined in one string of the right size:
  // a window's every quest makes one.
  std::array<const QString*, 7> parts{};
  qsizetype count = 0;
  const auto add = [&](const QString* part) {
    if (part) parts[size_t(count++)] = part;
  };
  const auto addOptional = [&](const std::optional<QString>& part) { add(part ? &*part : nullptr); };
  add(&quest.rawTitle);
  add(&quest.name);
  addOptional(quest.biome);
  if (event) {
    add(event->location ? &*event->location : nullptr);
    add(event->notes ? &*event->notes : nullptr);
    add(event->url ? &*event->url : nullptr);
    if (event->calendarID) {
      const auto title = calendarTitlesByID.constFind(*event->calendarID);
      if (title != calendarTitlesByID.cend()) add(&*title);
    }
  }
  qsizetype size = count - 1;
  for (qsizetype i = 0; i < count; ++i) size += parts[size_t(i)]->size();
  QString joined;
  joined.reserve(size);
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0) joined.append(QLatin1Char(' '));
    joined.append(*parts[size_t(i)]);
  }
  return Text::fold(joined);
}

std::optional<KingdomRealm> validatedForcedRealm(const std::optional<QString>& realmName) {
  if (!realmName) return std::nullopt;
  const auto realm = fromString<KingdomRealm>(*realmName);
  if (!realm || !forcibleRealms().contains(*realm)) return std::nullopt;
  return realm;
}

namespace {

// The rules below over the word lists already found in the quest's text.
bool isFamily(const Quest& quest, quint8 lists) {
  return isIn(quest.archetypeId, KingdomRealmTable::familyArchetypes()) || (lists & familyList) != 0 ||
         isOneOf(quest.biomeKey, KingdomRealmTable::familyBiomeKeys());
}

bool isDeadline(const Quest& quest, quint8 lists) { return quest.threat.tier >= 4 || (lists & deadlineList) != 0; }

bool isPersonal(const Quest& quest, const DayEvent* event, quint8 lists, bool isTicket, bool isDeadline) {
  if (isTicket || isDeadline) return false;
  if (event && event->attendees > 0) return false;
  if (lists & workMeetingList) return false;
  if (lists & personalList) return true;
  if (isIn(quest.archetypeId, KingdomRealmTable::personalArchetypes())) return true;
  return isOneOf(quest.biomeKey, KingdomRealmTable::personalBiomeKeys());
}

}  // namespace

bool isFamilyQuest(const Quest& quest, const QString& searchText) {
  return isFamily(quest, listsIn(searchText, familyList));
}

bool isTicketQuest(const QString& searchText) { return listsIn(searchText, ticketList) != 0; }

bool isDeadlineQuest(const Quest& quest, const QString& searchText) {
  return isDeadline(quest, listsIn(searchText, deadlineList));
}

bool isPersonalQuest(const Quest& quest, const DayEvent* event, const QString& searchText, bool isTicket,
                     bool isDeadline) {
  return isPersonal(quest, event, listsIn(searchText, workMeetingList | personalList), isTicket, isDeadline);
}

Membership membership(const Quest& quest, const DayEvent* event, const QString& searchText,
                      std::optional<KingdomRealm> forcedRealm) {
  if (forcedRealm) {
    return {*forcedRealm == KingdomRealm::family, *forcedRealm == KingdomRealm::personal,
            *forcedRealm == KingdomRealm::tickets, *forcedRealm == KingdomRealm::deadlines};
  }
  // Every list at once, in one pass over the text.
  const quint8 lists = listsIn(searchText, allLists);
  Membership m;
  m.family = isFamily(quest, lists);
  m.ticket = (lists & ticketList) != 0;
  m.deadline = isDeadline(quest, lists);
  m.personal = !m.family && isPersonal(quest, event, lists, m.ticket, m.deadline);
  return m;
}

bool belongs(KingdomRealm realm, std::optional<KingdomRealm> forced, bool heuristicMatch) {
  return forced ? realm == *forced : heuristicMatch;
}

bool handedToDeadlines(std::optional<KingdomRealm> forcedRealm) {
  return !forcedRealm || *forcedRealm == KingdomRealm::deadlines;
}

QList<Quest> deadlineResolverQuests(
    const QList<Quest>& quests, const std::function<std::optional<KingdomRealm>(const Quest&)>& forcedRealm) {
  const auto handed = [&](const Quest& quest) { return handedToDeadlines(forcedRealm(quest)); };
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
