#pragma once
// How much of the calendar the kingdom's calendar grid shows: a week or a
// month, as the preference "kingdom.calendar.style" chooses.

#include <QString>
#include <optional>

enum class KingdomCalendarGridSpan { week, month };

namespace KingdomCalendarGridSpans {

// "week" or "month".
QString name(KingdomCalendarGridSpan span);
// The style "month" is the month; anything else the week.
KingdomCalendarGridSpan fromStyle(const QString& style);

}  // namespace KingdomCalendarGridSpans
