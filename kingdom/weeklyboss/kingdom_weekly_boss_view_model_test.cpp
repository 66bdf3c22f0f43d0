/*
 * Checks the texts, symbols and colours built for the boss, its objectives and the past weeks,
 * then the link with a real store. The first tests call the static builders on bosses made by
 * hand, mostly from tables of cases. The last one drives a store in a test bed through two weeks
 * and reads the results through the model.
 */
#include "kingdom/weeklyboss/kingdom_weekly_boss_view_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/ui/theme.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/panels/world_quests_palette.h"

namespace {

using Model = KingdomWeeklyBossViewModel;
using WeeklyBoss::Objective;

// `total` objectives of which the first `done` are completed.
WeeklyBoss::Boss weeklyBoss(int total, int done, WeeklyBoss::Source source = WeeklyBoss::Source::risk(),
                            WorldQuests::Realm realm = WorldQuests::Realm::deadlines) {
  // Each objective is given 1 as its third value, so a boss of 10 objectives with 3 done has 10
  // hit points and 7 left. The numbering starts at 1, so `i <= done` completes exactly the first
  // ones, and done = 0 completes none.
  WeeklyBoss::Boss boss;
  boss.id = boss.weekKey = QStringLiteral("2026-W51");
  boss.title = QStringLiteral("Le Golem des tickets");
  boss.source = source;
  boss.realm = realm;
  // These two amounts reappear in the expected reward line, "+200 XP · +60 or"; change them
  // together.
  boss.rewardXP = 200;
  boss.rewardGold = 60;
  for (int i = 1; i <= total; ++i)
    boss.objectives.append(
        Objective(QStringLiteral("risk:ticket:%1").arg(i), QStringLiteral("Ticket %1").arg(i), 1, i <= done, false));
  return boss;
}

TEST(KingdomWeeklyBossViewModel, TheBossBlockFollowsItsHitPointsAndVictory) {
  // The three cases are the three ways through hitPoints(): partly struck, defeated, and a whole
  // of zero. The last one also fixes that a boss without objectives counts as not defeated.
  // Fractions are compared exactly, which holds because 3.0 / 10.0 gives the same double as 0.3.
  const struct {
    const char* label;
    WeeklyBoss::Boss boss;
    Model::Badge badge;
    Model::HitPoints hitPoints;
    Model::Reward reward;
  } cases[] = {
      {"3 of 10 struck", weeklyBoss(10, 3), {"En chemin", WorldQuestsPalette::cyan},
       {"Points de vie", "7/10", 0.3, Theme::ember}, {"gift.fill", "RÉCOMPENSE À LA VICTOIRE", "Titre de mémoire · +200 XP · +60 or"}},
      {"defeated", weeklyBoss(5, 5), {"Vaincu", Theme::amber}, {"Boss vaincu", "5/5", 1.0, Theme::amber},
       {"crown.fill", "RÉCOMPENSE OBTENUE", "Titre de mémoire · +200 XP · +60 or"}},
      {"no objectives", weeklyBoss(0, 0), {"En chemin", WorldQuestsPalette::cyan},
       {"Points de vie", "0/0", 0.0, Theme::ember}, {"gift.fill", "RÉCOMPENSE À LA VICTOIRE", "Titre de mémoire · +200 XP · +60 or"}},
  };
  for (const auto& c : cases) {
    const Model::BossBlock block = Model::bossBlock(c.boss);
    EXPECT_EQ(block.badge, c.badge) << c.label;
    EXPECT_EQ(block.hitPoints, c.hitPoints) << c.label;
    EXPECT_EQ(block.reward, c.reward) << c.label;
    // Only the number of rows is checked here; their content has its own test below.
    EXPECT_EQ(block.objectives.size(), c.boss.objectives.size()) << c.label;
  }
}

TEST(KingdomWeeklyBossViewModel, TheSourceLineNamesTheBackingAndTheRealm) {
  // The unknown source must give the realm name with no prefix and no separator.
  const struct {
    WeeklyBoss::Source source;
    WorldQuests::Realm realm;
    const char* text;
  } cases[] = {
      {WeeklyBoss::Source::campaign("c1"), WorldQuests::Realm::tickets, "Adossé à une campagne · Atelier des tickets"},
      {WeeklyBoss::Source::risk(), WorldQuests::Realm::personal, "Adossé aux risques réels · Calendrier"},
      {WeeklyBoss::Source::unknown("guild", "g"), WorldQuests::Realm::reminders, "Rappels"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Model::sourceLabel(weeklyBoss(1, 0, c.source, c.realm)), QString::fromUtf8(c.text)) << c.text;
}

TEST(KingdomWeeklyBossViewModel, ACompletedObjectiveIsStruckInTheFaintColour) {
  const Model::ObjectiveRow open = Model::objectiveRow(Objective("a", "Relire", 1, false, false));
  const Model::ObjectiveRow done = Model::objectiveRow(Objective("b", "Livrer", 1, true, false));
  // Whole rows are compared, so a field added to ObjectiveRow joins the comparison too. The
  // expected names hold a no-break space before the colon, and an ordinary space there would fail.
  EXPECT_EQ(open, (Model::ObjectiveRow{"a", "Relire", false, "circle", Theme::textFaint, true, Theme::text, false,
                                       "Objectif à accomplir\u00A0: Relire"}));
  EXPECT_EQ(done, (Model::ObjectiveRow{"b", "Livrer", true, "checkmark.circle.fill", WorldQuestsPalette::cyan, false,
                                       Theme::textDim, true, "Objectif accompli\u00A0: Livrer"}));
}

TEST(KingdomWeeklyBossViewModel, EachPastWeekReadsHowItEnded) {
  // One case for each outcome. Only the defeated week gets the crown and amber; the progressed and
  // calm weeks share the walking figure and the dim tint, and differ by their text alone.
  const struct {
    WeeklyBoss::Boss boss;
    bool seen;
    const char* bilan;
    const char* symbol;
    ColorPair tint;
  } cases[] = {
      {weeklyBoss(1, 1), false, "Boss vaincu · 1/1 objectifs", "crown.fill", Theme::amber},
      {weeklyBoss(5, 2), true, "En chemin · 2/5 objectifs avancés", "figure.walk", Theme::textDim},
      {weeklyBoss(0, 0), true, "Semaine calme", "figure.walk", Theme::textDim},
  };
  for (const auto& c : cases) {
    // The entry is built directly, without a store, so the seen flag can be set freely and isNew
    // checked as its opposite.
    const Model::ChronicleRow row = Model::chronicleRow({c.boss, Instant{}, c.seen});
    EXPECT_EQ(row.bilan, QString::fromUtf8(c.bilan));
    EXPECT_EQ(row.symbol, QString::fromUtf8(c.symbol)) << c.bilan;
    EXPECT_EQ(row.symbolTint, c.tint) << c.bilan;
    EXPECT_EQ(row.isNew, !c.seen) << c.bilan;
    EXPECT_EQ(row.accessibleName, QStringLiteral("Semaine Le Golem des tickets\u00A0: ") + QString::fromUtf8(c.bilan));
  }
}

TEST(KingdomWeeklyBossViewModel, FollowsTheStoreAndMarksAPastWeekSeen) {
  StoreTestBed bed;
  KingdomWeeklyBossStore store(bed.folders, bed.clock);
  int closes = 0;
  Model model(&store, [&] { ++closes; });
  QSignalSpy changes(&model, &Model::changed);
  EXPECT_FALSE(model.currentBoss());
  EXPECT_TRUE(model.chronicle().isEmpty());

  KingdomWeeklyBossObservation::Definition definition{WeeklyBoss::Source::risk(), WorldQuests::Realm::deadlines,
                                                      QStringLiteral("Les risques"), weeklyBoss(2, 0).objectives};
  // The first callable supplies the week's boss, the second the ids of the objectives done, none
  // here.
  store.refresh(
      QStringLiteral("2026-W51"), Instant{}, [&] { return definition; },
      [](const WeeklyBoss::Boss&) { return QSet<QString>(); });
  ASSERT_TRUE(model.currentBoss());
  EXPECT_EQ(model.currentBoss()->title, QStringLiteral("Les risques"));
  // Moving to the next week without a definition leaves no current boss and sends the old one to
  // the past weeks, where it starts unseen.
  store.refresh(QStringLiteral("2026-W52"), Instant{}, [] { return std::nullopt; }, {});
  EXPECT_FALSE(model.currentBoss());
  ASSERT_EQ(model.chronicle().size(), 1);
  EXPECT_TRUE(model.chronicle().first().isNew);
  // One change is expected for the boss arriving, then one for its leaving and one for the new
  // past week. The bound is a minimum, so extra notifications don't fail the test.
  EXPECT_GE(changes.size(), 3);

  model.markSeen(model.chronicle().first().id);
  EXPECT_FALSE(model.chronicle().first().isNew);
  // A second store opened on the same folders must already read the mark. This shows that
  // markSeen() reaches the saved data before it returns, and not just the first store's memory.
  EXPECT_TRUE(KingdomWeeklyBossStore(bed.folders, bed.clock).chronicle().first().seen);
  model.close();
  EXPECT_EQ(closes, 1);
}

}  // namespace
