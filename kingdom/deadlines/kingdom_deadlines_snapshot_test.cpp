/*
 * Checks counting and lookup on snapshots built by hand, equality of items, and the limits between
 * urgencies. Items are dated from one fixed instant, so no result depends on the clock.
 */
#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"

#include <gtest/gtest.h>

#include "kingdom/deadlines/kingdom_deadline_urgency.h"

namespace {

KingdomDeadlineItem item(const char* id, KingdomDeadlineKind kind, const QDateTime& due) {
  KingdomDeadlineItem made;
  made.id = QString::fromUtf8(id);
  made.kind = kind;
  made.title = QStringLiteral("Appeler");
  made.dueDate = due;
  return made;
}

const QDateTime kNow(QDate(2025, 3, 13), QTime(11, 0), QTimeZone::utc());

TEST(KingdomDeadlinesSnapshot, CountsEveryItemAndGivesAnEmptySectionForAMissingKind) {
  // Zero is reached in two ways: no sections at all, and a section for each kind with nothing in
  // it.
  EXPECT_EQ(KingdomDeadlinesSnapshot{}.total(), 0);
  KingdomDeadlinesSnapshot empty;
  for (const KingdomDeadlineKind kind : allCases<KingdomDeadlineKind>()) empty.sections.append({kind, {}});
  EXPECT_EQ(empty.total(), 0);

  // Two kinds are left out on purpose: the total is 2 + 1 = 3, and a lookup must cope with the
  // gap.
  const KingdomDeadlinesSnapshot partial{
      {{KingdomDeadlineKind::tickets,
        {item("linear:1", KingdomDeadlineKind::tickets, kNow),
         item("linear:2", KingdomDeadlineKind::tickets, kNow)}},
       {KingdomDeadlineKind::reminders, {item("reminder:1", KingdomDeadlineKind::reminders, kNow)}}}};
  EXPECT_EQ(partial.total(), 3);
  EXPECT_EQ(partial.section(KingdomDeadlineKind::tickets).items.size(), 2);
  const KingdomDeadlineSection missing = partial.section(KingdomDeadlineKind::appointments);
  EXPECT_EQ(missing.kind, KingdomDeadlineKind::appointments);
  EXPECT_TRUE(missing.items.isEmpty());
  EXPECT_EQ(missing.id(), QStringLiteral("appointments"));

  // Names are matched with their case, and an unknown one gives nullopt rather than a default
  // kind.
  EXPECT_EQ(fromString<KingdomDeadlineKind>(QStringLiteral("tasks")), KingdomDeadlineKind::tasks);
  EXPECT_EQ(fromString<KingdomDeadlineKind>(QStringLiteral("Tasks")), std::nullopt);
}

TEST(KingdomDeadlinesSnapshot, ItemsOfOneIdDifferByTheirOtherFields) {
  const KingdomDeadlineItem first = item("vault:a", KingdomDeadlineKind::tasks, kNow);
  KingdomDeadlineItem later = first;
  later.dueDate = kNow.addSecs(60);
  EXPECT_NE(first, later);
  KingdomDeadlineItem reminder = first;
  // Only the action changes here, so equality has to look at it too.
  reminder.action = SideQuest{};
  EXPECT_NE(first, reminder);
  EXPECT_EQ(first, item("vault:a", KingdomDeadlineKind::tasks, kNow));
}

TEST(KingdomDeadlineUrgency, OverdueUpToNowImminentUpToThreeHours) {
  // Both limits are inclusive: 0 s is overdue, 10,800 s still imminent. One second more, at
  // 14:00:01, is the same day and so today; 86,400 s falls on 14 March and is later.
  const struct {
    qint64 seconds;
    KingdomDeadlineUrgency urgency;
  } cases[] = {
      {-7 * 86400, KingdomDeadlineUrgency::overdue}, {0, KingdomDeadlineUrgency::overdue},
      {1, KingdomDeadlineUrgency::imminent},         {3 * 3600, KingdomDeadlineUrgency::imminent},
      {3 * 3600 + 1, KingdomDeadlineUrgency::today}, {86400, KingdomDeadlineUrgency::later},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomDeadlineUrgencies::of(kNow.addSecs(c.seconds), kNow, QTimeZone::utc()), c.urgency)
        << c.seconds;
  }
}

}  // namespace
