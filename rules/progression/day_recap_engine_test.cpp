/*
 * Runs whole days through the recap engine and checks XP, gold, chaos, boss choice and level
 * rewards against numbers worked out by hand. Chance is controlled by two seeds whose first draw
 * is known, so a test steers the first roll of the day, be it heroic or boss, by picking a seed.
 * The builders give plain quests and a rested character, and each test then changes only what its
 * rule needs.
 */
#include "rules/progression/day_recap_engine.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "rules/progression/progression_test_support.h"
#include "rules/quest/xp.h"

namespace {

// Seeds whose first draw is known: 0.67881 and 0.12137.
constexpr qint64 kHighDrawSeed = 0;
// Written as the default seed for one quest and one choice.
constexpr qint64 kLowDrawSeed = 7919 + 104729 + 1;

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());

ChoiceOption option(const char* id, qint64 xpDelta = 0, StatMap delta = {}) {
  return ChoiceOption{QString::fromLatin1(id), QStringLiteral("Choix"), QStringLiteral("Suite"), delta,
                      xpDelta};
}

// The default answers carry no XP, no stat delta and no heroic id, so only the archetype and base
// XP count.
Quest quest(const char* id, const char* archetype, qint64 tier, qint64 baseXp,
            QList<ChoiceOption> options = {option("a"), option("b"), option("c")}) {
  Quest q;
  q.id = QString::fromLatin1(id);
  q.name = QStringLiteral("Quête ") + q.id;
  q.archetypeId = QString::fromLatin1(archetype);
  q.threat = Threat{tier, QStringLiteral("Hydre"), QStringLiteral("🐉")};
  q.baseXp = baseXp;
  q.choices = std::move(options);
  return q;
}

Tovik rested() {
  Tovik t;
  // Energy 60 is above the exhaustion threshold and chaos 0 is far from the penalty, so neither
  // rule interferes.
  t.stats = Stats{0, 60, 0, 0, 0};
  return t;
}

DayRecap recapOf(const Tovik& tovik, const QList<Quest>& quests, const QHash<QString, QString>& choices,
                 std::optional<qint64> seed = kHighDrawSeed) {
  return Engine::computeRecap(tovik, quests, choices, QStringLiteral("2024-03-01"), seed, RPGMode::heroicPapa,
                              kNow);
}

TEST(DayRecapEngine, AnUnplayedDay) {
  // Even a tier 5 quest worth 40 XP leaves no trace when its answer is the empty string.
  const DayRecap r = recapOf(rested(), {quest("q1", "formation", 5, 40)}, {{"q1", ""}});
  EXPECT_TRUE(r.outcomes.isEmpty());
  EXPECT_EQ(r.totalXp, 0);
  EXPECT_EQ(r.gold, 0);
  EXPECT_EQ(r.combo, 1);
  EXPECT_EQ(r.bossQuestId, std::nullopt);
  EXPECT_EQ(r.levelBefore, 1);
  EXPECT_EQ(r.levelAfter, 1);
  EXPECT_TRUE(r.levelUps.isEmpty());
  EXPECT_EQ(r.dateISO, "2024-03-01");
  EXPECT_EQ(r.streak, std::nullopt);
}

TEST(DayRecapEngine, ComboGrowsWithDistinctArchetypes) {
  const char* archetypes[] = {"formation", "rdv_amoureux",    "entretien_embauche", "sport",
                              "bien_etre", "jeu_avec_enfant", "temps_pour_soi"};
  // At least two quests are played in each case, so the first can be the boss and the last shows
  // the combo alone: three archetypes give 100 × 1.10 = 110. Six reach the cap and seven stay on
  // it.
  const struct {
    int distinct;
    int played;
    qint64 xp;  // of the last quest, never the boss
  } cases[] = {{1, 2, 100}, {2, 3, 105}, {3, 3, 110}, {6, 6, 125}, {7, 7, 125}};
  for (const auto& c : cases) {
    QList<Quest> quests;
    QHash<QString, QString> choices;
    // Quests past the distinct archetypes repeat the last one: two distinct among three played are
    // formation, rdv_amoureux, rdv_amoureux.
    for (int i = 0; i < c.played; ++i) {
      const QByteArray id = "q" + QByteArray::number(i);
      // The first quest is the boss (tier 5); the others share one tier.
      quests.append(quest(id.constData(), archetypes[std::min(i, c.distinct - 1)], i == 0 ? 5 : 1, 100));
      choices.insert(QString::fromLatin1(id), QStringLiteral("a"));
    }
    const DayRecap r = recapOf(rested(), quests, choices);
    EXPECT_EQ(r.outcomes.last().xpGained, c.xp) << c.distinct;
    EXPECT_EQ(r.combo, 1);
  }
}

