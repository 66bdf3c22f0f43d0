/*
 * Turns a character, a week and a rivalry into the numbers a battle starts from, and rates a move
 * against a dragon form. Move wording is looked up in the mode's own vocabulary first and falls
 * back to the general one.
 */
#include "rules/progression/combat.h"

#include <algorithm>

#include "rules/core/loc.h"
#include "rules/core/saturating.h"
#include "rules/progression/equipment.h"
#include "rules/quest/lore.h"
#include "rules/quest/xp.h"

namespace Combat {
namespace {

using Numeric::saturatingAdd;
using Numeric::saturatingMul;

qint64 levelOf(const Tovik& tovik) { return Xp::levelFromTotalXp(tovik.totalXp).level; }

}  // namespace

DragonForm form(qint64 week) {
  // Clamping before the subtraction keeps the index from going negative, as week 0 would give -1 %
  // 5 = -1. Week 7 gives 6 % 5 = 1, the second form.
  const qint64 index = (std::max<qint64>(week, 1) - 1) % forms().size();
  return forms().at(index);
}

QString label(CombatMove move, RPGMode mode) {
  return Lore::moveName(mode, toString(move)).value_or(label(move));
}

QString blurb(CombatMove move, RPGMode mode) {
  return Lore::moveFlavor(mode, toString(move)).value_or(blurb(move));
}

Combatant tovikCombatant(const Tovik& tovik) {
  const qint64 level = levelOf(tovik);
  const qint64 bossPower = Equipment::activeMods(tovik).bossPower;
  const Stats& s = tovik.stats;
  // Level 3 with energy 100 and love 80 gives 55 + 18 + 25 + 10 = 108.
  const qint64 hp =
      saturatingAdd(saturatingAdd(saturatingAdd(55, saturatingMul(6, level)), s.energy / 4), s.love / 8);
  return Combatant{tovik.name,
                   QStringLiteral("\U0001F9D9"),
                   hp,
                   hp,
                   saturatingAdd(saturatingAdd(level, 8), bossPower),
                   saturatingAdd(s.wisdom / 8, 2)};
}

qint64 nemesisLevel(const Tovik& tovik, qint64 week, qint64 rivalry) {
  return saturatingAdd(saturatingAdd(levelOf(tovik), saturatingAdd(week, 1) / 2), rivalry / 3);
}

Combatant nemesisCombatant(const DragonForm& form, qint64 week, qint64 rivalry, RPGMode mode) {
  const qint64 w = std::max<qint64>(week, 1);
  const qint64 hp = saturatingAdd(saturatingAdd(80, saturatingMul(24, w)), saturatingMul(8, rivalry));
  // Week 1 without rivalry gives 11 + 2 = 13; the floor of 1 applies when a negative rivalry
  // outweighs the rest.
  const qint64 attack = std::max<qint64>(1, saturatingAdd(saturatingAdd(11, saturatingMul(2, w)), rivalry));
  return Combatant{form.name(mode), form.emoji, hp, hp, attack, w / 2 + 2};
}

double effectiveness(CombatMove move, const DragonForm& form) {
  const std::optional<CombatType> t = type(move);
  if (!t) return 1.0;
  if (*t == form.weakTo) return 2.0;
  if (*t == form.resists) return 0.5;
  return 1.0;
}

// Tests in the same order as effectiveness, so the hint agrees with the multiplier; change both
// together.
std::optional<QString> effectivenessHint(CombatMove move, const DragonForm& form) {
  const std::optional<CombatType> t = type(move);
  if (!t) return std::nullopt;
  if (*t == form.weakTo) return Loc::string("combat.eff.super", "super efficace");
  if (*t == form.resists) return Loc::string("combat.eff.weak", "peu efficace");
  return std::nullopt;
}

}  // namespace Combat
