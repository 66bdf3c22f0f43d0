#pragma once
// One weekly form of the nemesis dragon and the trophy it leaves. The texts
// are read in the current language at each call.

#include <QJsonValue>
#include <QString>

#include "rules/core/json.h"
#include "rules/progression/combat_type.h"
#include "rules/quest/item_mods.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/stats.h"

struct DragonForm {
  qint64 index = 0;  // position in the forms table; the form's identity
  QString element;   // French
  QString emoji;
  CombatType weakTo = CombatType::force;   // double damage
  CombatType resists = CombatType::force;  // half damage
  QString lootName;                        // French
  QString lootEmoji;
  Slot lootSlot = Slot::tete;
  ItemMods lootMods;

  QString localizedElement() const;
  QString localizedLootName() const;
  QString localizedTrophyEffect() const;
  // "Le Dragon de <element>".
  QString name() const;
  // The mode's nemesis noun and its name for this form ("<noun> <form>"),
  // else name(). The family mode has no nemesis of its own.
  QString name(RPGMode mode) const;

  bool operator==(const DragonForm&) const = default;
};

QJsonValue toJson(const DragonForm& form);
template <>
DragonForm fromJson<DragonForm>(const QJsonValue& value, const QString& path);
