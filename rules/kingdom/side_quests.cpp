#include "rules/kingdom/side_quests.h"

#include "rules/core/saturating.h"

namespace SideQuests {

Tovik applyReward(const Tovik& tovik, Priority priority) {
  const Reward pay = reward(priority);
  Tovik rewarded = tovik;
  rewarded.totalXp = Numeric::saturatingAdd(rewarded.totalXp, pay.xp);
  rewarded.gold = Numeric::saturatingAdd(rewarded.gold, pay.gold);
  return rewarded;
}

}  // namespace SideQuests
