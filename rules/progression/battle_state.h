#pragma once
// The whole state of one dragon battle, carried from round to round and
// stored between them.

#include <QJsonValue>
#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"
#include "rules/progression/combatant.h"
#include "rules/progression/dragon_form.h"
#include "rules/quest/rpg_mode.h"

enum class BattleOutcome { victory, defeat };

template <>
struct EnumTable<BattleOutcome> {
  static constexpr EnumCase<BattleOutcome> cases[] = {{BattleOutcome::victory, "victory"},
                                                      {BattleOutcome::defeat, "defeat"}};
};

struct BattleState {
  Combatant tovik;
  Combatant foe;
  DragonForm form;
  qint64 week = 0;  // as passed, not clamped
  qint64 rivalry = 0;
  qint64 turn = 1;
  std::optional<BattleOutcome> outcome;  // absent while the battle runs
  qint64 foeAttackDebuff = 0;            // only grows
  bool secondWindUsed = false;
  bool telegraphed = false;  // a heavy blow comes next round
  // The character's stats when the battle opened.
  qint64 love = 0;
  qint64 energy = 0;
  qint64 wisdom = 0;
  qint64 strength = 0;
  qint64 chaos = 0;
  double loveReliability = 0;  // chance that the second wind saves the character
  qint64 turnsSinceTelegraph = 0;
  qint64 stepSeq = 0;  // id of the next log step
  qint64 nemesisLevel = 0;
  std::optional<RPGMode> mode;

  RPGMode resolvedMode() const { return mode.value_or(RPGMode::heroicPapa); }
  bool isOver() const { return outcome.has_value(); }
  bool operator==(const BattleState&) const = default;
};

// "outcome" and "mode" may be missing; every other key is required.
QJsonValue toJson(const BattleState& state);
template <>
BattleState fromJson<BattleState>(const QJsonValue& value, const QString& path);
