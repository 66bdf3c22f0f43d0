// work-block-start --from ISO --duration MIN --tz ZONE
// The start a Linear work block is proposed at: on stdin the calendar's timed
// quests, [{"start": ISO, "durationMin": N}, ...]; out the start as one ISO
// 8601 line in the zone.
#include <QJsonArray>

#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "rules/linear/linear_work_block.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace {

LinearWorkBlock::Busy quest(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.decode(QStringLiteral("start"), kelvara_dev::instantFromIso).toDateTime(),
          r.integer(QStringLiteral("durationMin"))};
}

int runWorkBlockStart(kelvara_dev::Invocation& call) {
  const QTimeZone zone = kelvara_dev::zoneOption(call);
  const QDateTime from = kelvara_dev::instantOption(call, QStringLiteral("from"));
  bool ok = false;
  const qint64 duration = call.option(QStringLiteral("duration")).toLongLong(&ok);
  if (!ok || duration < 1)
    throw kelvara_dev::UsageError(QStringLiteral("--duration: \"%1\" is not a positive whole number")
                                      .arg(call.option(QStringLiteral("duration"))));
  const QJsonArray array = Json::toArray(Json::parse(call.readStdin().toUtf8()), QString());
  QList<LinearWorkBlock::Busy> quests;
  quests.reserve(array.size());
  for (qsizetype i = 0; i < array.size(); ++i)
    quests.append(quest(array.at(i), Json::indexPath(QString(), i)));
  call.out << CalendarTime::formatIso8601(LinearWorkBlock::proposedStart(quests, from, duration, zone), zone)
           << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("work-block-start",
                    "work-block-start --from ISO --duration MIN --tz ZONE  (quests on stdin)",
                    runWorkBlockStart)
