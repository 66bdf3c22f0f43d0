/*
 * Pins the boss fight's arithmetic one term at a time. Two helpers build a quest and fight it with
 * a fixed draw and the default tuning. A draw of 0.0 removes the roll and the middle of three
 * answers gives bravery 1, so a difference in power comes from the term under test. The last test
 * counts the draws and checks results on both sides of the threshold.
 */
#include "rules/progression/boss.h"

#include <gtest/gtest.h>

#include "rules/progression/progression_test_support.h"
#include "rules/quest/xp.h"

namespace {

// The answers are placeholders: the fight reads their number, not their text.
Quest questOf(const QString& archetypeId, qint64 tier, qsizetype answers = 3) {
  Quest q;
  q.id = QStringLiteral("quest_1");
  q.archetypeId = archetypeId;
  q.threat = Threat{tier, QStringLiteral("Hydre"), QStringLiteral("🐉")};
  for (qsizetype i = 0; i < answers; ++i) q.choices.append(ChoiceOption{QString::number(i)});
  return q;
}

BossFight fight(const Quest& quest, const Tovik& tovik, qint64 choice, double draw, qint64 bossPower = 0) {
  return Boss::resolveBoss(
      quest, tovik, choice, bossPower, [draw] { return draw; }, Boss::DIFFICULTY_DIVISOR,
      Boss::THRESHOLD_BASE, Boss::ROLL_SPAN);
}

TEST(Boss, Bravery) {
  EXPECT_EQ(Boss::bravery(0, 1), 3);
  EXPECT_EQ(Boss::bravery(0, 3), 2);
  EXPECT_EQ(Boss::bravery(1, 3), 1);
  EXPECT_EQ(Boss::bravery(2, 3), 3);
}

TEST(Boss, StatBonusIsAFlooredFortiethCappedAtFour) {
  const struct {
    qint64 wisdom;
    double power;  // bravery 1 + bonus
  } cases[] = {{159, 4}, {160, 5}, {400, 5}, {39, 1}, {40, 2}, {0, 1}, {-1, 0}, {-41, -1}};
  // At bravery 1, a stat of 159 floors to 3 and gives 4, 400 is cut from 10 to 4, and -41 floors
  // to -2 and gives -1.
  for (const auto& c : cases) {
    Tovik t;
    t.stats.wisdom = c.wisdom;
    EXPECT_EQ(fight(questOf("reunion", 1), t, 1, 0.0).power, c.power) << c.wisdom;
  }
}

TEST(Boss, TheStatTheArchetypeRaisesMost) {
  Tovik t;
  t.stats = Stats{40, 0, 80, 120, 0};  // bonuses 1, 2, 3
  const struct {
    const char* archetype;
    double power;  // bravery 1 + the stat's bonus
  } cases[] = {
      {"jeu_avec_enfant", 2},  // love 7
      {"reunion", 3},          // wisdom 7
      {"sport", 4},            // strength 5
      {"rdv_medical", 4},      // love 2, wisdom 2, strength 3
      {"voyage", 2},           // love 2, wisdom 1
      {"sans_archetype", 2},   // no deltas: love
  };
  for (const auto& c : cases)
    EXPECT_EQ(fight(questOf(c.archetype, 1), t, 1, 0.0).power, c.power) << c.archetype;
}

TEST(Boss, EquipmentCountsInTheStatAndThePower) {
  ItemMods mods;
  mods.statBonus = StatMap{{StatKey::wisdom, 2}};
  Tovik t;
  // Wisdom 38 alone floors to a bonus of 0; the item's 2 points bring it to 40 and a bonus of 1.
  // The boss power of 3 is passed in separately.
  t.stats.wisdom = 38;
  t.inventory = {makeLoot("w", Rarity::rare, Slot::tete, mods)};
  t.equipped = {"w"};
  EXPECT_EQ(fight(questOf("reunion", 1), t, 1, 0.0, 3).power, 1 + 1 + 3);
}

TEST(Boss, ThresholdGrowsEveryFourLevels) {
  const struct {
    qint64 level;
    double threshold;  // tier 2 + step + 1
  } cases[] = {{1, 3}, {3, 3}, {4, 4}, {7, 4}, {8, 5}};
  // Level 7 gives floor(7 / 4) = 1, so 2 + 1 + 1 = 4; level 8 adds the next step.
  for (const auto& c : cases) {
    Tovik t;
    t.totalXp = Xp::totalXpToReach(c.level);
    EXPECT_EQ(fight(questOf("reunion", 2), t, 0, 0.0).threshold, c.threshold) << c.level;
  }
}

TEST(Boss, OneRollDecidesTheRest) {
  Tovik t;
  t.stats.wisdom = 85;  // bonus 2
  int calls = 0;
  const auto draw = [&calls] {
    ++calls;
    return 0.999;
  };
  const Quest quest = questOf("reunion", 3);
  const BossFight best = Boss::resolveBoss(quest, t, 1, 0, draw, Boss::DIFFICULTY_DIVISOR,
                                           Boss::THRESHOLD_BASE, Boss::ROLL_SPAN);
  EXPECT_EQ(calls, 1);
  // 0.999 × 5 floors to 4, the highest roll.
  EXPECT_EQ(best, (BossFight{BossResult::victoire, 1 + 2 + 4, 4, quest.threat}));

  // Power 3 against 4 loses; one more point of power draws level and wins.
  EXPECT_EQ(fight(quest, t, 1, 0.0).result, BossResult::rude);
  // 0.2 × 5 is a roll of 1, and 1 + 2 + 1 equals the threshold of 4.
  EXPECT_EQ(fight(quest, t, 1, 0.2).result, BossResult::victoire);
  // The last answer wins whatever the roll.
  EXPECT_EQ(fight(quest, t, 2, 0.0).result, BossResult::victoire);
}

}  // namespace
