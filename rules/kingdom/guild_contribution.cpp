#include "rules/kingdom/guild_contribution.h"

#include <algorithm>
#include <utility>

#include "rules/core/json_allow_list.h"

namespace GuildContribution {

qint64 capXp(qint64 value) { return std::clamp<qint64>(value, 0, maxXpPerDay); }
qint64 capQuests(qint64 value) { return std::clamp<qint64>(value, 0, maxQuestsPerDay); }
qint64 capStreak(qint64 value) { return std::clamp<qint64>(value, 0, maxStreak); }

DailyAggregate::DailyAggregate(QString day, qint64 xp, qint64 questsDone, qint64 streak, QString tovikName,
                               QString mode, std::optional<QString> vocation)
    : day(std::move(day)),
      xp(capXp(xp)),
      questsDone(capQuests(questsDone)),
      streak(capStreak(streak)),
      tovikName(std::move(tovikName)),
      mode(std::move(mode)),
      vocation(std::move(vocation)) {}

const QSet<QString>& allowedPayloadKeys() {
  static const QSet<QString> keys{"day", "xp", "questsDone", "streak", "tovikName", "mode", "vocation"};
  return keys;
}

const QSet<QString>& allowedNetworkPayloadKeys() {
  static const QSet<QString> keys =
      allowedPayloadKeys() + QSet<QString>{"totalXp", "level", "avatar", "identityKeys"};
  return keys;
}

QJsonObject sanitizedNetworkPayload(const QJsonObject& payload) {
  return Json::allowedMembers(payload, allowedNetworkPayloadKeys());
}

}  // namespace GuildContribution

QJsonValue toJson(const GuildContribution::DailyAggregate& aggregate) {
  return Json::Writer()
      .set(QStringLiteral("day"), aggregate.day)
      .set(QStringLiteral("xp"), aggregate.xp)
      .set(QStringLiteral("questsDone"), aggregate.questsDone)
      .set(QStringLiteral("streak"), aggregate.streak)
      .set(QStringLiteral("tovikName"), aggregate.tovikName)
      .set(QStringLiteral("mode"), aggregate.mode)
      .setOptional(QStringLiteral("vocation"), aggregate.vocation,
                   [](const QString& v) { return QJsonValue(v); })
      .object();
}

template <>
GuildContribution::DailyAggregate fromJson<GuildContribution::DailyAggregate>(const QJsonValue& value,
                                                                              const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("day")),         r.integer(QStringLiteral("xp")),
          r.integer(QStringLiteral("questsDone")), r.integer(QStringLiteral("streak")),
          r.string(QStringLiteral("tovikName")),   r.string(QStringLiteral("mode")),
          r.optString(QStringLiteral("vocation"))};
}
