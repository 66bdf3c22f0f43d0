#include "kingdom/week/kingdom_month_calendar_days.h"

#include <gtest/gtest.h>

#include "kingdom/week/testing/week_fixtures.h"

namespace {

using KingdomMonthCalendarDays::BrickState;

// December 2025 in five grid rows starting on Sunday, with November's last
// day and the first days of January around it. Quests on the
// 3rd (personal), 5th (professional only), 12th and 13th.
KingdomWeekCalendarMapModel december() {
  const auto at = [](int y, int m, int d, int h) { return WeekFixtures::parisAt(y, m, d, h); };
  const QList<Quest> quests = {
      WeekFixtures::quest("nov", "Novembre", at(2025, 11, 30, 10)),
      WeekFixtures::quest("p3", "Perso", at(2025, 12, 3, 9)),
      WeekFixtures::quest("w5", "Pro", at(2025, 12, 5, 9)),
      WeekFixtures::quest("p12", "Aujourd'hui", at(2025, 12, 12, 23)),
      WeekFixtures::quest("p13", "Demain", at(2025, 12, 13, 0)),
      WeekFixtures::quest("jan", "Janvier", at(2026, 1, 2, 10)),
  };
  const QSet<QString> personal = {"nov", "p3", "p12", "p13", "jan"};
  const auto none = [](const Quest&) { return std::optional<QString>(); };
  return KingdomWeekCalendarMapModel(at(2025, 12, 12, 8), quests, personal, {}, {}, std::nullopt, none, none,
                                     KingdomCalendarGridSpan::month, WeekFixtures::paris(), Qt::Sunday);
}

TEST(KingdomMonthCalendarDays, LivedDaysOfTheMonthWithQuestsAreSealedTodayAndNeighboursNever) {
  const KingdomWeekCalendarMapModel model = december();
  const QTimeZone& zone = model.zone;
  const struct {
    QDateTime now;
    QString dayID;
    bool sealed;
  } cases[] = {
      {WeekFixtures::parisAt(2025, 12, 12, 23, 59), "2025-12-03", true},
      {WeekFixtures::parisAt(2025, 12, 12, 23, 59), "2025-12-05", true},  // professional only: counts whatever the scope
      {WeekFixtures::parisAt(2025, 12, 12, 23, 59), "2025-12-12", false},  // today, its quest over
      {WeekFixtures::parisAt(2025, 12, 13, 0, 0), "2025-12-12", true},
      {WeekFixtures::parisAt(2025, 12, 12, 23, 59), "2025-12-04", false},  // no quest
      {WeekFixtures::parisAt(2026, 2, 1), "2025-11-30", false},             // a neighbouring month's day
      {WeekFixtures::parisAt(2026, 2, 1), "2026-01-02", false},
  };
  for (const auto& c : cases) {
    const KingdomWeekCalendarDaySummary* day = model.day(c.dayID);
    ASSERT_NE(day, nullptr) << c.dayID.toStdString();
    EXPECT_EQ(KingdomMonthCalendarDays::isSealed(*day, model.monthStart, c.now, zone), c.sealed)
        << c.dayID.toStdString() << " at " << c.now.toString(Qt::ISODate).toStdString();
  }
}

TEST(KingdomMonthCalendarDays, TheBastionRaisesOneBrickPerMonthDayAndCountsTheSealedOnes) {
  const KingdomWeekCalendarMapModel model = december();
  ASSERT_EQ(model.days.size(), 35);  // the grid holds November's and January's days too

  const auto today = KingdomMonthCalendarDays::bastion(model, WeekFixtures::parisAt(2025, 12, 12, 15));
  ASSERT_EQ(today.bricks.size(), 31);
  EXPECT_EQ(today.bricks.first().id, "2025-12-01");
  EXPECT_EQ(today.bricks.last().id, "2025-12-31");
  for (const auto& brick : today.bricks) {
    const bool lived = brick.id == "2025-12-03" || brick.id == "2025-12-05";
    const BrickState state = brick.id == "2025-12-12" ? BrickState::today : lived ? BrickState::sealed : BrickState::open;
    EXPECT_EQ(brick.state, state) << brick.id.toStdString();
    EXPECT_EQ(brick.height, state == BrickState::today ? 20 : state == BrickState::sealed ? 17 : 7)
        << brick.id.toStdString();
  }
  EXPECT_EQ(today.sealedCount, 2);
  EXPECT_EQ(today.countText, "2 / 31");

  // The next day, the 12th is lived: it joins the wall.
  const auto tomorrow = KingdomMonthCalendarDays::bastion(model, WeekFixtures::parisAt(2025, 12, 13, 8));
  EXPECT_EQ(tomorrow.bricks[11].state, BrickState::sealed);
  EXPECT_EQ(tomorrow.bricks[12].state, BrickState::today);
  EXPECT_EQ(tomorrow.countText, "3 / 31");

  // Looked at from the next month: no gold brick, every lived day counted.
  const auto later = KingdomMonthCalendarDays::bastion(model, WeekFixtures::parisAt(2026, 1, 5));
  EXPECT_EQ(later.countText, "4 / 31");
  EXPECT_TRUE(std::none_of(later.bricks.begin(), later.bricks.end(),
                           [](const auto& brick) { return brick.state == BrickState::today; }));
}

}  // namespace

#include "kingdom/week/kingdom_month_calendar_bastion.h"

namespace {

TEST(KingdomMonthCalendarBastionStrip, BricksShareTheWallOnOneBaseLine) {
  KingdomMonthCalendarBastion strip;
  strip.resize(900, 36);
  strip.setBastion(KingdomMonthCalendarDays::bastion(december(), WeekFixtures::parisAt(2025, 12, 12, 15)),
                   WeekFixtures::paris(), "fr_FR");
  const QList<QRectF> rects = strip.brickRects();
  ASSERT_EQ(rects.size(), 31);
  for (qsizetype i = 0; i < rects.size(); ++i) {
    EXPECT_DOUBLE_EQ(rects[i].bottom(), rects[0].bottom());
    EXPECT_DOUBLE_EQ(rects[i].width(), rects[0].width());
    EXPECT_DOUBLE_EQ(rects[i].height(), strip.bastion().bricks[i].height);
    if (i > 0) {
      EXPECT_NEAR(rects[i].left() - rects[i - 1].right(), 2, 1e-9);
    }
  }
  EXPECT_GT(rects[0].width(), 0);
  EXPECT_FALSE(strip.grab().isNull());
}

}  // namespace
