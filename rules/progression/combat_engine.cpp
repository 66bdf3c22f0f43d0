/*
 * Plays a round on a copy of the incoming state, appending log steps as events happen, and returns
 * both. Rules that depend on the previous round, such as a pending warning, read the incoming
 * state, while current hit points and the debuff are read from the copy. The order of the draws is
 * part of the result: moving, adding or skipping one shifts the numbers that later rules receive.
 */
#include "rules/progression/combat_engine.h"

#include <algorithm>

#include "rules/core/double_to_integer.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/saturating.h"
#include "rules/progression/combat.h"

namespace Combat {
namespace {

using Numeric::flooredInt;
using Numeric::nearestInt;
using Numeric::saturatingAdd;
using Numeric::truncatedInt;
using Actor = BattleStep::Actor;

// Hit points after a loss, never below 0.
qint64 hurt(qint64 hp, qint64 loss) { return std::max<qint64>(saturatingAdd(hp, -loss), 0); }

// Serves a single round: the guard flag and step list are not reset, so a second play on the same
// object would mix rounds. It holds references, so the state and random source must outlive it.
class RoundPlay {
 public:
  RoundPlay(const BattleState& incoming, const Loot::Draw& rng) : in_(incoming), rng_(rng) {
    round_.state = incoming;
  }

  Round play(CombatMove move);

 private:
  BattleState& s() { return round_.state; }
  QString dragonName() const { return in_.form.name(in_.resolvedMode()); }
  void addStep(Actor actor, const QString& message, bool telegraph = false) {
    // The step captures hit points as they stand now, so apply damage or healing before calling
    // this.
    round_.steps.append(BattleStep{actor, message, s().tovik.hp, s().foe.hp, telegraph, s().stepSeq});
    s().stepSeq = saturatingAdd(s().stepSeq, 1);
  }
  static QString text(const char* key, const char* french, const QList<Format::Arg>& args = {}) {
    return Format::format(Loc::string(key, french), args);
  }
  // The character down: saved once by the second wind, else defeated. True when saved.
  bool fall();
  void act(CombatMove move, double eff);

