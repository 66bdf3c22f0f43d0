/*
 * Sets ticket pay by priority; 0, negatives and anything above 3 share the lowest pay.
 */
#include "rules/kingdom/quest_offers.h"

namespace QuestOffers {

TicketReward ticketReward(qint64 priority) {
  switch (priority) {
    case 1:
      return {Rarity::epic, 100, 35};
    case 2:
      return {Rarity::rare, 80, 26};
    case 3:
      return {Rarity::common, 65, 18};
    default:
      return {Rarity::common, 55, 14};
  }
}

}  // namespace QuestOffers
