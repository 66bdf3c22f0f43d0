#pragma once
// The vocations: their names in every mode, their passive modifiers, their
// starting stats, and the paid change of vocation.
//
// The character stores its vocation as a plain identifier: a role's raw value
// or one of the aliases "paladin", "mage", "berserk", "rodeur", in any letter
// case (the whole identifier is lower-cased, nothing is trimmed).

#include <QString>
#include <optional>
#include <variant>

#include "rules/quest/item_mods.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/stats.h"
#include "rules/quest/tovik.h"
#include "rules/quest/vocation_role.h"

struct VocationDisplay {
  QString name;
  QString emoji;
  QString tagline;
  bool operator==(const VocationDisplay&) const = default;
};

namespace Vocations {

enum class ChangeError { unknownRole, sameRole, insufficientGold };

constexpr qint64 changeCost = 150;

std::optional<VocationRole> role(const std::optional<QString>& id);

// Name and tagline in the current language.
VocationDisplay display(VocationRole role, RPGMode mode);
std::optional<VocationDisplay> display(const std::optional<QString>& id, RPGMode mode);

ItemMods passive(VocationRole role);
std::optional<ItemMods> passive(const std::optional<QString>& id);

StatMap startDelta(VocationRole role);
// The base stats (0, 60, 0, 0, 20) plus the role's starting delta, unclamped.
Stats startStats(VocationRole role);

// Takes back the old vocation's starting delta, grants the new one's, clamps
// (love, wisdom, strength at 0 or more; energy and chaos within 0..100), sets
// the canonical role name and charges `cost`. Checked in this order:
// unknownRole, sameRole (whatever the gold), insufficientGold.
std::variant<Tovik, ChangeError> changeVocation(const Tovik& tovik, const QString& toId, qint64 cost);

}  // namespace Vocations
