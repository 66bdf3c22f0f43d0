// agenda --root DIR --from DATE|INSTANT --days N --tz ZONE
// The agenda rows of the calendar folder, as the agenda list gets them from
// the quest store (no connected service): one JSON line per row.
#include <QCoroTask>
#include <QJsonObject>

#include "data/quest_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/core/calendar_time.h"
#include "tools/kelvara-dev/calendar_folder.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

// A day (its 00:00 in the zone) or an instant with its offset.
QDateTime fromOption(const Invocation& call, const QTimeZone& zone) {
  const QString text = call.option(QStringLiteral("from"));
  const QDate day = QDate::fromString(text, Qt::ISODate);
  if (day.isValid() && text.size() == 10) return CalendarTime::startOfDay(day, zone);
  return instantOption(call, QStringLiteral("from"));
}

qint64 daysOption(const Invocation& call) {
  bool ok = false;
  const qint64 days = call.option(QStringLiteral("days")).toLongLong(&ok);
  if (!ok) throw UsageError(QStringLiteral("--days: \"%1\" is not a whole number").arg(call.option("days")));
  return days;
}

int runAgenda(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QDateTime from = fromOption(call, zone);
  const qint64 days = daysOption(call);
  auto calendars = openCalendarFolder(call, zone);
  ManualClock clock(from, zone);
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  NoIntegrationSources integrations;
  SilentQuestNotifier notifier;
  QuestStore store({*calendars, preferences, cloud, clock, scheduler, integrations, notifier});
  for (const QuestStore::AgendaItem& row : QCoro::waitFor(store.agenda(from, days))) {
    QJsonObject line;
    line.insert(QStringLiteral("id"), row.id);
    line.insert(QStringLiteral("date"), CalendarTime::formatIso8601(row.date, zone));
    line.insert(QStringLiteral("allDay"), row.allDay);
    if (row.location) line.insert(QStringLiteral("location"), *row.location);
    call.printJson(line);
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("agenda", "agenda --root DIR --from DATE|INSTANT --days N --tz ZONE", runAgenda)

}  // namespace kelvara_dev
