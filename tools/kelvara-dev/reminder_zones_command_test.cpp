// reminder-zones, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "tools/kelvara-dev/dev_run.h"

// What counts is the local calendar day, not whether the moment has passed: "dawn" is an hour
// before now and still today, while 23:59 the evening before is overdue and the next midnight is
// scheduled.
TEST(ReminderZonesCommand, GroupsByTheDueDayInTheZone) {
  // Seen at 01:00 on the 23-hour day: 23:30 that evening is still today.
  const dev_run::Outcome back = dev_run::run(
      {"reminder-zones", "--now", "2025-03-30T01:00:00+01:00", "--tz", "Europe/Paris"},
      R"([{"id":"late","title":"a","due":"2025-03-29T23:59:00+01:00"},
          {"id":"eve","title":"b","due":"2025-03-30T23:30:00+02:00"},
          {"id":"none","title":"c"},
          {"id":"next","title":"d","due":"2025-03-31T00:00:00+02:00"},
          {"id":"dawn","title":"e","due":"2025-03-30T00:00:00+01:00"}])");
  ASSERT_EQ(back.status, 0) << back.err.toStdString();
  // Comparing objects ignores key order, but the order inside each list counts: "eve" stays before
  // "dawn", as in the input.
  EXPECT_EQ(QJsonDocument::fromJson(back.out).object(),
            QJsonDocument::fromJson(R"({"overdue":["late"],"today":["eve","dawn"],"scheduled":["next"],
                                        "someday":["none"]})")
                .object());
}

TEST(ReminderZonesCommand, RejectsAnInputThatIsNotAList) {
  const dev_run::Outcome back =
      dev_run::run({"reminder-zones", "--now", "2025-03-30T01:00:00+01:00", "--tz", "Europe/Paris"}, R"({"id":"x"})");
  // Accepts whatever non-zero status comes back.
  EXPECT_NE(back.status, 0);
}
