// menubar --now INSTANT --tz ZONE [--snapshot] [--replayed DAY] [--fallback MINUTES]:
// lines {"id","name","emoji"?,"startDate","durationMin"?} on stdin (the
// user's own timed quests, in the store's order) -> one object: "next" (the
// next quest's id or null), "subtitle" (its countdown, "" without one),
// "barTitle" and "herald" (the evening herald in the zone, or null). The
// herald needs --snapshot (the phone's day snapshot); --replayed gives the
// day last replayed ("yyyy-MM-dd"), --fallback the herald's minutes after
// midnight on a day without quests (1230 unless given).
#include <QJsonObject>

#include "rules/core/json.h"
#include "rules/quest/menu_bar_clock.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace {

Quest questFromLine(const QString& line, const QString& path) {
  const Json::Reader r(Json::parse(line.toUtf8()), path);
  Quest quest;
  quest.id = r.string(QStringLiteral("id"));
  quest.name = r.string(QStringLiteral("name"));
  quest.emoji = r.optString(QStringLiteral("emoji")).value_or(QString());
  quest.startDate = r.decode(QStringLiteral("startDate"), kelvara_dev::instantFromIso);
  quest.durationMin = r.optInteger(QStringLiteral("durationMin")).value_or(0);
  return quest;
}

int runMenubar(kelvara_dev::Invocation& call) {
  const QTimeZone zone = kelvara_dev::zoneOption(call);
  const QDateTime now = kelvara_dev::instantOption(call, QStringLiteral("now")).toUTC();
  MenuBarClock::HeraldConditions conditions;
  conditions.snapshot = call.options.contains(QStringLiteral("snapshot"));
  conditions.replayedToday =
      MenuBarClock::replayDone(call.optionalOption(QStringLiteral("replayed")), now, zone);
  if (const auto fallback = call.optionalOption(QStringLiteral("fallback"))) {
    bool ok = false;
    conditions.fallbackMinutes = fallback->toLongLong(&ok);
    if (!ok) throw kelvara_dev::UsageError(QStringLiteral("--fallback takes whole minutes"));
  }

  QList<Quest> quests;
  const QStringList lines = call.stdinLines();
  for (qsizetype i = 0; i < lines.size(); ++i)
    quests.append(questFromLine(lines.at(i), QStringLiteral("line %1").arg(i + 1)));

  const Instant at = Instant::fromDateTime(now);
  const std::optional<qsizetype> next = MenuBarClock::nextIndex(quests, at);
  const Quest* quest = next ? &quests.at(*next) : nullptr;
  const QString subtitle = quest ? MenuBarClock::countdown(quest->startDate, at) : QString();
  const std::optional<QDateTime> herald = MenuBarClock::heraldDate(quests, now, zone, conditions);
  call.printJson(
      QJsonObject{{QStringLiteral("next"), quest ? QJsonValue(quest->id) : QJsonValue::Null},
                  {QStringLiteral("subtitle"), subtitle},
                  {QStringLiteral("barTitle"), MenuBarClock::barTitle(quest, subtitle)},
                  {QStringLiteral("herald"),
                   herald ? QJsonValue(herald->toTimeZone(zone).toString(Qt::ISODate)) : QJsonValue::Null}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("menubar",
                    "menubar --now INSTANT --tz ZONE [--snapshot] [--replayed DAY] [--fallback MINUTES]",
                    runMenubar)
