// calendar-list --root DIR --from INSTANT --to INSTANT --tz ZONE
// Every occurrence of the calendar folder in the window, one JSON line each.
#include <QJsonObject>

#include "rules/core/calendar_time.h"
#include "tools/kelvara-dev/calendar_folder.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

int run(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QDateTime from = instantOption(call, QStringLiteral("from"));
  const QDateTime to = instantOption(call, QStringLiteral("to"));
  auto store = openCalendarFolder(call, zone);
  for (const StoreEvent& e : store->events(from, to)) {
    QJsonObject line;
    line.insert(QStringLiteral("id"), e.identifier);
    line.insert(QStringLiteral("uid"), e.uid);
    line.insert(
        QStringLiteral("occurrenceDate"),
        e.occurrenceDate ? QJsonValue(CalendarTime::formatIso8601(*e.occurrenceDate, zone)) : QJsonValue());
    line.insert(QStringLiteral("title"), e.title);
    line.insert(QStringLiteral("start"), CalendarTime::formatIso8601(e.start, zone));
    line.insert(QStringLiteral("end"), CalendarTime::formatIso8601(e.end, zone));
    line.insert(QStringLiteral("allDay"), e.allDay);
    line.insert(QStringLiteral("calendar"), e.calendarId);
    call.printJson(line);
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("calendar-list", "calendar-list --root DIR --from INSTANT --to INSTANT --tz ZONE", run)

}  // namespace kelvara_dev
