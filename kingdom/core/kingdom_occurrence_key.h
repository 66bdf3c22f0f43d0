#pragma once
// The key of one occurrence of a quest, shared by every kingdom lookup (day
// events and calendar titles of the snapshot): a repeating event's quests
// share an id, their starts tell them apart.

#include <QString>

#include "rules/quest/quest.h"

namespace KingdomOccurrenceKey {

// The quest's id, "|", and its start as seconds since 2001-01-01 UTC written
// as the shortest double ("quest_abc|725000000.0").
QString of(const Quest& quest);

}  // namespace KingdomOccurrenceKey
