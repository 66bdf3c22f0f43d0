#pragma once
// Buying a change of narrative mode with the character's gold. The rule only
// charges: the caller records the new mode when the purchase succeeds.

#include <variant>

#include "rules/quest/rpg_mode.h"
#include "rules/quest/tovik.h"

namespace RPGModeSwitch {

constexpr qint64 changeCost = 300;

enum class PurchaseError { sameMode, insufficientGold };

// The same mode is refused whatever the gold; otherwise the gold must cover
// `cost`, and the copy returned has `cost` less gold and nothing else changed.
std::variant<Tovik, PurchaseError> purchaseSwitch(const Tovik& tovik, RPGMode to, RPGMode from, qint64 cost);

}  // namespace RPGModeSwitch