TEST(DayRecapEngine, TheBossIsTheHardestThenRichestThenEarliestPlayedQuest) {
  const QHash<QString, QString> all{{"q1", "a"}, {"q2", "a"}, {"q3", "a"}};
  // The 50 XP of q1 do not make up for its lower tier; between the two tier 3 quests, 20 XP beats
  // 10.
  EXPECT_EQ(recapOf(rested(),
                    {quest("q1", "formation", 2, 50), quest("q2", "formation", 3, 10),
                     quest("q3", "formation", 3, 20)},
                    all)
                .bossQuestId,
            "q3");
  EXPECT_EQ(
      recapOf(rested(), {quest("q1", "formation", 3, 20), quest("q2", "formation", 3, 20)}, all).bossQuestId,
      "q1");
  // Only q1 is answered, and a single played quest is never a boss.
  EXPECT_EQ(
      recapOf(rested(), {quest("q1", "formation", 5, 20), quest("q2", "formation", 1, 20)}, {{"q1", "a"}})
          .bossQuestId,
      std::nullopt);
  // A chosen id that matches no answer still plays for the boss and the combo, without an outcome.
  const DayRecap ghost = recapOf(rested(), {quest("q1", "sport", 5, 20), quest("q2", "formation", 1, 100)},
                                 {{"q1", "zz"}, {"q2", "a"}});
  EXPECT_EQ(ghost.bossQuestId, "q1");
  ASSERT_EQ(ghost.outcomes.size(), 1);
  // The unmatched "sport" quest still makes two archetypes, hence 100 × 1.05. It also holds the
  // boss role, so q2 gets no fight.
  EXPECT_EQ(ghost.outcomes.first().xpGained, 105);
  EXPECT_FALSE(ghost.outcomes.first().isBoss);
}

TEST(DayRecapEngine, HeroicAnswersAreRolledOnlyWhenExhausted) {
  const Quest q = quest("q1", "formation", 1, 40, {option("a"), option("q1_optTovik", 20)});
  const QHash<QString, QString> heroic{{"q1", "q1_optTovik"}};
  Tovik t = rested();
  // Exactly at the threshold there is no roll yet, and the answer's 20 XP join the base 40.
  t.stats.energy = 30;
  const QuestOutcome unrolled = recapOf(t, {q}, heroic).outcomes.first();
  EXPECT_EQ(unrolled.heroicFaltered, std::nullopt);
  EXPECT_EQ(unrolled.xpGained, 60);

  t.stats.energy = 0;  // success chance 0.25
  // A single quest has no boss, so the first draw, 0.12137, goes to the heroic roll and lies below
  // 0.25.
  const QuestOutcome success = recapOf(t, {q}, heroic, kLowDrawSeed).outcomes.first();
  EXPECT_EQ(success.heroicFaltered, false);
  EXPECT_EQ(success.xpGained, 60);
  // The answer has no delta of its own; these are the values of the formation archetype.
  EXPECT_EQ(success.statDelta, (StatMap{{StatKey::energy, -1}, {StatKey::wisdom, 3}}));

  // The draw 0.67881 exceeds 0.25: the answer's 20 XP are gone, the base 40 stay and chaos rises
  // by 3.
  const QuestOutcome failure = recapOf(t, {q}, heroic, kHighDrawSeed).outcomes.first();
  EXPECT_EQ(failure.heroicFaltered, true);
  EXPECT_EQ(failure.xpGained, 40);
  EXPECT_EQ(failure.statDelta, (StatMap{{StatKey::energy, -1}, {StatKey::wisdom, 3}, {StatKey::chaos, 3}}));
}

