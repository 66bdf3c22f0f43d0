#pragma once
// The reward of a completed side quest (a reminder, a task of a connected
// service) by its priority. Crediting it twice pays twice: the callers keep
// their own record of what was credited.

#include "rules/quest/tovik.h"

namespace SideQuests {

// In rising order.
enum class Priority { basse, moyenne, haute };

struct Reward {
  qint64 xp = 0;
  qint64 gold = 0;
  bool operator==(const Reward&) const = default;
};

Reward reward(Priority priority);
// The character with the reward added to its XP and gold (saturating), nothing else changed.
Tovik applyReward(const Tovik& tovik, Priority priority);

}  // namespace SideQuests
