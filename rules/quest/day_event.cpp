/*
 * Drops events that repeat an earlier one by comparing text keys built from title, start and end.
 * The one-argument overload builds the keys and hands them to the other, which filters the list in
 * a single pass.
 */
#include "rules/quest/day_event.h"

#include <QSet>
#include <utility>

#include "rules/core/numeric.h"
#include "rules/core/text.h"

QString dayEventContentKey(const DayEvent& event) {
  return Text::nfc(Text::lowercased(Text::trimWhitespaceAndNewlines(event.title))) + QLatin1Char('|') +
         Numeric::swiftDescription(event.startDate.secondsSinceReference) + QLatin1Char('|') +
         Numeric::swiftDescription(event.endDate.secondsSinceReference);
}

QList<DayEvent> deduplicatedByContent(QList<DayEvent> events) {
  QList<QString> keys;
  keys.reserve(events.size());
  for (const DayEvent& event : std::as_const(events)) keys.append(dayEventContentKey(event));
  return deduplicatedByContent(std::move(events), keys);
}

// Needs at least one key per event, in the same order, since keys are read by the event's index.
QList<DayEvent> deduplicatedByContent(QList<DayEvent> events, const QList<QString>& keys) {
  QSet<QString> seen;
  seen.reserve(events.size());
  // Kept in place: a window's worth of events is copied only when one of
  // them goes.
  qsizetype kept = 0;
  for (qsizetype i = 0; i < events.size(); ++i) {
    if (seen.contains(keys.at(i))) continue;
    seen.insert(keys.at(i));
    // Skipped until a first duplicate has gone, as even a self-move would detach a shared list.
    if (kept != i) events[kept] = std::move(events[i]);
    ++kept;
  }
  if (kept < events.size()) events.resize(kept);
  return events;
}
