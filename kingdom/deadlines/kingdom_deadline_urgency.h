#pragma once
// How close an item's due date is, judged while drawing from the clock of
// that moment: the item keeps no urgency of its own.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "app/ui/color_pair.h"

struct KingdomDeadlineItem;

// `later` is anything due on a day after today: the next morning's meeting
// is not "today" for the reader, however close it is in hours.
enum class KingdomDeadlineUrgency { overdue, imminent, today, later };

namespace KingdomDeadlineUrgencies {

// Due now or before: overdue; within 3 hours: imminent; later on today's
// date in `zone`: today; on a later date: later.
KingdomDeadlineUrgency of(const QDateTime& dueDate, const QDateTime& now, const QTimeZone& zone);
// A due date without an hour (`dueDate` the start of its day in the zone)
// falls due at the end of its day: overdue only once that day is over,
// today on its day, later before; never imminent, having no hour to come
// near.
KingdomDeadlineUrgency ofDay(const QDateTime& dueDate, const QDateTime& now, const QTimeZone& zone);
// An item's, by the rule of its due date: `of` with an hour, `ofDay` without.
KingdomDeadlineUrgency of(const KingdomDeadlineItem& item, const QDateTime& now, const QTimeZone& zone);
// The label of an urgency: for a later item "Demain" when it is due the
// next day, its date beyond.
QString label(KingdomDeadlineUrgency urgency, const QDateTime& dueDate, const QDateTime& now,
              const QTimeZone& zone);
ColorPair tint(KingdomDeadlineUrgency urgency);

}  // namespace KingdomDeadlineUrgencies
