/*
 * Writes a chronicle entry as a JSON object and reads it back under the same three keys.
 */
#include "kingdom/weeklyboss/weekly_boss_chronicle_entry.h"

QJsonValue toJson(const WeeklyBossChronicleEntry& entry) {
  return Json::Writer()
      .set(QStringLiteral("boss"), toJson(entry.boss))
      .set(QStringLiteral("endedAt"), Json::encodeInstant(entry.endedAt))
      .set(QStringLiteral("seen"), entry.seen)
      .object();
}

template <>
WeeklyBossChronicleEntry fromJson<WeeklyBossChronicleEntry>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  WeeklyBossChronicleEntry entry;
  entry.boss = r.get<WeeklyBoss::Boss>(QStringLiteral("boss"));
  entry.endedAt = r.decode(QStringLiteral("endedAt"), Json::decodeInstant);
  // The struct's own default is false, so a missing key needs this fallback to read as seen.
  entry.seen = r.optBoolean(QStringLiteral("seen")).value_or(true);
  return entry;
}
