/*
 * Checks the view model through the real scoring: each test builds a load, lets Capacity::assess
 * rate it and compares the resulting texts, gauge and flags. A change in the scoring rules can
 * therefore fail here as well as a change in the wording. The last test pins the palette's
 * colours.
 */
#include "kingdom/panels/kingdom_rest_view_model.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/panels/world_quests_palette.h"

namespace {

using Row = KingdomRestViewModel::ScoreRow;

// Going through assess keeps score, level and load consistent, which an assessment written by hand
// might not be.
KingdomRestViewModel viewOf(const Capacity::Load& load, bool restToday = false) {
  return KingdomRestViewModel::make(Capacity::assess(load), restToday);
}

// Pins the lowest case: the four fixed rows stay visible at zero, the expeditions row is absent,
// and one capsule is filled even with a score of 0.
TEST(KingdomRestViewModel, AnEmptyDayIsSteadyWithFourRowsAtNothing) {
  const KingdomRestViewModel m = viewOf({});
  EXPECT_EQ(m.title, QStringLiteral("Journée sereine"));
  // The space before the colon is expected as a no-break space, so an ordinary one fails the
  // comparison.
  EXPECT_EQ(m.scoreLine, QStringLiteral("Détail du score\u00A0: 0"));
  EXPECT_EQ(m.scoreRows, (QList<Row>{{"Événements aujourd'hui\u00A0: 0", "+0"},
                                     {"Minutes d'agenda\u00A0: 0 min", "+0"},
                                     {"Deadlines en retard\u00A0: 0", "+0"},
                                     {"Rappels en retard\u00A0: 0", "+0"}}));
  EXPECT_EQ(m.filledCapsules, (QList<bool>{true, false, false}));
  EXPECT_EQ(m.levelColor, WorldQuestsPalette::cyan);
  EXPECT_EQ(m.reducedQuests, std::nullopt);
  EXPECT_FALSE(m.showsAdvice);
}

TEST(KingdomRestViewModel, EachTermCountsAsTheScoreDoes) {
  struct Case {
    Capacity::Load load;
    qsizetype row;
    Row shown;
  };
  // The load's five numbers are, in order, events, busy minutes, late deadlines, late reminders
  // and expeditions. Each case sets one of them, so the row's points can come from that term
  // alone. 59, 60 and 179 minutes sit on either side of full hours, and 8 reminders go beyond the
  // cap of 5 points.
  const Case cases[] = {
      {{0, 59, 0, 0, 0}, 1, {"Minutes d'agenda\u00A0: 59 min", "+0"}},
      {{0, 60, 0, 0, 0}, 1, {"Minutes d'agenda\u00A0: 60 min", "+1"}},
      {{0, 179, 0, 0, 0}, 1, {"Minutes d'agenda\u00A0: 179 min", "+2"}},
      {{0, 0, 0, 8, 0}, 3, {"Rappels en retard\u00A0: 8", "+5"}},
      {{0, 0, 3, 0, 0}, 2, {"Deadlines en retard\u00A0: 3", "+6"}},
      {{0, 0, 0, 0, 1}, 4, {"Expéditions menées\u00A0: 1", "+1"}},
  };
  for (const Case& c : cases) {
    const KingdomRestViewModel m = viewOf(c.load);
    // Has to be an ASSERT: it ends the test before at() is given a row that does not exist.
    ASSERT_GT(m.scoreRows.size(), c.row);
    EXPECT_EQ(m.scoreRows.at(c.row), c.shown) << c.shown.text.toStdString();
    // The fifth row appears with the first expedition and not before.
    EXPECT_EQ(m.scoreRows.size(), c.load.expeditionsToday > 0 ? 5 : 4);
  }
}

TEST(KingdomRestViewModel, TheLevelFollowsTheScoreWithItsGaugeTargetAndAdvice) {
  struct Case {
    qint64 events;
    Capacity::Level level;
    QList<bool> capsules;
    ColorPair color;
    std::optional<QString> reduced;
    bool advice;
  };
  const QString two =
      QStringLiteral("Quêtes du jour ramenées à 2 — une priorité atteignable plutôt que trois de trop.");
  const QString one =
      QStringLiteral("Quêtes du jour ramenées à 1 — une priorité atteignable plutôt que trois de trop.");
  // Events count one point each, so the number of events is the score. The cases stand on the
  // edges of the levels: 5 is the last steady score, 6 and 10 are the first and last loaded ones,
  // and 11 is the first overloaded one.
  const Case cases[] = {
      {5, Capacity::Level::steady, {true, false, false}, WorldQuestsPalette::cyan, std::nullopt, false},
      {6, Capacity::Level::loaded, {true, true, false}, Theme::amber, two, false},
      {10, Capacity::Level::loaded, {true, true, false}, Theme::amber, two, false},
      {11, Capacity::Level::overloaded, {true, true, true}, Theme::ember, one, true},
  };
  for (const Case& c : cases) {
    const KingdomRestViewModel m = viewOf({c.events, 0, 0, 0, 0});
    // The streamed event count names the failing case, since all cases share these lines.
    EXPECT_EQ(m.level, c.level) << c.events;
    EXPECT_EQ(m.filledCapsules, c.capsules) << c.events;
    EXPECT_EQ(m.levelColor, c.color) << c.events;
    EXPECT_EQ(m.reducedQuests, c.reduced) << c.events;
    EXPECT_EQ(m.showsAdvice, c.advice) << c.events;
  }
}

// Compares exact channel values for both appearances, so a swapped light and dark shade would show
// up.
TEST(KingdomRestViewModel, WorldQuestColoursInBothAppearances) {
  EXPECT_EQ(WorldQuestsPalette::cyan.resolve(Appearance::dark), QColor(0x4F, 0xD6, 0xEA));
  EXPECT_EQ(WorldQuestsPalette::cyanDim.resolve(Appearance::dark), QColor(0x3A, 0xA9, 0xBD));
  EXPECT_EQ(WorldQuestsPalette::cyan.resolve(Appearance::light), QColor(0x15, 0x92, 0xA8));
  EXPECT_EQ(WorldQuestsPalette::cyanDim.resolve(Appearance::light), QColor(0x2A, 0x7D, 0x8F));
}

}  // namespace
