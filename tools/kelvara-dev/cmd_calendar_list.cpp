// calendar-list --root DIR --from INSTANT --to INSTANT --tz ZONE
// Every occurrence of the calendar folder in the window, one JSON line each.
#include <QDir>
#include <QJsonObject>
#include <QStandardPaths>

#include "platform/event_store/vdir_event_store.h"
#include "rules/core/calendar_time.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

QDateTime instantOption(const Invocation& call, const QString& name) {
  const QString text = call.option(name);
  const auto instant = CalendarTime::parseIso8601(text);
  if (!instant) {
    throw UsageError(
        QStringLiteral("--%1: \"%2\" is not an ISO 8601 date-time with an offset").arg(name, text));
  }
  return *instant;
}

int run(Invocation& call) {
  const QString root = call.option(QStringLiteral("root"));
  const QString zoneId = call.option(QStringLiteral("tz"));
  const auto zone = CalendarTime::zoneFromId(zoneId);
  if (!zone) throw UsageError(QStringLiteral("unknown time zone \"%1\"").arg(zoneId));
  const QDateTime from = instantOption(call, QStringLiteral("from"));
  const QDateTime to = instantOption(call, QStringLiteral("to"));
  if (!QFileInfo(root).isDir()) throw UsageError(QStringLiteral("no calendar folder at %1").arg(root));

  VdirEventStore::Options options;
  options.root = root;
  options.zone = *zone;
  options.watch = false;
  options.cacheDirectory = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                               .filePath(QStringLiteral("Kelvara"));
  VdirEventStore store(options);
  for (const StoreEvent& e : store.events(from, to)) {
    QJsonObject line;
    line.insert(QStringLiteral("uid"), e.uid);
    line.insert(
        QStringLiteral("occurrenceDate"),
        e.occurrenceDate ? QJsonValue(CalendarTime::formatIso8601(*e.occurrenceDate, *zone)) : QJsonValue());
    line.insert(QStringLiteral("title"), e.title);
    line.insert(QStringLiteral("start"), CalendarTime::formatIso8601(e.start, *zone));
    line.insert(QStringLiteral("end"), CalendarTime::formatIso8601(e.end, *zone));
    line.insert(QStringLiteral("allDay"), e.allDay);
    line.insert(QStringLiteral("calendar"), e.calendarId);
    call.printJson(line);
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("calendar-list", "calendar-list --root DIR --from INSTANT --to INSTANT --tz ZONE", run)

}  // namespace kelvara_dev
