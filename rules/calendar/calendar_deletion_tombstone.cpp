/*
 * Decides which loaded events a past deletion still hides. matches is the shared test: reconcile
 * uses it to drop tombstones without a counterpart in the load and to filter events by the rest,
 * while withdrawing and adding use it to find earlier tombstones of the same deletion.
 */
#include "rules/calendar/calendar_deletion_tombstone.h"

#include <cmath>

#include "rules/core/text.h"

namespace {
// In seconds and exclusive: a difference of exactly 60 is already another moment.
constexpr double kSameMoment = 60;
constexpr double kFutureSlack = 1;
}  // namespace

QString CalendarDeletionTombstone::normalized(const QString& title) {
  return Text::lowercased(Text::trimWhitespaceAndNewlines(title));
}

CalendarDeletionTombstone CalendarDeletionTombstone::make(const DayEvent& event, EventSpan span) {
  return {event.externalIdentifier.toOptional(), normalized(event.title), event.startDate, event.endDate,
          span};
}

bool CalendarDeletionTombstone::matches(const DayEvent& event) const {
  // When both sides have an identifier it decides alone, so a renamed copy still matches and a
  // namesake with another identifier does not. If either lacks one, title and end are compared.
  if (externalIdentifier && event.externalIdentifier) {
    if (!Text::canonicallyEqual(*externalIdentifier, *event.externalIdentifier)) return false;
  } else if (!Text::canonicallyEqual(normalized(event.title), normalizedTitle) ||
             std::abs(event.endDate.secondsSince(endDate)) >= kSameMoment) {
    return false;
  }
  // For a deleted start of 10:00:00, an event at 09:59:59 or at any later time matches; one at
  // 09:59:58 does not.
  if (span == EventSpan::futureEvents) return event.startDate >= startDate.addingSeconds(-kFutureSlack);
  return std::abs(event.startDate.secondsSince(startDate)) < kSameMoment;
}

std::pair<QList<DayEvent>, QList<CalendarDeletionTombstone>> CalendarDeletionTombstone::reconcile(
    const QList<DayEvent>& events, const QList<CalendarDeletionTombstone>& tombstones) {
  // A tombstone survives only if some event matches it, so an empty load drops them all.
  QList<CalendarDeletionTombstone> kept;
  for (const CalendarDeletionTombstone& t : tombstones) {
    for (const DayEvent& e : events) {
      if (t.matches(e)) {
        kept.append(t);
        break;
      }
    }
  }
  QList<DayEvent> shown;
  for (const DayEvent& e : events) {
    bool hidden = false;
    // Checking the kept ones is enough, since a dropped tombstone matched no event.
    for (const CalendarDeletionTombstone& t : kept) hidden = hidden || t.matches(e);
    if (!hidden) shown.append(e);
  }
  return {shown, kept};
}

QList<CalendarDeletionTombstone> CalendarDeletionTombstone::withdrawing(
    const QList<CalendarDeletionTombstone>& tombstones, const DayEvent& event, EventSpan span) {
  QList<CalendarDeletionTombstone> out;
  for (const CalendarDeletionTombstone& t : tombstones) {
    // A tombstone of the other span stays, and may go on hiding the event.
    if (!(t.span == span && t.matches(event))) out.append(t);
  }
  return out;
}

QList<CalendarDeletionTombstone> CalendarDeletionTombstone::adding(
    const QList<CalendarDeletionTombstone>& tombstones, const DayEvent& event, EventSpan span) {
  // Removing first keeps a repeated deletion from piling up tombstones.
  QList<CalendarDeletionTombstone> out = withdrawing(tombstones, event, span);
  out.append(make(event, span));
  return out;
}
