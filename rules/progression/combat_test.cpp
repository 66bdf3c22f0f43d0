/*
 * Pins the numbers and texts of the dragon battle: the starting values of both combatants, the
 * form that each week brings, the type chart, names that depend on the mode, and the JSON form of
 * a battle state. The expected values are written out as literals, so a changed constant or
 * rounding rule in a formula fails here.
 */
#include "rules/progression/combat.h"

#include <gtest/gtest.h>

#include "rules/progression/battle_state.h"
#include "rules/progression/progression_test_support.h"
#include "rules/quest/record_test_support.h"

namespace {

TEST(Combat, TheCharactersSide) {
  Tovik t;
  t.name = QStringLiteral("Léa");
  EXPECT_EQ(Combat::tovikCombatant(t), (Combatant{"Léa", "🧙", 61, 61, 9, 2}));

  ItemMods mods;
  mods.bossPower = 2;
  mods.statBonus = StatMap{{StatKey::wisdom, 40}};  // stat bonuses do not count here
  t.inventory = {makeLoot("w", Rarity::rare, Slot::main, mods)};
  t.equipped = {"w"};
  t.totalXp = 120;                    // level 2
  t.stats = Stats{16, 61, 17, 0, 0};  // energy / 4 = 15, love / 8 = 2, wisdom / 8 = 2
  // Hit points are 55 + 6 × 2 + 15 + 2 = 84 and defense is 2 + 2 = 4. If the item's 40 wisdom
  // counted, defense would be 2 + 56 / 8 = 9.
  EXPECT_EQ(Combat::tovikCombatant(t), (Combatant{"Léa", "🧙", 84, 84, 12, 4}));
  t.stats = Stats{-9, -5, -9, 0, 0};  // divisions truncate toward zero
  // Energy -5 / 4 and love -9 / 8 are each -1, which gives 65; rounding down would make each -2
  // and give 63.
  EXPECT_EQ(Combat::tovikCombatant(t).maxHp, 55 + 12 - 1 - 1);
  EXPECT_EQ(Combat::tovikCombatant(t).defense, 1);

  // With both other arguments at 0 the result is the character's own level, and 119 and 120 XP sit
  // on the two sides of level 2.
  const std::pair<qint64, qint64> levels[] = {{119, 1}, {120, 2}, {426, 3}};
  for (auto [xp, level] : levels) {
    t.totalXp = xp;
    EXPECT_EQ(Combat::nemesisLevel(t, 0, 0), level) << xp;
  }
  t.totalXp = 0;
  EXPECT_EQ(Combat::nemesisLevel(t, 4, 7), 1 + 2 + 2);
}

TEST(Combat, TheDragonsSide) {
  // Weeks count from 1 and the five forms repeat, so week 6 is Braise again and week 7 is Givre.
  // Weeks below 1 stay on the first form instead of wrapping backwards.
  const struct {
    qint64 week;
    const char* element;
  } weeks[] = {{0, "Braise"}, {1, "Braise"}, {6, "Braise"}, {-3, "Braise"}, {5, "Tempête"}, {7, "Givre"}};
  for (const auto& w : weeks) EXPECT_EQ(Combat::form(w.week).element, w.element) << w.week;

  const DragonForm braise = Combat::form(1);
  EXPECT_EQ(Combat::nemesisCombatant(braise, 1, 0, RPGMode::heroicPapa),
            (Combatant{"Le Dragon de Braise", "🔥", 104, 104, 13, 2}));
  const Combatant week4 = Combat::nemesisCombatant(braise, 4, 3, RPGMode::heroicPapa);
  EXPECT_EQ((QList<qint64>{week4.maxHp, week4.attack, week4.defense}), (QList<qint64>{200, 22, 4}));
  // With -100 the attack ends at 1, not at a negative number.
  EXPECT_EQ(Combat::nemesisCombatant(braise, 1, -100, RPGMode::heroicPapa).attack, 1);
}

TEST(Combat, DragonNamesAndTrophies) {
  const DragonForm braise = Combat::form(1);
  EXPECT_EQ(braise.name(RPGMode::heroicPapa), "Le Dragon de Braise");
  EXPECT_EQ(braise.name(RPGMode::darkEpic), "Le Fléau de Braise Maudite");
  EXPECT_EQ(Combat::form(2).name(RPGMode::comic), "Le Marmot Bouderie Glaciale");
  DragonForm unnamed = braise;
  // Names are looked up by the form's index and mode, so an index without an entry falls back to
  // the plain name built from the element.
  unnamed.index = 9;  // no form name in any pack
  EXPECT_EQ(unnamed.name(RPGMode::darkEpic), "Le Dragon de Braise");
  EXPECT_EQ(braise.localizedTrophyEffect(), "Trophée du Dragon de Braise.");
  // An element that begins with a vowel elides the "de".
  DragonForm storm = unnamed;
  storm.element = QStringLiteral("Orage");
  EXPECT_EQ(storm.name(), "Le Dragon d'Orage");
  EXPECT_EQ(storm.localizedTrophyEffect(), "Trophée du Dragon d'Orage.");
  // Week 3 is Orage, at index 2 of the table.
  EXPECT_EQ(Combat::form(3).lootMods.xpMult, 1.08);
  EXPECT_EQ(Combat::form(3).lootSlot, Slot::tete);
}

TEST(Combat, TypeChart) {
  using M = CombatMove;
  // Each row holds the multipliers of one week's form: 2.0 for the type it is weak to, 0.5 for the
  // one it resists, 1.0 for the third. Week 1 is Braise, weak to sagesse and resistant to force,
  // hence 2.0 for ruse and 0.5 for frappe.
  const struct {
    qint64 week;
    double frappe, ruse, dechainement;
  } chart[] = {
      {1, 0.5, 2.0, 1.0}, {2, 2.0, 1.0, 0.5}, {3, 1.0, 0.5, 2.0}, {4, 1.0, 2.0, 0.5}, {5, 2.0, 0.5, 1.0}};
  for (const auto& row : chart) {
    const DragonForm f = Combat::form(row.week);
    EXPECT_EQ(Combat::effectiveness(M::frappe, f), row.frappe) << row.week;
    EXPECT_EQ(Combat::effectiveness(M::ruse, f), row.ruse) << row.week;
    EXPECT_EQ(Combat::effectiveness(M::dechainement, f), row.dechainement) << row.week;
    EXPECT_EQ(Combat::effectiveness(M::garde, f), 1.0);
  }
  const DragonForm braise = Combat::form(1);
  EXPECT_EQ(Combat::effectivenessHint(M::ruse, braise), QStringLiteral("super efficace"));
  EXPECT_EQ(Combat::effectivenessHint(M::frappe, braise), QStringLiteral("peu efficace"));
  // A multiplier of 1.0 gives no hint at all, whether the move has a neutral type or, like garde,
  // none.
  EXPECT_EQ(Combat::effectivenessHint(M::dechainement, braise), std::nullopt);
  EXPECT_EQ(Combat::effectivenessHint(M::garde, braise), std::nullopt);
}

TEST(Combat, MoveTexts) {
  EXPECT_EQ(Combat::label(CombatMove::garde), "Répit");
  EXPECT_EQ(Combat::label(CombatMove::garde, RPGMode::heroicPapa), "Répit");
  EXPECT_EQ(Combat::label(CombatMove::frappe, RPGMode::darkEpic), "Taille Funeste");
  EXPECT_EQ(Combat::blurb(CombatMove::dechainement), "Gros dégâts à risque (Chaos).");
  EXPECT_EQ(Combat::emoji(CombatMove::garde), "🛡️");
  EXPECT_EQ(Combat::type(CombatMove::garde), std::nullopt);
  // Raw values match by exact case; the id is "frappe".
  EXPECT_EQ(fromString<CombatMove>("Frappe"), std::nullopt);
}

TEST(Combat, HitPointFraction) {
  // The zero maximum must not reach the division, where 5 / 0 would give infinity.
  EXPECT_EQ((Combatant{"x", "x", 0, 5, 1, 1}).hpFraction(), 0.0);
  EXPECT_EQ((Combatant{"x", "x", 80, 20, 1, 1}).hpFraction(), 0.25);
}

TEST(Combat, BattleStatesKeepEveryRequiredKey) {
  BattleState s;
  s.tovik = Combatant{"Léa", "🧙", 61, 50, 9, 2};
  s.foe = Combatant{"Le Dragon de Braise", "🔥", 104, 102, 13, 2};
  s.form = Combat::form(3);
  // The optional mode and outcome are set below as well, so the round trip covers them too.
  s.loveReliability = 0.25;
  s.stepSeq = 2;
  s.mode = RPGMode::donjon;
  s.outcome = BattleOutcome::defeat;
  EXPECT_EQ(fromJson<BattleState>(toJson(s)), s);

  // Mode and outcome may be absent: the battle then still runs and its mode resolves to
  // heroicPapa.
  const BattleState running =
      fromJson<BattleState>(Json::parse(without(Json::parse(without(toJson(s), "mode")), "outcome")));
  EXPECT_FALSE(running.isOver());
  EXPECT_EQ(running.resolvedMode(), RPGMode::heroicPapa);
  EXPECT_EQ(decodeFailurePath<BattleState>(without(toJson(s), "stepSeq")), "stepSeq");
  // An unknown outcome is an error, not a battle still running.
  EXPECT_EQ(decodeFailurePath<BattleState>(with(toJson(s), "outcome", "won")), "outcome");
  QJsonObject form = toJson(s.form).toObject();
  form.remove("lootMods");
  // A failure inside a nested object reports the dotted path down to the missing key.
  EXPECT_EQ(decodeFailurePath<BattleState>(with(toJson(s), "form", form)), "form.lootMods");
}

}  // namespace
