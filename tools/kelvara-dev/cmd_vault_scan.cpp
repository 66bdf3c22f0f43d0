// vault-scan: reads a household vault folder as the vault store does and
// prints what the scan found, as one JSON object. Days are "yyyy-MM-dd" in
// the zone; instants ISO 8601 in UTC with milliseconds.
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "services/vault/vault_tasks_service.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace {

// Scans a vault folder at a given instant and prints the whole result as one JSON object. The
// folder, zone and instant are checked first, the scan runs once, and the nested writers below
// only convert its lists. Four small functions fix how days, instants, numbers and texts are
// written, so the same kind of value looks alike in each list.
int runVaultScan(kelvara_dev::Invocation& call) {
  const QString root = call.option(QStringLiteral("root"));
  // A missing path and a plain file both fail this test, so the scan starts only on an existing
  // folder.
  if (!QFileInfo(root).isDir()) throw kelvara_dev::UsageError(QStringLiteral("--root takes a folder"));
  const QTimeZone zone = kelvara_dev::zoneOption(call);
  const QDateTime now = kelvara_dev::instantOption(call, QStringLiteral("now"));
  // A relative root is resolved against the working directory before the scan sees it.
  const VaultTasksService::ScanResult result = VaultTasksService::scan(QDir(root).absolutePath(), now, zone);

  // Uses the zone given to the scan; another zone could move a date near midnight to the
  // neighbouring day.
  const auto day = [&](const QDateTime& date) { return QJsonValue(CalendarTime::dayKey(date, zone)); };
  // Converts to UTC before formatting: 09:00 at +02:00 on 2025-06-03 prints as
  // 2025-06-03T07:00:00.000Z.
  const auto instant = [](const QDateTime& at) { return QJsonValue(at.toUTC().toString(Qt::ISODateWithMs)); };
  const auto number = [](qint64 value) { return QJsonValue(value); };
  const auto text = [](const QString& value) { return QJsonValue(value); };
  call.printJson(Json::Writer()
                     .setList(QStringLiteral("quests"), result.quests,
                              [&](const VaultSideQuest& q) {
                                // The due date is written as a bare day, so a quest with one
                                // cannot be handed as it is to task-map, which wants a date-time
                                // with an offset. The due and star values are optional and go
                                // through the converters above.
                                return Json::Writer()
                                    .set(QStringLiteral("id"), q.id)
                                    .set(QStringLiteral("title"), q.title)
                                    .setOptional(QStringLiteral("due"), q.due, day)
                                    .set(QStringLiteral("xp"), q.xp)
                                    .set(QStringLiteral("gold"), q.gold)
                                    .set(QStringLiteral("sourceRel"), q.sourceRel)
                                    .setOptional(QStringLiteral("star"), q.star, number)
                                    .object();
                              })
                     .set(QStringLiteral("pending"), result.pending)
                     .setList(QStringLiteral("profiles"), result.profiles,
                              [](const VaultProfile& p) {
                                // These three keys are the ones decodeProfile in cmd_task_map.cpp
                                // reads, so a rename here has to be made there too.
                                return Json::Writer()
                                    .set(QStringLiteral("id"), p.id)
                                    .set(QStringLiteral("name"), p.name)
                                    .set(QStringLiteral("role"), p.role)
                                    .object();
                              })
                     .setList(QStringLiteral("taskLists"), result.taskLists,
                              [](const VaultTaskList& l) {
                                // Lists are told apart by sourceRel, the same key that quests and
                                // list items carry.
                                return Json::Writer()
                                    .set(QStringLiteral("sourceRel"), l.sourceRel)
                                    .set(QStringLiteral("title"), l.title)
                                    .object();
                              })
                     .setList(QStringLiteral("listItems"), result.listItems,
                              [](const VaultTaskListItem& i) {
                                return Json::Writer()
                                    .set(QStringLiteral("id"), i.id)
                                    .set(QStringLiteral("title"), i.title)
                                    .set(QStringLiteral("listTitle"), i.listTitle)
                                    .set(QStringLiteral("sourceRel"), i.sourceRel)
                                    .object();
                              })
                     .setList(QStringLiteral("activityEvents"), result.activityEvents,
                              [&](const VaultActivityEvent& e) {
                                // Uses the keys that decodeEvent in cmd_task_map.cpp reads, with
                                // createdAt as a full instant and not a day. The profile is
                                // optional, since an event may belong to no profile.
                                return Json::Writer()
                                    .set(QStringLiteral("id"), e.id)
                                    .setOptional(QStringLiteral("profileID"), e.profileID, text)
                                    .set(QStringLiteral("kind"), toString(e.kind))
                                    .set(QStringLiteral("title"), e.title)
                                    .set(QStringLiteral("message"), e.message)
                                    .set(QStringLiteral("createdAt"), instant(e.createdAt))
                                    .object();
                              })
                     .object());
  return 0;
}

}  // namespace

// The usage text is written by hand, so an option added to the function above has to be added here
// as well.
KELVARA_DEV_COMMAND("vault-scan", "vault-scan --root DIR --now INSTANT --tz ZONE", runVaultScan)
