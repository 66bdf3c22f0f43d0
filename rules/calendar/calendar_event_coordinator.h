#pragma once
// The same meeting often arrives twice: from the user's calendar files and
// as a calendar item of the integration pipeline. Reconciliation keeps one
// occurrence per meeting, so that one quest is forged per meeting.

#include <QList>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/calendar_event_snapshot.h"
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/quest/day_event.h"

namespace CalendarEventCoordinator {

// Starts, ends and occurrence anchors closer than this are the same moment.
inline constexpr double kMatchWindowSeconds = 60;

// `zone` is the user's: the all-day days of pipeline items are its days.
CalendarEventSnapshot reconcile(const QList<DayEvent>& eventKitEvents,
                                const QList<IntegrationPipelineItem>& integrationItems,
                                const QTimeZone& zone);

// The two copies of one meeting as one event: the local copy's identity,
// title and times, the pipeline's link, the union of what either knows.
DayEvent merge(const DayEvent& local, const DayEvent& google);

// The one occurrence that is the same meeting as the candidate: by external
// identifier (and occurrence anchor), else by title, start and end. Any
// ambiguity is no match.
std::optional<qsizetype> matchingIndex(const DayEvent& candidate,
                                       const QList<ResolvedCalendarOccurrence>& occurrences);

}  // namespace CalendarEventCoordinator
