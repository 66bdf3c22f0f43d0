#pragma once
// The calendar appointment behind a quest of the snapshot, found by its
// occurrence: the quests of a repeating event share an id, and each finds
// its own day's appointment by its start.

#include "kingdom/core/kingdom_realm_snapshot.h"

// None when the snapshot holds no appointment for that occurrence.
const DayEvent* kingdomDayEventOf(const KingdomRealmSnapshot& snapshot, const Quest& quest);
