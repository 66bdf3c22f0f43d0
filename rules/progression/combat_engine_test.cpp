/*
 * Plays rounds with scripted random numbers and checks the returned state, the log texts and the
 * number of draws taken. Rounds start from one opening battle with default stats, in week 1
 * without rivalry, and tests overwrite hit points, chaos or flags to reach a rare branch directly.
 * A draw of 0.5 makes the random factor of frappe and of the dragon's blow 1, which keeps expected
 * damage easy to work out by hand.
 */
#include "rules/progression/combat_engine.h"

#include <gtest/gtest.h>

#include "rules/progression/combat.h"

namespace {

using Actor = BattleStep::Actor;

// A random source that counts its calls and returns the given values in turn
// (the last one again when they run out).
struct Draws {
  QList<double> values;
  int calls = 0;
  Loot::Draw fn() {
    // The list must not be empty, since last() is evaluated on each call. The function points back
    // at this object, which must stay in place while it is in use.
    return [this] { return values.value(calls++, values.last()); };
  }
};

BattleState opening() {
  Tovik t;
  t.name = QStringLiteral("Léa");
  return Combat::makeBattle(t, 1, 0, RPGMode::heroicPapa);
}

QList<qint64> ids(const QList<BattleStep>& steps) {
  QList<qint64> list;
  for (const auto& s : steps) list.append(s.id);
  return list;
}

TEST(CombatEngine, OpeningState) {
  const BattleState s = opening();
  // Level 1 with bare stats has 55 + 6 hit points and 1 + 8 attack; the dragon below has 80 + 24
  // and 11 + 2.
  EXPECT_EQ(s.tovik, (Combatant{"Léa", "🧙", 61, 61, 9, 2}));
  EXPECT_EQ(s.foe, (Combatant{"Le Dragon de Braise", "🔥", 104, 104, 13, 2}));
  EXPECT_EQ(s.form, Combat::form(1));
  EXPECT_EQ(s.turn, 1);
  EXPECT_EQ(s.loveReliability, 0.0);
  EXPECT_EQ(s.stepSeq, 0);
  EXPECT_EQ(s.nemesisLevel, 2);
  EXPECT_EQ(s.mode, RPGMode::heroicPapa);
  EXPECT_FALSE(s.isOver());

  Tovik loving;
  loving.stats.love = 300;
  EXPECT_EQ(Combat::makeBattle(loving, 1, 0, RPGMode::comic).loveReliability, 0.9);
  loving.stats.love = 30;
  EXPECT_EQ(Combat::makeBattle(loving, 1, 0, RPGMode::comic).loveReliability, 0.25);
}

TEST(CombatEngine, FrappeRound) {
  Draws draws{{0.5}};
  const Combat::Round round = Combat::resolveRound(opening(), CombatMove::frappe, draws.fn());
  // One draw for the move and one for the blow; the single value serves both.
  EXPECT_EQ(draws.calls, 2);
  ASSERT_EQ(round.steps.size(), 2);
  // 9 × 0.5 truncates to 4, less defense 2 leaves 2.
  EXPECT_EQ(round.steps[0], (BattleStep{Actor::tovik, "Tu donnes un coup de collier — peu d'effet… (-2).", 61,
                                        102, false, 0}));
  EXPECT_EQ(round.steps[1],
            (BattleStep{Actor::foe, "Le Dragon de Braise riposte (-11).", 50, 102, false, 1}));
  EXPECT_EQ(round.state.tovik.hp, 50);
  EXPECT_EQ(round.state.foe.hp, 102);
  EXPECT_EQ(round.state.turn, 2);
  EXPECT_EQ(round.state.turnsSinceTelegraph, 1);
  EXPECT_EQ(round.state.stepSeq, 2);
}

TEST(CombatEngine, RuseAndGarde) {
  Draws draws{{0.5}};
  const Combat::Round ruse = Combat::resolveRound(opening(), CombatMove::ruse, draws.fn());
  EXPECT_EQ(draws.calls, 1);  // only the dragon's blow
  // 9 × 0.8 × 2 = 14.4, truncated; defense plays no part.
  EXPECT_EQ(ruse.state.foe.hp, 104 - 14);
  EXPECT_EQ(ruse.state.foeAttackDebuff, 2);
  // The debuff already counts in this round: 13 - 2 = 11, less defense 2 leaves 9.
  EXPECT_EQ(ruse.state.tovik.hp, 61 - 9);
  EXPECT_EQ(ruse.steps[0].message,
            "Lucidité — super efficace\u00A0!\u00A0: tu vois la faille (-14) et tu sapes sa fatigue.");

  const Combat::Round garde = Combat::resolveRound(opening(), CombatMove::garde, draws.fn());
  EXPECT_EQ(garde.steps[0].message, "Tu prends un répit (+8 PV). Tu encaisseras mieux le prochain coup.");
  EXPECT_EQ(garde.steps[0].tovikHp, 61);
  EXPECT_EQ(garde.state.tovik.hp, 61 - 4);  // 11 × 0.4

  // However many ruses, the dragon's attack stays at least 1.
  BattleState s = opening();
  // Enough hit points for ten rounds, since a battle that ended early would stop adding to the
  // debuff.
  s.tovik.hp = s.tovik.maxHp = 100000;
  s.foe.hp = s.foe.maxHp = 100000;
  for (int i = 0; i < 10; ++i) s = Combat::resolveRound(s, CombatMove::ruse, draws.fn()).state;
  // At 2 per ruse the debuff reaches 12 on the sixth and stays there, one less than attack 13.
  EXPECT_EQ(s.foeAttackDebuff, 12);
}

TEST(CombatEngine, AFinishedBattleStaysAsItIs) {
  BattleState s = opening();
  s.outcome = BattleOutcome::victory;
  Draws draws{{0.5}};
  const Combat::Round round = Combat::resolveRound(s, CombatMove::frappe, draws.fn());
  EXPECT_EQ(round.state, s);
  EXPECT_TRUE(round.steps.isEmpty());
  EXPECT_EQ(draws.calls, 0);
}

TEST(CombatEngine, BackfireThatFellsBothSidesIsAVictory) {
  BattleState s = opening();
  s.chaos = 400;  // 0.2 + 400 / 500 >= 1: always backfires
  s.foe.hp = 2;
  // The backfire costs 400 / 12 + 6 = 39, more than the 30 left.
  s.tovik.hp = 30;
  Draws draws{{0.99}};
  const Combat::Round round = Combat::resolveRound(s, CombatMove::dechainement, draws.fn());
  // This is the backfire draw: victory ends the round before the second wind or the blow can ask
  // for one.
  EXPECT_EQ(draws.calls, 1);
  EXPECT_EQ(round.state.outcome, BattleOutcome::victory);
  ASSERT_EQ(round.steps.size(), 2);
  EXPECT_EQ(round.steps[0].message, "Le surrégime te brise — tu accuses le coup (-39).");
  EXPECT_EQ((QList<qint64>{round.steps[0].tovikHp, round.steps[0].foeHp}), (QList<qint64>{0, 0}));
  EXPECT_EQ(round.steps[1],
            (BattleStep{Actor::system, "Le Dragon de Braise s'effondre. VICTOIRE\u00A0!", 0, 0, false, 1}));
  EXPECT_EQ(round.state.turn, 1);
}

TEST(CombatEngine, TheSecondWindSavesOnce) {
  BattleState s = opening();
  s.chaos = 400;
  s.tovik.hp = 30;  // the backfire (39) fells the character
  s.loveReliability = 0.9;
  s.telegraphed = true;
  // 0.99 is below the backfire limit of 1, the first 0.5 is below the 0.9 reliability, and the
  // last sets the blow.
  Draws saved{{0.99, 0.5, 0.5}};
  const Combat::Round round = Combat::resolveRound(s, CombatMove::dechainement, saved.fn());
  // Backfire, second wind, the dragon's blow; the second fall is a defeat without a draw.
  EXPECT_EQ(saved.calls, 3);
  QList<Actor> actors;
  for (const auto& step : round.steps) actors.append(step.actor);
  EXPECT_EQ(actors, (QList<Actor>{Actor::tovik, Actor::system, Actor::foe, Actor::system}));
  EXPECT_EQ(round.steps[1].message, "Ton Cœur refuse de tomber — tu tiens à 1 PV\u00A0!");
  EXPECT_EQ(round.steps[1].tovikHp, 1);
  // 13 × 1.9 truncates to 24, less defense 2 gives 22.
  EXPECT_EQ(round.steps[2].message, "Le Dragon de Braise déchaîne son souffle 🔥 (-22)\u00A0!");
  EXPECT_EQ(round.steps[3].message, "Tu t'écroules. Le Dragon triomphe.");
  EXPECT_EQ(ids(round.steps), (QList<qint64>{0, 1, 2, 3}));
  EXPECT_EQ(round.state.outcome, BattleOutcome::defeat);
  EXPECT_TRUE(round.state.secondWindUsed);
  EXPECT_FALSE(round.state.telegraphed);

  // Without love the wind never saves, but the draw is still made.
  s.loveReliability = 0;
  // The earlier round left s untouched, so this replays the same start. Even a draw of 0.0 is not
  // below a reliability of 0.
  Draws unsaved{{0.99, 0.0}};
  const Combat::Round lost = Combat::resolveRound(s, CombatMove::dechainement, unsaved.fn());
  EXPECT_EQ(unsaved.calls, 2);
  EXPECT_EQ(lost.state.outcome, BattleOutcome::defeat);
  EXPECT_TRUE(lost.state.telegraphed);  // only a fall under the dragon's blow clears the warning
}

TEST(CombatEngine, TheDragonWarnsBeforeAHeavyBlow) {
  BattleState s = opening();
  // The gap up to maxHp leaves room for the full heal of 8 per round, which the sum for hits
  // relies on.
  s.tovik.maxHp = 1000;
  s.tovik.hp = 500;
  Draws draws{{0.5}};
  QList<qint64> warnedAfterTurn;
  QList<qint64> hits;
  for (int i = 0; i < 7; ++i) {
    const qint64 turn = s.turn;
    const qint64 before = s.tovik.hp;
    const Combat::Round round = Combat::resolveRound(s, CombatMove::garde, draws.fn());
    s = round.state;
    hits.append(before + 8 - s.tovik.hp);
    if (round.steps.last().telegraph) warnedAfterTurn.append(turn);
    EXPECT_EQ(round.steps.last().telegraph, s.telegraphed);
  }
  // The count reaches 3 on turn 3, the heavy turn 4 restarts it at 1, and it reaches 3 again on
  // turn 6.
  EXPECT_EQ(warnedAfterTurn, (QList<qint64>{3, 6}));
  // Guarded blows: 11 × 0.4 = 4; after a warning 13 × 1.9 = 24, less defense 2, × 0.4 = 8.
  EXPECT_EQ(hits, (QList<qint64>{4, 4, 4, 8, 4, 4, 8}));

  // Below 30 % the dragon is enraged (× 1.25) and warns every second round.
  BattleState low = opening();
  low.tovik.hp = low.tovik.maxHp = 1000;
  // 20 of 104 is 19 %, and garde deals no damage, so the dragon stays enraged in both rounds.
  low.foe.hp = 20;
  const Combat::Round r1 = Combat::resolveRound(low, CombatMove::garde, draws.fn());
  EXPECT_EQ(r1.steps[1].message, "Le Dragon de Braise, enragé, frappe (-5)\u00A0!");  // 16 - 2 = 14, × 0.4
  EXPECT_FALSE(r1.state.telegraphed);
  // The count stands at 1 after the first round, so this one reaches 2, enough for an enraged
  // dragon.
  EXPECT_TRUE(Combat::resolveRound(r1.state, CombatMove::garde, draws.fn()).state.telegraphed);
}

}  // namespace
