/*
 * Turns JSON from standard input into DayEvent values, one for each non-empty line. dayEventLines
 * parses a line and hands it to dayEventFromJson together with a path, and that path goes on into
 * the readers, so a decoding error can say where it arose. stringList and instantFromIso take the
 * same value and path pair, which lets them be passed to Reader::decode here and in other
 * commands.
 */
#include "tools/kelvara-dev/day_event_input.h"

#include "rules/core/calendar_time.h"
#include "rules/core/json.h"

namespace kelvara_dev {

QStringList stringList(const QJsonValue& value, const QString& path) {
  QStringList out;
  const QJsonArray array = Json::toArray(value, path);
  for (qsizetype i = 0; i < array.size(); ++i) out << Json::toString(array.at(i), Json::indexPath(path, i));
  return out;
}

Instant instantFromIso(const QJsonValue& value, const QString& path) {
  const QString text = Json::toString(value, path);
  // Text that does not parse gives no value here and ends in a DecodingError quoting it, so
  // callers never receive a substitute instant.
  const auto dateTime = CalendarTime::parseIso8601(text);
  if (!dateTime)
    throw DecodingError(path, QStringLiteral("Expected an ISO 8601 date-time with offset: %1").arg(text));
  return Instant::fromDateTime(*dateTime);
}

DayEvent dayEventFromJson(const QJsonValue& value, const QString& path) {
  Json::Reader r(value, path);
  DayEvent event;
  event.id = r.string("id");
  event.title = r.string("title");
  event.location = r.optString("location");
  event.startDate = r.decode("startDate", instantFromIso);
  event.endDate = r.decode("endDate", instantFromIso);
  event.allDay = r.boolean("allDay");
  event.attendees = r.integer("attendees");
  event.attendeeLabels = r.decode("attendeeLabels", stringList);
  event.attendeeEmails = r.decode("attendeeEmails", stringList);
  event.needsResponse = r.boolean("needsResponse");
  event.organizerLabel = r.optString("organizerLabel");
  event.organizerEmail = r.optString("organizerEmail");
  event.intensity = r.optNumber("intensity");
  event.notes = r.optString("notes");
  event.url = r.optString("url");
  event.calendarID = r.optString("calendarID");
  event.calendarColorHex = r.optString("calendarColorHex");
  event.externalIdentifier = r.optString("externalIdentifier");
  event.occurrenceAnchor = r.optDecode("occurrenceAnchor", instantFromIso);
  return event;
}

QList<DayEvent> dayEventLines(const Invocation& call) {
  QList<DayEvent> events;
  const QStringList lines = call.stdinLines();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    events << dayEventFromJson(Json::parse(lines.at(i).toUtf8()), QStringLiteral("line %1").arg(i + 1));
  }
  return events;
}

}  // namespace kelvara_dev
