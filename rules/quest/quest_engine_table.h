#pragma once
// The quest engine's own French texts for the family mode and for modes
// without their own: the opening phrase by time of day and the heroic
// answer's label by threat tier.

#include <QList>
#include <QPair>

#include "rules/quest/quest.h"

namespace QuestEngineTable {

// Every time of day; `jour` has the empty text (no opening).
const QList<QPair<TimeOfDay, const char*>>& todFlavor();
// Tiers 1 to 5, in order.
const QList<QPair<qint64, const char*>>& heroicLabel();
// When no table names the tier.
const char* heroicLabelFallback();

}  // namespace QuestEngineTable