  const BattleState& in_;
  const Loot::Draw& rng_;
  Round round_;
  bool guarded_ = false;
};

// Applies the character's move and logs it. Frappe takes one draw, garde and ruse none,
// dechainement one when it backfires and two otherwise.
void RoundPlay::act(CombatMove move, double eff) {
  const QString suffix = eff >= 2.0   ? Loc::string("combat.suffix.super", " — super efficace !")
                         : eff <= 0.5 ? Loc::string("combat.suffix.weak", " — peu d'effet…")
                                      : QString();
  const qint64 a = in_.tovik.attack;
  const qint64 d = in_.foe.defense;
  switch (move) {
    case CombatMove::frappe: {
      const double r = rng_();
      const qint64 raw =
          nearestInt((0.9 + 0.2 * r) * static_cast<double>(saturatingAdd(a, in_.strength / 3)));
      // Truncation comes before defense, and a hit costs at least 1. Raw 9 at half effect is 4,
      // less defense 2 gives 2.
      const qint64 dmg = std::max<qint64>(saturatingAdd(truncatedInt(static_cast<double>(raw) * eff), -d), 1);
      s().foe.hp = hurt(s().foe.hp, dmg);
      addStep(Actor::tovik,
              text("combat.log.frappe", "Tu donnes un coup de collier%@ (-%d).", {suffix, dmg}));
      return;
    }
    case CombatMove::garde: {
      const qint64 heal = in_.energy / 12 + 8;
      s().tovik.hp = std::min(saturatingAdd(s().tovik.hp, heal), s().tovik.maxHp);
      guarded_ = true;
      addStep(Actor::tovik,
              text("combat.log.garde", "Tu prends un répit (+%d PV). Tu encaisseras mieux le prochain coup.",
                   {heal}));
      return;
    }
    case CombatMove::ruse: {
      const double base = static_cast<double>(a) + static_cast<double>(in_.wisdom) / 3.0;
      // Defense is not subtracted here: attack 9 with wisdom 0 at double effect gives 14.4, cut to
      // 14.
      const qint64 dmg = std::max<qint64>(truncatedInt(base * 0.8 * eff), 1);
      s().foe.hp = hurt(s().foe.hp, dmg);
      // The cap leaves the dragon at least 1 attack: with attack 13 the debuff stops at 12.
      s().foeAttackDebuff =
          std::min(saturatingAdd(s().foeAttackDebuff, 2), std::max<qint64>(in_.foe.attack - 1, 0));
      addStep(Actor::tovik,
              text("combat.log.ruse", "Lucidité%@ : tu vois la faille (-%d) et tu sapes sa fatigue.",
                   {suffix, dmg}));
      return;
    }
    case CombatMove::dechainement: {
      const double r = rng_();
      // Chaos 150 gives a backfire chance of 0.2 + 0.3 = 0.5; from 400 on, no draw below 1 escapes
      // it.
      if (r < 0.2 + static_cast<double>(in_.chaos) / 500.0) {
        const qint64 dmg =
            std::max<qint64>(saturatingAdd(truncatedInt(static_cast<double>(a) * 0.5 * eff), -d), 1);
        const qint64 loss = saturatingAdd(in_.chaos / 12, 6);
        s().foe.hp = hurt(s().foe.hp, dmg);
        s().tovik.hp = hurt(s().tovik.hp, loss);
        addStep(Actor::tovik, text("combat.log.dechainement.backfire",
                                   "Le surrégime te brise — tu accuses le coup (-%d).", {loss}));
        return;
      }
      const double r2 = rng_();
      const qint64 raw =
          nearestInt((static_cast<double>(in_.chaos) * 0.25 + static_cast<double>(a)) * (1.5 + 0.6 * r2));
      const qint64 dmg = std::max<qint64>(saturatingAdd(truncatedInt(static_cast<double>(raw) * eff), -d), 1);
      s().foe.hp = hurt(s().foe.hp, dmg);
      addStep(Actor::tovik, text("combat.log.dechainement",
                                 "Surrégime%@ ! Tu puises tout ce qu'il te reste (-%d).", {suffix, dmg}));
      return;
    }
  }
}

bool RoundPlay::fall() {
  // The flag is tested first, so a fall after the wind is spent takes no draw; before that, one is
  // made even when the chance is 0.
  if (!s().secondWindUsed && rng_() < s().loveReliability) {
    s().tovik.hp = 1;
    s().secondWindUsed = true;
    addStep(Actor::system, text("combat.log.secondWind", "Ton Cœur refuse de tomber — tu tiens à 1 PV !"));
    return true;
  }
  addStep(Actor::system, text("combat.log.defeat", "Tu t'écroules. Le Dragon triomphe."));
  s().outcome = BattleOutcome::defeat;
  return false;
}

Round RoundPlay::play(CombatMove move) {
  if (in_.outcome) return round_;
  act(move, effectiveness(move, in_.form));

  // Tested before the character's own fall, so a backfire that empties both sides wins and spends
  // no second-wind draw.
  if (s().foe.hp <= 0) {
    addStep(Actor::system, text("combat.log.victory", "%@ s'effondre. VICTOIRE !", {dragonName()}));
    s().outcome = BattleOutcome::victory;
    return round_;
  }
  if (s().tovik.hp <= 0 && !fall()) return round_;

  // Taken after the move, so this round's damage can enrage the dragon at once. The division
  // truncates: 31 of 104 is 29 and enrages, 32 of 104 is 30 and does not.
  const qint64 pct = Numeric::saturatingMul(s().foe.hp, 100) / std::max<qint64>(s().foe.maxHp, 1);
  const bool enraged = pct < 30;
  const qint64 atk = std::max<qint64>(saturatingAdd(s().foe.attack, -s().foeAttackDebuff), 1);
  const double r = rng_();
  qint64 hit = nearestInt((0.85 + 0.3 * r) * static_cast<double>(atk));
  // The warned blow and rage stack, truncating in turn: 13 becomes 24, then 30. Defense comes off
  // afterwards, and garde scales what is left.
  if (in_.telegraphed) hit = truncatedInt(static_cast<double>(hit) * 1.9);
  if (enraged) hit = truncatedInt(static_cast<double>(hit) * 1.25);
  hit = std::max<qint64>(saturatingAdd(hit, -s().tovik.defense), 1);
  if (guarded_) hit = std::max<qint64>(truncatedInt(static_cast<double>(hit) * 0.4), 1);
  // Remembered so that the blow can be logged at 0 hit points before the second wind lifts them to
  // 1.
  const bool downed = s().tovik.hp <= hit;
  s().tovik.hp = hurt(s().tovik.hp, hit);
  if (in_.telegraphed) {
    addStep(Actor::foe, text("combat.log.foe.heavy", "%@ déchaîne son souffle %@ (-%d) !",
                             {dragonName(), in_.form.emoji, hit}));
  } else if (enraged) {
    addStep(Actor::foe, text("combat.log.foe.enraged", "%@, enragé, frappe (-%d) !", {dragonName(), hit}));
  } else {
    addStep(Actor::foe, text("combat.log.foe.normal", "%@ riposte (-%d).", {dragonName(), hit}));
  }
  if (downed && !fall()) {
    s().telegraphed = false;
    return round_;
  }

  // Counting this round, a warning comes at 3, or at 2 when enraged. It resets the count to 0, so
  // the heavy round itself reaches 1 and cannot warn again.
  const qint64 sinceWarning = saturatingAdd(in_.turnsSinceTelegraph, 1);
  if (sinceWarning >= 3 || (enraged && sinceWarning >= 2)) {
    addStep(Actor::system,
            text("combat.log.telegraph", "%@ inspire profondément… (gros coup au prochain tour — Garde !)",
                 {dragonName()}),
            true);
    s().telegraphed = true;
    s().turnsSinceTelegraph = 0;
  } else {
    s().telegraphed = false;
    s().turnsSinceTelegraph = sinceWarning;
  }
  s().turn = saturatingAdd(in_.turn, 1);
  return round_;
}

}  // namespace

// Copies the stats into the state, so later changes to the character do not reach a battle under
// way.
BattleState makeBattle(const Tovik& tovik, qint64 week, qint64 rivalry, RPGMode mode) {
  const DragonForm f = form(week);
  BattleState s;
  s.tovik = tovikCombatant(tovik);
  s.foe = nemesisCombatant(f, week, rivalry, mode);
  s.form = f;
  s.week = week;
  s.rivalry = rivalry;
  s.turn = 1;
  s.love = tovik.stats.love;
  s.energy = tovik.stats.energy;
  s.wisdom = tovik.stats.wisdom;
  s.strength = tovik.stats.strength;
  s.chaos = tovik.stats.chaos;
  // Love 30 gives 0.25; from 108 on the chance stays at 0.9.
  s.loveReliability = std::min(static_cast<double>(tovik.stats.love) / 120.0, 0.9);
  s.nemesisLevel = nemesisLevel(tovik, week, rivalry);
  s.mode = mode;
  return s;
}

Round resolveRound(const BattleState& state, CombatMove move, const Loot::Draw& rng) {
  return RoundPlay(state, rng).play(move);
}

}  // namespace Combat
