/*
 * Checks the values behind three parts of the week screen: the banner's figures and set menu, the
 * legend of calendar sources, and the strip of day bricks for a month. The tests build quests,
 * sources or days in memory and compare the returned values, without creating a widget. Dates are
 * fixed in March 2025 in the Paris zone, so the results do not depend on the current day.
 */
#include "kingdom/week/kingdom_week_calendar_banner_model.h"

#include <gtest/gtest.h>

#include "kingdom/week/kingdom_week_calendar_source_legend_model.h"
#include "kingdom/week/kingdom_week_mini_month_strip_model.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

using Banner = KingdomWeekCalendarBannerModel::SetMenuItem;

// The model receives no personal identifiers, so the split rests on the titles alone: "Sport" is
// one of the words that make a quest personal, "Revue" is not. Both sides come to 90 minutes (3 ×
// 30 and 2 × 45), hence "1,5 h" twice.
TEST(KingdomWeekCalendarBannerModel, StatsCountTheScopeAndTimeBothKinds) {
  using WeekFixtures::parisAt;
  QList<Quest> quests;
  for (int i = 0; i < 3; ++i) quests.append(WeekFixtures::quest(QString("p%1").arg(i), "Sport", parisAt(2025, 3, 11, 8 + i), 30));
  for (int i = 0; i < 2; ++i) quests.append(WeekFixtures::quest(QString("w%1").arg(i), "Revue", parisAt(2025, 3, 12, 8 + i), 45));
  const KingdomWeekCalendarMapModel model(parisAt(2025, 3, 12), quests, {}, {}, {}, std::nullopt, nullptr, nullptr,
                                          KingdomCalendarGridSpan::week, WeekFixtures::paris(), Qt::Monday);
  const auto all = KingdomWeekCalendarBannerModel::stats(model, KingdomWeekCalendarScope::all);
  EXPECT_EQ(all.questCount, "5");
  EXPECT_EQ(all.personalTime, "1,5 h");
  EXPECT_EQ(all.professionalTime, "1,5 h");
  const auto personal = KingdomWeekCalendarBannerModel::stats(model, KingdomWeekCalendarScope::personal);
  EXPECT_EQ(personal.questCount, "3");
  // The professional time stays although the scope is personal: the scope narrows the count and
  // leaves the durations whole.
  EXPECT_EQ(personal.professionalTime, "1,5 h");
}

TEST(KingdomWeekCalendarBannerModel, SetMenuMarksTheActiveSetOrAllCalendars) {
  using namespace KingdomWeekCalendarBannerModel;
  const QList<CalendarSet> sets = {{"s1", "Bureau", "💼", {"c1"}}, {"s2", "Maison", "🏠", {"c2"}}};
  // Without sets the menu still holds its first entry, checked because no identifier is active.
  EXPECT_EQ(setMenuItems({}, std::nullopt),
            (QList<Banner>{{std::nullopt, "Tous les calendriers", "checkmark.circle.fill", true}}));
  EXPECT_EQ(setMenuLabel({}, std::nullopt), (SetMenuLabel{QString::fromUtf8("🌍"), "Tous"}));
  // With "s2" active the first entry swaps its check for the globe, so exactly one entry is
  // checked.
  EXPECT_EQ(setMenuItems(sets, QString("s2")),
            (QList<Banner>{{std::nullopt, "Tous les calendriers", "globe", false},
                           {QString("s1"), QString::fromUtf8("💼 Bureau"), "circle", false},
                           {QString("s2"), QString::fromUtf8("🏠 Maison"), "checkmark.circle.fill", true}}));
  EXPECT_EQ(setMenuLabel(sets, QString("s2")), (SetMenuLabel{QString::fromUtf8("🏠"), "Maison"}));
  // An identifier no set bears: nothing checked, the label reads all.
  const QList<Banner> unknown = setMenuItems(sets, QString("gone"));
  EXPECT_EQ(unknown[0].symbol, "globe");
  EXPECT_FALSE(unknown[1].checked || unknown[2].checked);
  EXPECT_EQ(setMenuLabel(sets, QString("gone")), (SetMenuLabel{QString::fromUtf8("🌍"), "Tous"}));
}

// Builds a source with just the fields these checks need. The identifier derives from the title,
// so distinct titles give distinct sources.
KingdomWeekCalendarSourceSummary legendSource(const QString& title, KingdomWeekCalendarSourceKind kind,
                                              bool hidden = false) {
  KingdomWeekCalendarSourceSummary source;
  source.id = "cal-" + title;
  source.title = title;
  source.kind = kind;
  source.hidden = hidden;
  return source;
}

