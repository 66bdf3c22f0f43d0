#include "rules/kingdom/side_quests.h"

namespace SideQuests {

Reward reward(Priority priority) {
  switch (priority) {
    case Priority::basse:
      return {15, 8};
    case Priority::moyenne:
      return {22, 11};
    case Priority::haute:
      return {30, 15};
  }
  return {};
}

}  // namespace SideQuests
