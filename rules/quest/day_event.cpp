#include "rules/quest/day_event.h"

#include <QSet>

#include "rules/core/numeric.h"
#include "rules/core/text.h"

namespace {

QString contentKey(const DayEvent& event) {
  return Text::nfc(Text::lowercased(Text::trimWhitespaceAndNewlines(event.title))) + QLatin1Char('|') +
         Numeric::swiftDescription(event.startDate.secondsSinceReference) + QLatin1Char('|') +
         Numeric::swiftDescription(event.endDate.secondsSinceReference);
}

}  // namespace

QList<DayEvent> deduplicatedByContent(const QList<DayEvent>& events) {
  QList<DayEvent> kept;
  QSet<QString> seen;
  for (const DayEvent& event : events) {
    const QString key = contentKey(event);
    if (seen.contains(key)) continue;
    seen.insert(key);
    kept.append(event);
  }
  return kept;
}
