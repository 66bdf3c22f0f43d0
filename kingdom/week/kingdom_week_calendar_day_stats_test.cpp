/*
 * Checks the day's pills and the split of its load bar through tables of cases, without drawing
 * anything. The cases centre on the edges: no quests, just under and exactly one hour, and one
 * side without minutes.
 */
#include "kingdom/week/kingdom_week_calendar_day_stats.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_calendar_scope.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

// Fills the two lists of the day directly, bypassing the grid's own sorting into personal and
// professional, so the titles play no part here.
KingdomWeekCalendarDaySummary statsDay(const QList<qint64>& personal, const QList<qint64>& professional) {
  KingdomWeekCalendarDaySummary day;
  const QDateTime start = WeekFixtures::parisAt(2025, 3, 10, 9);
  // One counter runs through both lists: one personal and two professional quests become p1, w2
  // and w3, so no identifier repeats.
  int n = 0;
  for (qint64 minutes : personal) day.personalQuests.append(WeekFixtures::quest(QString("p%1").arg(++n), "P", start, minutes));
  for (qint64 minutes : professional) day.professionalQuests.append(WeekFixtures::quest(QString("w%1").arg(++n), "W", start, minutes));
  return day;
}

// The 59 and 60 minute cases pin the change of unit: "59 min" becomes "1,0 h" at the full hour.
TEST(KingdomWeekCalendarDayStats, PillsCountTheBlocksAndBothTimesWhateverTheScope) {
  const struct {
    QList<qint64> personal, professional;
    QString blocks, personalTime, professionalTime;
  } cases[] = {
      {{30, 60}, {120}, "3", "1,5 h", "2,0 h"},
      {{}, {45, 15}, "2", "0 min", "1,0 h"},
      {{59}, {}, "1", "59 min", "0 min"},
      {{60}, {}, "1", "1,0 h", "0 min"},
      {{}, {}, "0", "0 min", "0 min"},
  };
  for (const auto& c : cases) {
    const QList<KingdomWeekCalendarDayStatPill> pills = KingdomWeekCalendarDayStats::pills(statsDay(c.personal, c.professional));
    // Stops on a wrong size before the pills are read by position.
    ASSERT_EQ(pills.size(), 3);
    EXPECT_EQ(pills[0], (KingdomWeekCalendarDayStatPill{"calendar", c.blocks, "blocs", Theme::amber}));
    EXPECT_EQ(pills[1], (KingdomWeekCalendarDayStatPill{"house.fill", c.personalTime, "perso",
                                                        KingdomWeekCalendarScopes::kPersonalGreen}));
    EXPECT_EQ(pills[2], (KingdomWeekCalendarDayStatPill{"briefcase.fill", c.professionalTime, "pro",
                                                        Theme::primaryBright}));
  }
}

// In the first row 30 of 120 minutes take a quarter of 100, so 25 and 75. The negative row counts
// as 0 against 90 and leaves the whole bar to the professional side.
TEST(KingdomWeekCalendarLoadMeter, SplitsTheWidthBetweenPersonalAndProfessionalMinutes) {
  const struct {
    qint64 personal, professional;
    double width, personalWidth, professionalWidth;
  } cases[] = {
      {30, 90, 100, 25, 75},
      {0, 0, 100, 0, 100},  // nothing to split: all professional
      {45, 0, 80, 80, 0},
      {0, 45, 80, 0, 80},
      {-30, 90, 100, 0, 100},  // a negative duration never pushes a part out of the bar
  };
  for (const auto& c : cases) {
    const auto split = KingdomWeekCalendarLoadMeter::split(c.personal, c.professional, c.width);
    // The failing minutes are printed with the result, since the cases share these two lines.
    EXPECT_DOUBLE_EQ(split.personalWidth, c.personalWidth) << c.personal << "/" << c.professional;
    EXPECT_DOUBLE_EQ(split.professionalWidth, c.professionalWidth) << c.personal << "/" << c.professional;
  }
}

}  // namespace
