/*
 * Passes the lookup on to the snapshot, which owns the event returned.
 */
#include "kingdom/shell/kingdom_day_events.h"


const DayEvent* kingdomDayEventOf(const KingdomRealmSnapshot& snapshot, const Quest& quest) {
  return snapshot.dayEvent(quest);
}
