/*
 * Converts a grid span to its style word and back; for both spans, fromStyle(name(span)) gives the
 * same span again.
 */
#include "kingdom/shell/kingdom_calendar_grid_span.h"

namespace KingdomCalendarGridSpans {

QString name(KingdomCalendarGridSpan span) {
  return span == KingdomCalendarGridSpan::month ? QStringLiteral("month") : QStringLiteral("week");
}

KingdomCalendarGridSpan fromStyle(const QString& style) {
  return style == QLatin1String("month") ? KingdomCalendarGridSpan::month : KingdomCalendarGridSpan::week;
}

}  // namespace KingdomCalendarGridSpans
