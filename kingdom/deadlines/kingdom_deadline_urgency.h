#pragma once
// How close an item's due date is, judged while drawing from the clock of
// that moment: the item keeps no urgency of its own.

#include <QDateTime>
#include <QString>

#include "app/ui/color_pair.h"

enum class KingdomDeadlineUrgency { overdue, imminent, today };

namespace KingdomDeadlineUrgencies {

// Due now or before: overdue; within 3 hours: imminent; later: today, even
// when that falls on the next day.
KingdomDeadlineUrgency of(const QDateTime& dueDate, const QDateTime& now);
QString label(KingdomDeadlineUrgency urgency);
ColorPair tint(KingdomDeadlineUrgency urgency);

}  // namespace KingdomDeadlineUrgencies
