#pragma once
// The dragon battle played one round at a time. The engine keeps nothing:
// the host keeps the state between rounds and supplies the random numbers,
// which are used as given (expected in [0, 1)), zero to four per round in a
// fixed order, so the same state, move and numbers give the same round.

#include <QList>

#include "rules/progression/battle_state.h"
#include "rules/progression/battle_step.h"
#include "rules/progression/combat_move.h"
#include "rules/quest/loot.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/tovik.h"

namespace Combat {

struct Round {
  BattleState state;
  QList<BattleStep> steps;  // ids consecutive from the incoming stepSeq
};

BattleState makeBattle(const Tovik& tovik, qint64 week, qint64 rivalry, RPGMode mode);
// The character's move, then (while both stand) the dragon's blow, the
// one-time second wind and the warning before a heavy blow. A finished battle
// comes back unchanged without a draw. When both sides fall on the
// character's move, the character wins.
Round resolveRound(const BattleState& state, CombatMove move, const Loot::Draw& rng);

}  // namespace Combat