// Grows one list in two steps to cross the limits: 4 sources fill the chips and leave no pips,
// then 14 sources overflow the pips as well.
TEST(KingdomWeekCalendarSourceLegendModel, FourChipsEightPipsAndEveryVisibleSourceCounted) {
  using namespace KingdomWeekCalendarSourceLegendModel;
  using Kind = KingdomWeekCalendarSourceKind;
  QList<KingdomWeekCalendarSourceSummary> sources;
  for (int i = 0; i < 4; ++i) sources.append(legendSource(QString("Pro%1").arg(i), Kind::professional));
  EXPECT_EQ(chips(sources).size(), 4);
  EXPECT_TRUE(pips(sources).isEmpty());
  for (int i = 0; i < 9; ++i) sources.append(legendSource(QString("Shared%1").arg(i), Kind::shared));
  // The one hidden source, added last so that sources.last() can stand for the hidden case below.
  sources.append(legendSource("Perso", Kind::personal, true));
  EXPECT_EQ(chips(sources).size(), 4);
  // Ten sources remain after the 4 chips, yet the pips stop at 8.
  EXPECT_EQ(pips(sources).size(), 8);
  // The 13 visible sources are counted by kind, beyond what chips and pips can show. The hidden
  // personal one adds no entry, not even a zero.
  EXPECT_EQ(placeholder(sources), (QList<KindCount>{{Kind::professional, 4}, {Kind::shared, 9}}));
  // The help names what a click would do: a hidden source offers to show itself, a visible one to
  // hide itself.
  EXPECT_EQ(helpText(sources.last()), "Afficher Perso");
  EXPECT_EQ(helpText(sources.first()), "Masquer Pro0");
  EXPECT_EQ(plateOpacity(sources.last(), false), 0.36);
  EXPECT_EQ(plateOpacity(sources.last(), true), 0.74);
  EXPECT_TRUE(placeholder({}).isEmpty());
}

// The four days straddle both edges of the week of Monday 10 March: the 9th and the 17th fall just
// outside, the 10th and the 16th are its first and last days.
TEST(KingdomWeekMiniMonthStripModel, BricksByDayStateAndTheWeekOutlined) {
  using namespace KingdomWeekMiniMonthStripModel;
  const auto day = [](int d, bool today, bool sealed, bool past) {
    KingdomWeekLiveDay day;
    // Pads the day to two digits, so 9 gives "2025-03-09" and matches the identifiers of the
    // calendar grid.
    day.id = QString("2025-03-%1").arg(d, 2, 10, QChar(u'0'));
    day.date = WeekFixtures::parisAt(2025, 3, d);
    day.isToday = today;
    day.isSealed = sealed;
    day.isPast = past;
    return day;
  };
  // The flags overlap on purpose: the 10th is both sealed and past and must come out sealed, the
  // 16th carries all three flags and must come out as today.
  const QList<KingdomWeekLiveDay> days = {day(9, false, false, true), day(10, false, true, true),
                                          day(16, true, true, true), day(17, false, false, false)};
  const QTimeZone& zone = WeekFixtures::paris();
  const QList<Brick> bricks = KingdomWeekMiniMonthStripModel::bricks(days, WeekFixtures::parisAt(2025, 3, 10), zone);
  const struct {
    BrickFill fill;
    double height;
    bool inWeek;
  } expected[] = {{BrickFill::past, 11, false},
                  {BrickFill::sealed, 17, true},
                  {BrickFill::today, 22, true},
                  {BrickFill::future, 8, false}};
  // Stops here on a wrong size, since the loop indexes four bricks.
  ASSERT_EQ(bricks.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bricks[i].fill, expected[i].fill) << i;
    EXPECT_EQ(bricks[i].height, expected[i].height) << i;
    EXPECT_EQ(bricks[i].inWeek, expected[i].inWeek) << i;
  }
  // The same days against a week in April: none is outlined, so the outline follows the given week
  // and not the days' own flags.
  for (const Brick& brick :
       KingdomWeekMiniMonthStripModel::bricks(days, WeekFixtures::parisAt(2025, 4, 7), zone)) {
    EXPECT_FALSE(brick.inWeek);
  }
  // A week starting in February names February.
  EXPECT_EQ(monthLabel(WeekFixtures::parisAt(2025, 2, 24), zone, "fr"), QString::fromUtf8("Février 2025"));
  EXPECT_EQ(monthLabel(WeekFixtures::parisAt(2025, 3, 3), zone, "en"), "March 2025");
}

}  // namespace
