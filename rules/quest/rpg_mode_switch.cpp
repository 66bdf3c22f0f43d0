/*
 * The mode is compared before the gold, and the charge goes to a copy, leaving the caller's
 * character untouched.
 */
#include "rules/quest/rpg_mode_switch.h"

namespace RPGModeSwitch {

std::variant<Tovik, PurchaseError> purchaseSwitch(const Tovik& tovik, RPGMode to, RPGMode from, qint64 cost) {
  if (to == from) return PurchaseError::sameMode;
  if (tovik.gold < cost) return PurchaseError::insufficientGold;
  Tovik paid = tovik;
  paid.gold -= cost;
  return paid;
}

}  // namespace RPGModeSwitch
