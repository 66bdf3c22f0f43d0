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

QList<DayEvent> deduplicatedByContent(QList<DayEvent> events) {
  QSet<QString> seen;
  seen.reserve(events.size());
  // Kept in place: a window's worth of events is copied only when one of
  // them goes.
  qsizetype kept = 0;
  for (qsizetype i = 0; i < events.size(); ++i) {
    QString key = contentKey(events.at(i));
    if (seen.contains(key)) continue;
    seen.insert(std::move(key));
    if (kept != i) events[kept] = std::move(events[i]);
    ++kept;
  }
  if (kept < events.size()) events.resize(kept);
  return events;
}
