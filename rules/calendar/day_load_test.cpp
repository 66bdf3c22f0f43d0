/*
 * Runs the day load on events given as Paris wall-clock times, nearly all on one June day with a
 * window of nine hours. The first table checks the measures, the later tests the tiers, verdicts
 * and advice at their exact limits, then a window that never opens and a day on which the clocks
 * change. The helpers at() and event() build the times, and the local compute() fills in the
 * arguments that rarely vary.
 */
#include "rules/calendar/day_load.h"

#include <gtest/gtest.h>

#include "rules/core/calendar_time.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// Resolves the time in Paris, so the results do not depend on the time zone of the machine running
// the tests.
Instant at(const QString& localTime, const char* date = "2024-06-10") {
  const QDate d = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
  return Instant::fromDateTime(
      CalendarTime::resolveWallClock(d, QTime::fromString(localTime, QStringLiteral("HH:mm")), kParis));
}

DayEvent event(const char* from, const char* to, bool allDay = false) {
  DayEvent e;
  e.startDate = at(QString::fromLatin1(from));
  e.endDate = at(QString::fromLatin1(to));
  e.allDay = allDay;
  return e;
}

// The window is 540 minutes long, which puts the thresholds at 270 and 432 busy minutes.
const DayLoadConfig kConfig{.dayStartHour = 9,
                            .dayEndHour = 18,
                            .backToBackGapMin = 10,
                            .busyThreshold = 0.5,
                            .siegeThreshold = 0.8,
                            .minRepitMinutes = 30};

const QString kPatrol = QStringLiteral("Journée de patrouille — du temps pour souffler.");
const QString kFull = QStringLiteral("Journée bien remplie.");
// The escapes spell out characters that are hard to tell apart in an editor: here the variation
// selector after the swords, below the no-break space before the colon.
const QString kSiege = QStringLiteral("Journée de siège \u2694\uFE0F — combats enchaînés.");
const QString kShortNight =
    QStringLiteral("Nuit courte + journée chargée\u00A0: risque d'épuisement, protège un répit.");
const QString kNoRespite =
    QStringLiteral("Aucun vrai répit aujourd'hui\u00A0: ton second souffle ne se rechargera pas.");

// The day is passed as 13:00, not midnight, so the engine has to find the start of the day itself.
DayLoad compute(const QList<DayEvent>& events, std::optional<double> sleep = std::nullopt,
                const DayLoadConfig& config = kConfig) {
  return DayLoadEngine::compute(events, at(QStringLiteral("13:00")), at(QStringLiteral("08:00")), sleep,
                                config, kParis);
}

// The last column holds the number of gaps and the largest one. "short gap chains" has gaps of 60,
// 5 and 360 minutes: the 5 joins the chain, yet still counts as a gap. In "outside the window" the
// evening event starts just as the window closes, so nothing of it is left.
TEST(DayLoad, BusyTimeChainsAndGaps) {
  const struct {
    const char* label;
    QList<DayEvent> events;
    qint64 busy;
    qint64 chain;
    QList<qint64> gapCountAndLargest;
  } cases[] = {
      {"no events", {}, 0, 0, {1, 540}},
      {"all-day counts for nothing", {event("00:00", "23:59", true)}, 0, 0, {1, 540}},
      {"clipped to the window", {event("07:00", "10:00")}, 60, 60, {1, 480}},
      {"overlaps merge", {event("09:30", "11:00"), event("09:00", "10:00")}, 120, 120, {1, 420}},
      {"touching merge", {event("10:00", "11:00"), event("11:00", "12:00")}, 120, 120, {2, 360}},
      {"short gap chains", {event("10:00", "11:00"), event("11:05", "12:00")}, 115, 120, {3, 360}},
      {"long gap splits", {event("10:00", "11:00"), event("11:30", "12:00")}, 90, 60, {3, 360}},
      {"outside the window", {event("06:00", "08:00"), event("18:00", "20:00")}, 0, 0, {1, 540}},
  };
  for (const auto& c : cases) {
    const DayLoad load = compute(c.events);
    EXPECT_EQ(load.windowMinutes, 540) << c.label;
    EXPECT_EQ(load.busyMinutes, c.busy) << c.label;
    EXPECT_EQ(load.longestChainMinutes, c.chain) << c.label;
    EXPECT_EQ((QList<qint64>{load.gapCount, load.largestGapMinutes}), c.gapCountAndLargest) << c.label;
  }
  EXPECT_EQ(compute({}).advice, std::nullopt);
  EXPECT_EQ(compute({}).verdict, kPatrol);
}

