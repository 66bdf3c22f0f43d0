/*
 * Folds pipeline copies of meetings into the list of calendar events. reconcile first takes over
 * the calendar's events unchanged, then asks matchingIndex about one pipeline item at a time and
 * either merges it into the occurrence found or appends it. The list being searched is the one
 * being built, so item order matters: a later item can merge into an earlier one.
 */
#include "rules/calendar/calendar_event_coordinator.h"

#include <cmath>

#include "rules/core/canonical_order.h"
#include "rules/core/text.h"
#include "rules/core/text_case.h"

namespace CalendarEventCoordinator {
namespace {

// Strictly less than the window: 59.9 seconds apart is the same moment, 60 is not.
bool close(Instant a, Instant b) { return std::abs(a.secondsSince(b)) < kMatchWindowSeconds; }

bool sameTitle(const QString& a, const QString& b) {
  return Text::equalIgnoringCase(Text::trimWhitespaceAndNewlines(a), Text::trimWhitespaceAndNewlines(b));
}

template <class T>
std::optional<T> either(const std::optional<T>& preferred, const std::optional<T>& fallback) {
  return preferred ? preferred : fallback;
}

OptionalText either(const OptionalText& preferred, const OptionalText& fallback) {
  return preferred ? preferred : fallback;
}

}  // namespace

std::optional<qsizetype> matchingIndex(const DayEvent& candidate,
                                       const QList<ResolvedCalendarOccurrence>& occurrences) {
  if (candidate.externalIdentifier) {
    QList<qsizetype> byIdentifier;
    for (qsizetype i = 0; i < occurrences.size(); ++i) {
      const DayEvent& e = occurrences.at(i).dayEvent;
      if (!e.externalIdentifier ||
          !Text::canonicallyEqual(*e.externalIdentifier, *candidate.externalIdentifier))
        continue;
      if (e.occurrenceAnchor && candidate.occurrenceAnchor &&
          !close(*e.occurrenceAnchor, *candidate.occurrenceAnchor)) {
        continue;
      }
      byIdentifier.append(i);
    }
    // Several hits end the search here instead of falling through to titles, since a guess could
    // merge the wrong occurrence of a series.
    if (byIdentifier.size() == 1) return byIdentifier.first();
    if (byIdentifier.size() > 1) return std::nullopt;
  }
  QList<qsizetype> byContent;
  for (qsizetype i = 0; i < occurrences.size(); ++i) {
    const DayEvent& e = occurrences.at(i).dayEvent;
    // Two identifiers were already compared above and rejected, by value or by anchor; an equal
    // title must not overrule that.
    if (e.externalIdentifier && candidate.externalIdentifier) continue;
    if (sameTitle(e.title, candidate.title) && close(e.startDate, candidate.startDate) &&
        close(e.endDate, candidate.endDate)) {
      byContent.append(i);
    }
  }
  if (byContent.size() == 1) return byContent.first();
  return std::nullopt;
}

DayEvent merge(const DayEvent& local, const DayEvent& google) {
  DayEvent out = local;
  out.location = either(local.location, google.location);
  // The larger count, not the sum, because the same people may be counted in both copies: 2 and 1
  // give 2.
  out.attendees = std::max(local.attendees, google.attendees);
  out.attendeeLabels = local.attendeeLabels.isEmpty() ? google.attendeeLabels : local.attendeeLabels;
  QStringList emails;
  for (const QString& e : local.attendeeEmails + google.attendeeEmails) {
    bool known = false;
    // Compares against what is already collected, so a repeat within one copy collapses as well as
    // one across the two.
    for (const QString& k : emails) known = known || Text::canonicallyEqual(k, e);
    if (!known) emails.append(e);
  }
  out.attendeeEmails = Text::sortedCanonically(emails);
  out.needsResponse = local.needsResponse || google.needsResponse;
  out.organizerLabel = either(local.organizerLabel, google.organizerLabel);
  out.organizerEmail = either(local.organizerEmail, google.organizerEmail);
  out.intensity = either(local.intensity, google.intensity);
  out.notes = either(local.notes, google.notes);
  // The one field where the pipeline's value wins over the local one.
  out.url = either(google.url, local.url);
  out.calendarID = local.calendarID;
  out.calendarColorHex = either(local.calendarColorHex, google.calendarColorHex);
  out.externalIdentifier = either(local.externalIdentifier, google.externalIdentifier);
  out.occurrenceAnchor = either(local.occurrenceAnchor, google.occurrenceAnchor);
  return out;
}

CalendarEventSnapshot reconcile(const QList<DayEvent>& eventKitEvents,
                                const QList<IntegrationPipelineItem>& integrationItems,
                                const QTimeZone& zone) {
  CalendarEventSnapshot snapshot;
  snapshot.occurrences.reserve(eventKitEvents.size() + integrationItems.size());
  for (const DayEvent& e : eventKitEvents) snapshot.occurrences.append({e, std::nullopt});
  for (const IntegrationPipelineItem& item : integrationItems) {
    const auto event = item.asCalendarDayEvent(zone);
    // Items that do not yield a calendar event leave the snapshot untouched.
    if (!event) continue;
    const auto target = item.googleTarget();
    const auto i = matchingIndex(*event, snapshot.occurrences);
    if (!i) {
      snapshot.occurrences.append({*event, target});
      continue;
    }
    ResolvedCalendarOccurrence& found = snapshot.occurrences[*i];
    // The merged event is complete before it overwrites the one it was read from. A copy without a
    // target keeps the target found earlier; a copy with one replaces it.
    found = {merge(found.dayEvent, *event), target ? target : found.googleTarget};
  }
  return snapshot;
}

}  // namespace CalendarEventCoordinator
