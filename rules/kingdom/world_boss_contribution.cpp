/*
 * Turns one day's counts into the JSON body that is sent out, and reads such a record back. Both
 * directions go through the DailyAggregate constructor, which clamps the three counts, so a stored
 * record with too high an xp comes back at the cap. On the way out the aggregate becomes a JSON
 * object, passes the allow-list and is then serialized.
 */
#include "rules/kingdom/world_boss_contribution.h"

#include <algorithm>
#include <utility>

#include "rules/core/json_allow_list.h"
#include "rules/kingdom/world_boss.h"

namespace WorldBossContribution {

// The explicit qint64 is needed: the literal 0 is an int, and std::clamp could not deduce one type
// from it and the qint64 arguments.
qint64 capXp(qint64 value) { return std::clamp<qint64>(value, 0, maxXpPerDay); }
qint64 capQuests(qint64 value) { return std::clamp<qint64>(value, 0, maxQuestsPerDay); }
qint64 capStreak(qint64 value) { return std::clamp<qint64>(value, 0, maxStreak); }

// In the initializers the bare names inside the parentheses are the parameters, not the members.
// The members stay public, so a later assignment to xp, questsDone or streak is not clamped.
DailyAggregate::DailyAggregate(QString day, qint64 xp, qint64 questsDone, qint64 streak, QString tovikName,
                               QString avatar, std::optional<QString> vocation)
    : day(std::move(day)),
      xp(capXp(xp)),
      questsDone(capQuests(questsDone)),
      streak(capStreak(streak)),
      tovikName(std::move(tovikName)),
      avatar(std::move(avatar)),
      vocation(std::move(vocation)) {}

qint64 DailyAggregate::damage() const { return WorldBoss::damage(xp, questsDone, streak); }

const QSet<QString>& allowedPayloadKeys() {
  static const QSet<QString> keys{"day", "xp", "questsDone", "streak", "tovikName", "avatar", "vocation"};
  return keys;
}

// Returns the very same set, so a key added to allowedPayloadKeys is also let through to the
// network.
const QSet<QString>& allowedNetworkPayloadKeys() { return allowedPayloadKeys(); }

QJsonObject sanitizedNetworkPayload(const QJsonObject& payload) {
  return Json::allowedMembers(payload, allowedNetworkPayloadKeys());
}

// toJson writes just the allowed keys today, so the filter removes nothing here; it matters once
// toJson gains a member that is not on the list.
QByteArray networkBody(const QString& day, qint64 xp, qint64 questsDone, qint64 streak,
                       const QString& tovikName, const QString& avatar,
                       const std::optional<QString>& vocation) {
  const DailyAggregate aggregate(day, xp, questsDone, streak, tovikName, avatar, vocation);
  return Json::serialize(sanitizedNetworkPayload(toJson(aggregate).toObject()));
}

}  // namespace WorldBossContribution

QJsonValue toJson(const WorldBossContribution::DailyAggregate& aggregate) {
  return Json::Writer()
      .set(QStringLiteral("day"), aggregate.day)
      .set(QStringLiteral("xp"), aggregate.xp)
      .set(QStringLiteral("questsDone"), aggregate.questsDone)
      .set(QStringLiteral("streak"), aggregate.streak)
      .set(QStringLiteral("tovikName"), aggregate.tovikName)
      .set(QStringLiteral("avatar"), aggregate.avatar)
      .setOptional(QStringLiteral("vocation"), aggregate.vocation,
                   [](const QString& v) { return QJsonValue(v); })
      .object();
}

template <>
WorldBossContribution::DailyAggregate fromJson<WorldBossContribution::DailyAggregate>(const QJsonValue& value,
                                                                                      const QString& path) {
  // A braced list is evaluated left to right, so the members are read in the order written. Only
  // vocation may be absent.
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("day")),         r.integer(QStringLiteral("xp")),
          r.integer(QStringLiteral("questsDone")), r.integer(QStringLiteral("streak")),
          r.string(QStringLiteral("tovikName")),   r.string(QStringLiteral("avatar")),
          r.optString(QStringLiteral("vocation"))};
}
