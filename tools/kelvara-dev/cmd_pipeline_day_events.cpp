// pipeline-day-events --tz ZONE: a pipeline answer on stdin -> one JSON line
// per day event of its items, in the answer's order.
#include <QJsonObject>

#include "rules/calendar/integration_pipeline_response.h"
#include "rules/core/calendar_time.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace {

// Gives start and end the same form, both written in the zone of --tz.
QString inZone(Instant instant, const QTimeZone& zone) {
  return CalendarTime::formatIso8601(instant.toDateTime(), zone);
}

// Uses the one zone for decoding the answer, for deriving each event and for printing it, so the
// days and times in a line agree. The answer is decoded in full before the first line goes out.
int runPipelineDayEvents(kelvara_dev::Invocation& call) {
  const QTimeZone zone = kelvara_dev::zoneOption(call);
  const IntegrationPipelineResponse answer = IntegrationPipelineResponse::decode(call.readStdinBytes(), zone);
  for (const IntegrationPipelineItem& item : answer.items) {
    const auto event = item.asCalendarDayEvent(zone);
    // An item that yields no day event is skipped without a trace, so three items may print two
    // lines; match lines to items by id, not by position.
    if (!event) continue;
    // A missing calendarID or calendarColorHex is printed as an empty string, so a reader can't
    // tell it from an empty one. A missing externalIdentifier leaves its member out.
    QJsonObject line{{QStringLiteral("id"), event->id},
                     {QStringLiteral("title"), event->title},
                     {QStringLiteral("start"), inZone(event->startDate, zone)},
                     {QStringLiteral("end"), inZone(event->endDate, zone)},
                     {QStringLiteral("allDay"), event->allDay},
                     {QStringLiteral("calendarID"), event->calendarID.value_or(QString())},
                     {QStringLiteral("calendarColorHex"), event->calendarColorHex.value_or(QString())},
                     {QStringLiteral("needsResponse"), event->needsResponse}};
    if (event->externalIdentifier)
      line.insert(QStringLiteral("externalIdentifier"), *event->externalIdentifier);
    call.printJson(line);
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("pipeline-day-events", "pipeline-day-events --tz ZONE  (a pipeline answer on stdin)",
                    runPipelineDayEvents)
