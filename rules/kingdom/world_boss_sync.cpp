/*
 * Merges the desktop's damage with the companion's push and converts the two shared records to and
 * from JSON. The enlistment codec touches raiderId alone, in both directions, so any other member
 * of a stored record is lost when it is read and written back.
 */
#include "rules/kingdom/world_boss_sync.h"

#include <algorithm>

#include "rules/core/json_counter.h"

namespace WorldBossSync {

qint64 todaysDamage(qint64 ownDamage, const std::optional<SelfPush>& selfPush, const QString& todayKey) {
  // Days are compared as exact text, so both sides must use the same day format. The larger value
  // wins and the two are not added: 300 and 800 give 800.
  if (!selfPush || selfPush->day != todayKey) return ownDamage;
  return std::max(ownDamage, selfPush->damage);
}

}  // namespace WorldBossSync

QJsonValue toJson(const WorldBossSync::Enrollment& enrollment) {
  return Json::Writer().set(QStringLiteral("raiderId"), enrollment.raiderId).object();
}

template <>
WorldBossSync::Enrollment fromJson<WorldBossSync::Enrollment>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("raiderId"))};
}

QJsonValue toJson(const WorldBossSync::SelfPush& push) {
  return Json::Writer()
      .set(QStringLiteral("day"), push.day)
      .set(QStringLiteral("damage"), push.damage)
      .object();
}

template <>
WorldBossSync::SelfPush fromJson<WorldBossSync::SelfPush>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("day")), Json::counter(r, QStringLiteral("damage"))};
}
