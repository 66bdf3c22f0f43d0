// reminder-zones --now INSTANT --tz ZONE: the zones of the reminders tower
// for the reminders on standard input.
//
// Input: [{"id","title","due"?}], due as ISO 8601 with an offset.
// Output: {"overdue":[ids],"today":[ids],"scheduled":[ids],"someday":[ids]},
// each in the order given.
#include <QJsonArray>
#include <QJsonObject>

#include "kingdom/reminders/reminder_map_kind.h"
#include "tools/kelvara-dev/kingdom_source_input.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

int runReminderZones(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QDateTime now = instantOption(call, QStringLiteral("now"));
  const QJsonArray input = Json::toArray(Json::parse(call.readStdinBytes()), QString());
  QList<SideQuest> reminders;
  for (qsizetype i = 0; i < input.size(); ++i) reminders.append(reminderInput(input.at(i), Json::indexPath({}, i)));

  QJsonObject out;
  for (const ReminderMapGroup& group : ReminderMapGrouping::groups(reminders, now, zone)) {
    QJsonArray ids;
    for (const SideQuest& reminder : group.reminders) ids.append(reminder.id);
    out.insert(group.id(), ids);
  }
  call.printJson(out);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("reminder-zones", "reminder-zones --now INSTANT --tz ZONE < reminders.json",
                    runReminderZones)

}  // namespace kelvara_dev