TEST(DayLoad, SiegeVerdictAndAdvice) {
  // 270 and 260 busy minutes with a break of 10, exactly the chain limit, so the chain spans all
  // 540 minutes while 530 are busy.
  const QList<DayEvent> siege{event("09:00", "13:30"), event("13:40", "18:00")};
  const DayLoad shortNight = compute(siege, 5.5);
  EXPECT_EQ(shortNight.busyMinutes, 530);
  EXPECT_DOUBLE_EQ(shortNight.loadRatio, 530.0 / 540.0);
  EXPECT_EQ(shortNight.tier, LoadTier::siege);
  EXPECT_EQ(shortNight.longestChainMinutes, 540);
  EXPECT_EQ(shortNight.verdict, kSiege);
  EXPECT_EQ(shortNight.advice, kShortNight);
  // The break of 10 minutes is the only gap and falls short of the 30 for a respite, so this
  // advice appears once the short night does not apply; 6.0 hours is already enough sleep.
  EXPECT_EQ(compute(siege, std::nullopt).advice, kNoRespite);
  EXPECT_EQ(compute(siege, 6.0).advice, kNoRespite);
  EXPECT_EQ(compute(siege, 5.5, kConfig), compute(siege, 5.5, kConfig));
  // Another hour of the same day and a `now` years away must change nothing.
  EXPECT_EQ(DayLoadEngine::compute(siege, at(QStringLiteral("09:00")),
                                   at(QStringLiteral("23:00"), "2030-01-01"), 5.5, kConfig, kParis),
            shortNight);
}

// The two long cases differ in their first gap. With 30 minutes there is one respite and no
// advice, at 385 busy minutes; with 25 every gap is too short, at 390. Both ratios, about 0.71 and
// 0.72, stay below the siege.
TEST(DayLoad, TiersAtTheirThresholds) {
  const struct {
    const char* label;
    QList<DayEvent> events;
    LoadTier tier;
    QString verdict;
    std::optional<QString> advice;
  } cases[] = {
      // 270 of 540 minutes: exactly the full threshold.
      {"exactly full", {event("09:00", "13:30")}, LoadTier::remplie, kFull, std::nullopt},
      // 432 of 540: exactly the siege threshold, gaps 30 and 78.
      {"exactly siege", {event("09:30", "16:42")}, LoadTier::siege, kSiege, std::nullopt},
      // Gaps of 30 and 25 minutes between one-hour meetings.
      {"full, largest gap exactly a respite",
       {event("09:00", "10:00"), event("10:30", "11:30"), event("11:55", "12:55"), event("13:20", "14:20"),
        event("14:45", "15:45"), event("16:10", "17:10"), event("17:35", "18:00")},
       LoadTier::remplie,
       kFull,
       std::nullopt},
      {"full, no respite",
       {event("09:00", "10:00"), event("10:25", "11:25"), event("11:50", "12:50"), event("13:15", "14:15"),
        event("14:40", "15:40"), event("16:05", "17:05"), event("17:30", "18:00")},
       LoadTier::remplie,
       kFull,
       kNoRespite},
  };
  for (const auto& c : cases) {
    const DayLoad load = compute(c.events);
    EXPECT_EQ(load.tier, c.tier) << c.label;
    EXPECT_EQ(load.verdict, c.verdict) << c.label;
    EXPECT_EQ(load.advice, c.advice) << c.label;
  }
}

// Four hours of sleep and an event filling the usual window leave no trace: the early return comes
// before either is looked at, and even the window counts 0 minutes.
TEST(DayLoad, ImpossibleWindowIsAnEmptyPatrol) {
  DayLoadConfig closed = kConfig;
  closed.dayEndHour = closed.dayStartHour;
  const DayLoad load = compute({event("09:00", "18:00")}, 4.0, closed);
  EXPECT_EQ(load, (DayLoad{0, 0, 0.0, LoadTier::patrouille, 0, 0, 0, kPatrol, std::nullopt}));
}

TEST(DayLoad, WindowHoursAreElapsedHoursOnClockChangeDays) {
  // On 30 March 2025 in Paris, nine hours after midnight is 10:00 on the wall.
  const QDate springForward(2025, 3, 30);
  auto local = [&](int h) {
    return Instant::fromDateTime(CalendarTime::resolveWallClock(springForward, QTime(h, 0), kParis));
  };
  DayEvent morning;
  morning.startDate = local(9);
  morning.endDate = local(10);
  // The window therefore runs from 10:00 to 19:00 on the wall, and the meeting from 9:00 to 10:00
  // ends just as it opens. It still lasts 540 minutes.
  const DayLoad load = DayLoadEngine::compute({morning}, local(12), local(12), std::nullopt, kConfig, kParis);
  EXPECT_EQ(load.busyMinutes, 0);
  EXPECT_EQ(load.windowMinutes, 540);
}

}  // namespace