TEST(DayRecapEngine, BossFightDecidesXpGoldAndChaos) {
  // Tier 5 against level 8: threshold 8. Last answer (3) and strength 200 (4) win on any roll but 0.
  Tovik t = rested();
  t.totalXp = Xp::totalXpToReach(8);
  t.stats.strength = 200;
  const QList<Quest> quests{quest("boss", "sport", 5, 100), quest("q2", "formation", 1, 10)};
  const QHash<QString, QString> choices{{"boss", "c"}, {"q2", "a"}};

  const QuestOutcome won = recapOf(t, quests, choices, kHighDrawSeed).outcomes.first();
  ASSERT_TRUE(won.boss.has_value());
  // The power is 3 + 4 plus a roll of 3, which makes 10 against the threshold of 8.
  EXPECT_EQ(*won.boss, (BossFight{BossResult::victoire, 10, 8, quests.first().threat}));
  EXPECT_TRUE(won.isBoss);
  EXPECT_EQ(won.xpGained, 168);  // 100 × 1.05 combo × 1.6
  EXPECT_EQ(won.statDelta, (StatMap{{StatKey::energy, -1}, {StatKey::strength, 5}, {StatKey::chaos, -2}}));

  // The low draw rolls 0, so the power stays at 7, one short of the threshold.
  const DayRecap lostDay = recapOf(t, quests, choices, kLowDrawSeed);
  const QuestOutcome lost = lostDay.outcomes.first();
  EXPECT_EQ(lost.boss->result, BossResult::rude);
  EXPECT_EQ(lost.boss->power, 7);
  EXPECT_EQ(lost.xpGained, 110);  // 100 × 1.05 × 1.05 = 110.25
  // The sport archetype's -2 and the 6 for a lost fight.
  EXPECT_EQ(lost.statDelta.value(StatKey::chaos), 4);
  EXPECT_EQ(lostDay.outcomes.last().boss, std::nullopt);
  // Gold: floor(110 / 5 + 0.5) + 5 = 27 for the boss, floor(10.5 / 5 + 0.5) + 1 for the other.
  EXPECT_EQ(lostDay.gold, 27 + (2 + 1));
  // For the boss, floor(168 / 5 + 0.5) = 34, with 5 for the tier as in the defeat and 15 more for
  // the victory.
  EXPECT_EQ(recapOf(t, quests, choices, kHighDrawSeed).gold, (34 + 5 + 15) + (2 + 1));
}

TEST(DayRecapEngine, HighChaosCutsXpUntilItSettles) {
  Tovik t = rested();
  t.stats.chaos = 68;
  // All three quests share one archetype, so no combo factor hides the penalty. The first answer
  // lifts chaos from 68 to 71 and is cut itself, the second leaves it there, and the third brings
  // it to 70, which is no longer above the limit.
  const QList<Quest> quests{quest("q1", "formation", 1, 100, {option("a", 0, {{StatKey::chaos, 3}})}),
                            quest("q2", "formation", 1, 100, {option("a")}),
                            quest("q3", "formation", 1, 100, {option("a", 0, {{StatKey::chaos, -1}})})};
  // q1 is the boss (earliest of equal quests) and wins on the first draw: 100 × 0.8 × 1.6.
  const DayRecap r = recapOf(t, quests, {{"q1", "a"}, {"q2", "a"}, {"q3", "a"}});
  ASSERT_EQ(r.outcomes.first().boss->result, BossResult::victoire);
  QList<qint64> xp;
  for (const auto& o : r.outcomes) xp.append(o.xpGained);
  EXPECT_EQ(xp, (QList<qint64>{128, 80, 100}));  // chaos 71, 71, then 70
}

TEST(DayRecapEngine, EquipmentMultipliesXpPerArchetype) {
  ItemMods mods;
  // If this factor leaked to other archetypes, q2 would earn 40 × 1.05 × 1.5 = 63.
  mods.archetypeXp = ArchetypeXp{"formation", 1.5};
  Tovik t = rested();
  t.inventory = {makeLoot("w", Rarity::rare, Slot::tete, mods)};
  t.equipped = {"w"};
  const DayRecap r = recapOf(t, {quest("q1", "formation", 1, 40), quest("q2", "rdv_amoureux", 1, 40)},
                             {{"q1", "a"}, {"q2", "a"}});
  // q1 is the boss; q2 has no archetype factor.
  EXPECT_EQ(r.outcomes.last().xpGained, 42);  // 40 × 1.05
}

TEST(DayRecapEngine, LevelUpsAreRewarded) {
  Tovik t = rested();
  t.totalXp = Xp::totalXpToReach(4);
  // One quest alone has neither boss nor combo, so its 1900 XP count as they are and carry the
  // character across two levels.
  const DayRecap r = recapOf(t, {quest("q1", "formation", 1, 1900)}, {{"q1", "a"}});
  EXPECT_EQ(r.levelBefore, 4);
  EXPECT_EQ(r.levelAfter, 6);
  ASSERT_EQ(r.levelUps.size(), 2);
  EXPECT_EQ(r.levelUps[0].level, 5);
  // 10 × 5 + 15, and 50 more because 5 is a fifth level.
  EXPECT_EQ(r.levelUps[0].gold, 115);
  EXPECT_TRUE(r.levelUps[0].isMajor);
  // Level 5 starts at rare and the fifth-level step lifts it to epic; level 6 below is plain rare.
  EXPECT_EQ(r.levelUps[0].loot->rarity, Rarity::epic);
  EXPECT_EQ(r.levelUps[1].gold, 75);
  EXPECT_FALSE(r.levelUps[1].isMajor);
  EXPECT_EQ(r.levelUps[1].loot->rarity, Rarity::rare);
  EXPECT_EQ(r.gold, 380 + 1);  // level gold stays in the rewards

  // The pairs sit at the edges of the bands. Level 10 is lifted from epic to legendary, while 14
  // is plain epic.
  const std::pair<qint64, Rarity> rarities[] = {{4, Rarity::common},     {9, Rarity::rare},
                                                {10, Rarity::legendary}, {14, Rarity::epic},
                                                {15, Rarity::legendary}, {20, Rarity::legendary}};
  for (auto [level, rarity] : rarities) EXPECT_EQ(Engine::levelUpRarity(level), rarity) << level;
}

