#pragma once
// The weekly dragon battle's vocabulary and its two sides: the five dragon
// forms, the moves and their types, the type chart, and the combatants built
// from the character and from the week and rivalry. Integer divisions here
// truncate; values beyond the 64-bit range stop at its limits.

#include <QList>
#include <QString>
#include <optional>

#include "rules/progression/combat_move.h"
#include "rules/progression/combat_type.h"
#include "rules/progression/combatant.h"
#include "rules/progression/dragon_form.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/tovik.h"

namespace Combat {

// Braise, Givre, Orage, Ombre, Tempête.
const QList<DragonForm>& forms();
// Weeks 1, 6, 11... give the first form; week 0 and below count as week 1.
DragonForm form(qint64 week);

// garde has no type.
std::optional<CombatType> type(CombatMove move);
QString emoji(CombatMove move);
// In the current language.
QString label(CombatMove move);
QString blurb(CombatMove move);
// The mode's own words for the move, else label(move) / blurb(move).
QString label(CombatMove move, RPGMode mode);
QString blurb(CombatMove move, RPGMode mode);

// From the raw stats (no equipment stat bonus) and the equipment's boss power.
Combatant tovikCombatant(const Tovik& tovik);
qint64 nemesisLevel(const Tovik& tovik, qint64 week, qint64 rivalry);
Combatant nemesisCombatant(const DragonForm& form, qint64 week, qint64 rivalry, RPGMode mode);

// 2.0 against the form's weakness (tested first), 0.5 against its
// resistance, else 1.0; garde is always 1.0.
double effectiveness(CombatMove move, const DragonForm& form);
// "super efficace", "peu efficace", or nothing.
std::optional<QString> effectivenessHint(CombatMove move, const DragonForm& form);

}  // namespace Combat
