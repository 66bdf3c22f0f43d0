#include "kingdom/shell/kingdom_day_events.h"

#include "kingdom/core/kingdom_occurrence_key.h"

const DayEvent* kingdomDayEventOf(const KingdomRealmSnapshot& snapshot, const Quest& quest) {
  const auto found = snapshot.dayEventsByQuestID.constFind(KingdomOccurrenceKey::of(quest));
  return found == snapshot.dayEventsByQuestID.constEnd() ? nullptr : &*found;
}
