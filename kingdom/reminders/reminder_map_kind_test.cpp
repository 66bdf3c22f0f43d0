#include "kingdom/reminders/reminder_map_kind.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

QDateTime paris(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), kParis); }

SideQuest due(const QString& id, std::optional<QDateTime> dueAt, std::optional<QDateTime> start = {}) {
  SideQuest quest;
  quest.id = id;
  quest.title = id;
  quest.due = dueAt;
  quest.start = start;
  return quest;
}

QStringList ids(const ReminderMapGroup& group) {
  QStringList out;
  for (const SideQuest& quest : group.reminders) out.append(quest.id);
  return out;
}

TEST(ReminderMapGrouping, SortsByTheDueDayInTheAppZone) {
  struct Case {
    const char* name;
    QDateTime now;
    std::optional<QDateTime> due;
    std::optional<QDateTime> start;
    ReminderMapKind kind;
  };
  const QDateTime noon = paris(2025, 6, 10, 12, 0);
  const Case cases[] = {
      {"due today 00:00", noon, paris(2025, 6, 10, 0, 0), {}, ReminderMapKind::today},
      {"due today 08:00 seen at 18:00", paris(2025, 6, 10, 18, 0), paris(2025, 6, 10, 8, 0), {},
       ReminderMapKind::today},
      {"yesterday 23:59", noon, paris(2025, 6, 9, 23, 59), {}, ReminderMapKind::overdue},
      {"tomorrow 00:00", noon, paris(2025, 6, 11, 0, 0), {}, ReminderMapKind::scheduled},
      {"a start date only", noon, {}, paris(2025, 6, 1, 9, 0), ReminderMapKind::someday},
      // 2025-03-30 lasts 23 hours in Paris: 23:30 is still that day.
      {"23-hour day", paris(2025, 3, 30, 1, 0), paris(2025, 3, 30, 23, 30), {}, ReminderMapKind::today},
      {"25-hour day", paris(2025, 10, 26, 23, 30), paris(2025, 10, 26, 0, 0), {}, ReminderMapKind::today},
      // Midnight in Paris is still the day before in UTC.
      {"zone, not UTC", paris(2025, 6, 10, 0, 30), paris(2025, 6, 9, 23, 0).toUTC(), {},
       ReminderMapKind::overdue},
  };
  for (const Case& c : cases) {
    const QList<ReminderMapGroup> groups = ReminderMapGrouping::groups({due("a", c.due, c.start)}, c.now, kParis);
    for (const ReminderMapGroup& group : groups)
      EXPECT_EQ(group.reminders.size(), group.kind == c.kind ? 1 : 0) << c.name << " " << group.id().toStdString();
  }
}

TEST(ReminderMapGrouping, KeepsTheGivenOrderAndAlwaysGivesFourGroups) {
  const QDateTime now = paris(2025, 6, 10, 12, 0);
  const QList<ReminderMapGroup> empty = ReminderMapGrouping::groups({}, now, kParis);
  ASSERT_EQ(empty.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(empty[i].kind, ReminderMapKinds::all()[i]);
    EXPECT_TRUE(empty[i].reminders.isEmpty());
  }
  const QList<ReminderMapGroup> groups = ReminderMapGrouping::groups(
      {due("b", paris(2025, 6, 10, 18, 0)), due("x", {}), due("a", paris(2025, 6, 10, 7, 0)),
       due("y", {})},
      now, kParis);
  EXPECT_EQ(ids(groups[1]), QStringList({"b", "a"}));
  EXPECT_EQ(ids(groups[3]), QStringList({"x", "y"}));
}

TEST(ReminderMapKinds, RawValuesAreExact) {
  for (ReminderMapKind kind : ReminderMapKinds::all())
    EXPECT_EQ(ReminderMapKinds::fromString(ReminderMapKinds::toString(kind)), kind);
  EXPECT_FALSE(ReminderMapKinds::fromString("Today"));
  EXPECT_FALSE(ReminderMapKinds::fromString("later"));
}

}  // namespace
