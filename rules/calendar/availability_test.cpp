/*
 * Exercises the slot search on Paris days, starting from one small morning configuration that the
 * tests adjust. Results are compared as local texts with their UTC offset, so order, count and
 * clock changes are checked together. The cases go from refused configurations through busy time
 * and weekends to the two days a year when the clock changes.
 */
#include "rules/calendar/availability.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "rules/core/calendar_time.h"
#include "rules/core/testing/paris_zone.h"

namespace {

Instant at(const char* iso) {
  // The parse result is dereferenced unchecked, so the text must be a valid ISO-8601 moment.
  return Instant::fromDateTime(*CalendarTime::parseIso8601(QString::fromLatin1(iso)));
}

DateInterval span(const char* start, const char* end) { return {at(start), at(end)}; }

// On a free day this gives five starts: 09:00, 09:30, 10:00, 10:30 and 11:00.
AvailabilityConfig morning() {
  return AvailabilityConfig{.slotMinutes = 60,
                            .dayStartHour = 9,
                            .dayEndHour = 12,
                            .stepMinutes = 30,
                            .breakMinutes = 0,
                            .weekdaysOnly = false,
                            .horizonDays = 1};
}

// Slot starts as local "yyyy-MM-ddTHH:mm+hh:mm" texts, each checked to be one slot long.
QStringList starts(const QList<DateInterval>& offered, qint64 slotMinutes) {
  QStringList out;
  for (const DateInterval& s : offered) {
    EXPECT_EQ(s.durationSeconds(), double(slotMinutes) * 60.0);
    // The offset in the text is what tells the two 02:00 starts of the October day apart.
    out << CalendarTime::formatIso8601(s.start.toDateTime(), kParis);
  }
  return out;
}

TEST(Availability, ImpossibleConfigurationsOfferNothing) {
  const QList<DateInterval> busy{span("2024-06-10T09:00:00+02:00", "2024-06-10T09:30:00+02:00")};
  // Each change breaks one field of a configuration that otherwise works, so an empty result can
  // be put down to that field. A closing hour of 9 equals the opening hour, the edge of the window
  // rule.
  const std::function<void(AvailabilityConfig&)> changes[] = {
      [](AvailabilityConfig& c) { c.slotMinutes = 0; },    [](AvailabilityConfig& c) { c.stepMinutes = 0; },
      [](AvailabilityConfig& c) { c.horizonDays = 0; },    [](AvailabilityConfig& c) { c.dayEndHour = 9; },
      [](AvailabilityConfig& c) { c.breakMinutes = -15; },
  };
  for (const auto& change : changes) {
    AvailabilityConfig config = morning();
    change(config);
    EXPECT_TRUE(Availability::openSlots({}, at("2024-06-10T00:00:00+02:00"), config, kParis).isEmpty());
    EXPECT_TRUE(Availability::openSlots(busy, at("2024-06-10T00:00:00+02:00"), config, kParis).isEmpty());
  }
}

TEST(Availability, SlotsOnTheDayGridClearOfBusyTime) {
  // Touching is not overlapping: beside a busy 10:00 to 11:00, the slot ending at 10:00 and the
  // one starting at 11:00 both stay. A 15-minute margin widens that hour to 09:45 to 11:15, which
  // reaches into both and leaves nothing.
  const struct {
    const char* label;
    QList<DateInterval> busy;
    const char* from;
    qint64 breakMinutes;
    QStringList starts;
  } cases[] = {
      {"free morning",
       {},
       "2024-06-10T00:00:00+02:00",
       0,
       {"2024-06-10T09:00:00+02:00", "2024-06-10T09:30:00+02:00", "2024-06-10T10:00:00+02:00",
        "2024-06-10T10:30:00+02:00", "2024-06-10T11:00:00+02:00"}},
      {"from inside the window",
       {},
       "2024-06-10T10:10:00+02:00",
       0,
       {"2024-06-10T10:30:00+02:00", "2024-06-10T11:00:00+02:00"}},
      {"touching a busy hour",
       {span("2024-06-10T10:00:00+02:00", "2024-06-10T11:00:00+02:00")},
       "2024-06-10T00:00:00+02:00",
       0,
       {"2024-06-10T09:00:00+02:00", "2024-06-10T11:00:00+02:00"}},
      {"margin around a busy hour",
       {span("2024-06-10T10:00:00+02:00", "2024-06-10T11:00:00+02:00")},
       "2024-06-10T00:00:00+02:00",
       15,
       {}},
      {"overlapping, unsorted busy time reads as its union",
       {span("2024-06-10T11:15:00+02:00", "2024-06-10T11:45:00+02:00"),
        span("2024-06-10T09:00:00+02:00", "2024-06-10T09:45:00+02:00"),
        span("2024-06-10T09:20:00+02:00", "2024-06-10T09:50:00+02:00")},
       "2024-06-10T00:00:00+02:00",
       0,
       {"2024-06-10T10:00:00+02:00"}},
  };
  for (const auto& c : cases) {
    AvailabilityConfig config = morning();
    config.breakMinutes = c.breakMinutes;
    // In the unsorted case, busy time up to 09:50 removes 09:00 and 09:30, and the interval from
    // 11:15 removes 10:30 and 11:00, so 10:00 to 11:00 is the one hour left.
    EXPECT_EQ(starts(Availability::openSlots(c.busy, at(c.from), config, kParis), 60), c.starts) << c.label;
  }
}

TEST(Availability, WeekendsAreSkippedWhenAsked) {
  AvailabilityConfig config = morning();
  config.weekdaysOnly = true;
  // Saturday and Sunday use up both days: the horizon counts calendar days, including those the
  // weekend rule skips.
  config.horizonDays = 2;
  const Instant saturday = at("2024-06-08T08:00:00+02:00");
  EXPECT_TRUE(Availability::openSlots({}, saturday, config, kParis).isEmpty());
  // The third day is Monday 10 June, which offers its full five slots.
  config.horizonDays = 3;
  const QStringList monday = starts(Availability::openSlots({}, saturday, config, kParis), 60);
  ASSERT_EQ(monday.size(), 5);
  EXPECT_EQ(monday.first(), QStringLiteral("2024-06-10T09:00:00+02:00"));
  config.weekdaysOnly = false;
  // Three days of five slots; `from` at 08:00 is before opening, so Saturday loses none.
  EXPECT_EQ(Availability::openSlots({}, saturday, config, kParis).size(), 15);
}

TEST(Availability, WindowsFollowTheWallClockOnClockChangeDays) {
  AvailabilityConfig config = morning();
  config.slotMinutes = 30;
  config.stepMinutes = 60;
  // 02:00 does not exist on 30 March 2025 in Paris: the window opens at 03:00.
  config.dayStartHour = 2;
  // The window is then two real hours long, 03:00 to 05:00 at +02:00. A start at 05:00 would end
  // after closing.
  config.dayEndHour = 5;
  EXPECT_EQ(starts(Availability::openSlots({}, at("2025-03-30T00:00:00+01:00"), config, kParis), 30),
            (QStringList{"2025-03-30T03:00:00+02:00", "2025-03-30T04:00:00+02:00"}));
  // 02:00 happens twice on 26 October: the window opens at the first one and
  // the hourly step runs through the repeated hour.
  config.dayStartHour = 1;
  // From 01:00 at +02:00 to 04:00 at +01:00 is four real hours, hence four hourly starts where the
  // clock face suggests three.
  config.dayEndHour = 4;
  EXPECT_EQ(starts(Availability::openSlots({}, at("2025-10-26T00:00:00+02:00"), config, kParis), 30),
            (QStringList{"2025-10-26T01:00:00+02:00", "2025-10-26T02:00:00+02:00",
                         "2025-10-26T02:00:00+01:00", "2025-10-26T03:00:00+01:00"}));
}

}  // namespace
