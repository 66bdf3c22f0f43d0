// calendar-save --root DIR --tz ZONE [--span this|future]
// One event on stdin, in the members calendar-list prints: "calendar" (the
// calendar folder's name), "title", "start" and "end" (ISO 8601 with an
// offset), "allDay", and optionally "location" and "notes". Without "id" and
// "occurrenceDate" the event is created; with them, that occurrence changes
// (with --span future, it and every later one). On a change, an absent
// "location" or "notes" is kept and an empty one removed. Prints {"id": ...},
// the identifier of the event written.
#include <QJsonObject>

#include "rules/core/json.h"
#include "tools/kelvara-dev/calendar_folder.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

QDateTime instant(const Json::Reader& reader, const QString& key) {
  return reader.decode(key, instantFromIso).toDateTime();
}

std::optional<QString> nonEmpty(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

int runCalendarSave(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const EventSpan span = spanOption(call);
  auto store = openCalendarFolder(call, zone);

  const Json::Reader in(Json::parse(call.readStdin().toUtf8()), QString());
  const QString calendarId = in.string(QStringLiteral("calendar"));
  const std::optional<QString> id = in.optString(QStringLiteral("id"));
  const std::optional<Instant> occurrenceDate =
      in.optDecode(QStringLiteral("occurrenceDate"), instantFromIso);
  if (id.has_value() != occurrenceDate.has_value()) {
    throw UsageError(
        QStringLiteral("\"id\" and \"occurrenceDate\" go together: both to change, neither to create"));
  }
  const QString title = in.string(QStringLiteral("title"));
  const QDateTime start = instant(in, QStringLiteral("start"));
  const QDateTime end = instant(in, QStringLiteral("end"));
  const bool allDay = in.boolean(QStringLiteral("allDay"));
  const std::optional<QString> location = in.optString(QStringLiteral("location"));
  const std::optional<QString> notes = in.optString(QStringLiteral("notes"));
  if (end < start) throw UsageError(QStringLiteral("\"end\" is before \"start\""));

  // Checked before anything is written, so that a refusal leaves the folder as it was.
  std::optional<StoreCalendar> calendar;
  for (const StoreCalendar& c : store->calendars(CalendarEntityType::event)) {
    if (c.id == calendarId) calendar = c;
  }
  if (!calendar)
    throw std::runtime_error(
        QStringLiteral("no calendar \"%1\" in the folder").arg(calendarId).toStdString());
  if (!calendar->writable) {
    throw std::runtime_error(
        QStringLiteral("the calendar \"%1\" is read-only").arg(calendarId).toStdString());
  }

  StoreEvent wanted;
  wanted.timeZone = zone;
  if (id) {
    wanted = occurrenceAt(*store, *id, occurrenceDate->toDateTime(), zone);
    // A day becoming a timed event needs a zone to write its times in.
    if (wanted.allDay && !allDay) wanted.timeZone = zone;
  }
  wanted.calendarId = calendarId;
  wanted.title = title;
  wanted.start = start.toUTC();
  wanted.end = end.toUTC();
  wanted.allDay = allDay;
  if (location || !id) wanted.location = nonEmpty(location.value_or(QString()));
  if (notes || !id) wanted.notes = nonEmpty(notes.value_or(QString()));

  QString saved;
  try {
    saved = store->save(wanted, span);
  } catch (const EventStoreError& e) {
    refused(e);
  }
  call.printJson(QJsonObject{{QStringLiteral("id"), saved}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("calendar-save", "calendar-save --root DIR --tz ZONE [--span this|future] < EVENT.json",
                    runCalendarSave)

}  // namespace kelvara_dev