TEST(DayRecapEngine, SameSeedSameDay) {
  Tovik t = rested();
  t.stats.chaos = 90;  // cursed draws and drops
  QList<Quest> quests;
  QHash<QString, QString> choices;
  // Twelve quests give a long run of boss and loot draws, with tiers cycling through 1 to 5, so a
  // draw out of order has many places to show.
  for (int i = 0; i < 12; ++i) {
    const QByteArray id = "q" + QByteArray::number(i);
    Quest q = quest(id.constData(), i % 2 ? "sport" : "formation", 1 + i % 5, 30 + i);
    q.rarity = Rarity::legendary;
    quests.append(q);
    choices.insert(QString::fromLatin1(id), QStringLiteral("b"));
  }
  // Compares which templates dropped and in what order, leaving the item ids out.
  const auto templates = [](const DayRecap& r) {
    QStringList ids;
    for (const LootItem& item : r.loot) ids.append(item.templateId);
    return ids;
  };
  const DayRecap a = recapOf(t, quests, choices, 99);
  const DayRecap b = recapOf(t, quests, choices, 99);
  // Two empty loot lists would compare equal and prove nothing.
  EXPECT_FALSE(a.loot.isEmpty());
  EXPECT_EQ(templates(a), templates(b));
  EXPECT_EQ(a.totalXp, b.totalXp);
  EXPECT_EQ(a.gold, b.gold);
  for (qsizetype i = 0; i < a.outcomes.size(); ++i) {
    EXPECT_EQ(a.outcomes[i].statDelta, b.outcomes[i].statDelta);
    EXPECT_EQ(a.outcomes[i].boss, b.outcomes[i].boss);
  }
}

TEST(DayRecapEngine, SmallRules) {
  // Negative energy counts as 0, and 45 / 60 + 0.25 is exactly the cap of 1.
  const std::pair<qint64, double> chances[] = {{0, 0.25},  {-5, 0.25}, {6, 0.35},
                                               {30, 0.75}, {45, 1.0},  {90, 1.0}};
  for (auto [energy, chance] : chances)
    EXPECT_DOUBLE_EQ(Engine::heroicSuccessChance(energy), chance) << energy;

  // Chaos sums to 1 - 1 = 0 and its key must stay in the map.
  EXPECT_EQ(Engine::mergeDelta({{StatKey::love, 2}, {StatKey::chaos, 1}},
                               {{StatKey::chaos, -1}, {StatKey::wisdom, 4}}),
            (StatMap{{StatKey::love, 2}, {StatKey::chaos, 0}, {StatKey::wisdom, 4}}));
  // An unknown id gets the fallback archetype's delta.
  EXPECT_EQ(Engine::questStatDelta("sans_archetype"), (StatMap{{StatKey::wisdom, 1}}));
  EXPECT_EQ(Engine::bumpRarity(Rarity::legendary), Rarity::legendary);

  Tovik t = rested();
  t.stats.energy = 5;
  // The answer's -10 and the sport archetype's -1 together exceed the 5 energy at hand, which
  // brings the lower limit into play.
  const QList<Quest> quests{quest("q1", "sport", 1, 10, {option("a", 0, {{StatKey::energy, -10}})}),
                            quest("q2", "temps_pour_soi", 1, 10), quest("q3", "sport", 1, 10)};
  const QHash<QString, QString> choices{{"q1", "a"}, {"q2", "b"}, {"q3", "zz"}};
  EXPECT_EQ(Engine::energyBefore(0, t, quests, choices), 5);
  EXPECT_EQ(Engine::energyBefore(1, t, quests, choices), 0);   // 5 - 11, kept at 0
  EXPECT_EQ(Engine::energyBefore(2, t, quests, choices), 14);  // + 14
  // A chapter beyond the last quest takes in all three, and the unmatched answer moves nothing.
  EXPECT_EQ(Engine::energyBefore(9, t, quests, choices), 14);  // q3's answer matches nothing
}

}  // namespace
