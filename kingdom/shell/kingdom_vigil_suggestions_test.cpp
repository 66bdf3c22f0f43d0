/*
 * Checks against a fixed clock in Paris time that vigilSuggestionGroups keeps the right items and
 * returns them in order. The first test goes through KingdomRealmSnapshot::build, the second fills
 * a bare snapshot with items that must all be dropped.
 */
#include "kingdom/shell/kingdom_vigil_suggestions.h"

#include <gtest/gtest.h>

#include "kingdom/core/kingdom_snapshot_sources.h"
#include "rules/core/testing/paris_zone.h"

namespace {

const QDateTime kNow(QDate(2026, 4, 15), QTime(10, 0), kParis);

// Whole hours on a day counted from kNow's: at(-1, 23) is 14 April at 23:00, eleven hours before
// kNow.
QDateTime at(int dayOffset, int hour) { return QDateTime(kNow.date().addDays(dayOffset), QTime(hour, 0), kParis); }

Quest quest(const char* title, const QDateTime& start) {
  Quest q;
  q.rawTitle = QString::fromUtf8(title);
  q.startDate = Instant::fromDateTime(start);
  return q;
}

SideQuest reminder(const char* title, std::optional<QDateTime> due) {
  SideQuest r;
  r.title = QString::fromUtf8(title);
  r.due = due;
  return r;
}

LinearIssue ticket(const char* title, std::optional<QString> stateType) {
  LinearIssue i;
  i.title = QString::fromUtf8(title);
  i.stateType = stateType;
  return i;
}

TEST(KingdomVigilSuggestions, TodaysItemsByGroupInTheirOrder) {
  KingdomSnapshotSources sources;
  sources.now = kNow;
  sources.zone = kParis;
  // At 10:00: the 09:00 standup of an hour is over, the 09:30 review runs on.
  Quest standup = quest("Standup", at(0, 9));
  standup.durationMin = 60;
  // at() takes whole hours only, so 1800 seconds make it 09:30; the review then ends at 10:30,
  // after kNow.
  Quest review = quest("Review", at(0, 9).addSecs(1800));
  review.durationMin = 60;
  // Overnight fails on its start day and Early on its end, while Tomorrow sits on the first
  // instant excluded by the date.
  sources.quests = {quest("Overnight", at(-1, 23)), quest("Early", at(0, 0)),   standup, review,
                    quest("Late call", at(0, 23)),  quest("Tomorrow", at(1, 0))};
  // Undated comes first here but last in the result. Tonight is later than kNow yet kept, because
  // reminders compare dates, not hours.
  sources.reminders = {reminder("Undated", std::nullopt), reminder("Tomorrow", at(1, 0)),
                       reminder("Yesterday", at(-1, 9)), reminder("Tonight", at(0, 23))};
  VaultSideQuest dishes;
  dishes.id = QStringLiteral("vault-dishes");
  dishes.title = QStringLiteral("Vaisselle");
  sources.vaultTasks = {dishes};
  TodoistTask bread;
  bread.id = QStringLiteral("t-bread");
  bread.title = QStringLiteral("Pain");
  sources.todoistTasks = {bread};
  // Covers upper case, both spellings of the cancelled state, and a missing type, which counts as
  // open.
  sources.linearIssues = {ticket("Open", QStringLiteral("started")), ticket("Shouted", QStringLiteral("CANCELED")),
                          ticket("British", QStringLiteral("cancelled")), ticket("Done", QStringLiteral("Completed")),
                          ticket("Untyped", std::nullopt)};
  const KingdomRealmSnapshot s = KingdomRealmSnapshot::build(sources);
  const QList<VigilSuggestionGroup> groups = vigilSuggestionGroups(s, kNow, kParis);
  const QList<VigilSuggestionGroup> expected = {
      {QStringLiteral("Agenda du jour"), {"Review", "Late call"}},
      {QStringLiteral("Rappels"), {"Yesterday", "Tonight", "Undated"}},
      {QStringLiteral("Tâches"), {"Vaisselle", "Pain"}},
      {QStringLiteral("Tickets"), {"Open", "Untyped"}},
  };
  EXPECT_EQ(groups, expected);
}

TEST(KingdomVigilSuggestions, NothingForTodayGivesNoGroup) {
  KingdomRealmSnapshot s;
  // Each item fails its own group's rule, and with no tasks at all that group is empty too.
  s.quests = {quest("Tomorrow", at(1, 9))};
  s.reminders = {reminder("Next week", at(7, 9))};
  s.linearIssues = {ticket("Done", QStringLiteral("completed"))};
  EXPECT_TRUE(vigilSuggestionGroups(s, kNow, kParis).isEmpty());
}

}  // namespace
