/*
 * Converts a LevelInfo to JSON and back, under the same four keys both ways.
 */
#include "rules/quest/level_info.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const LevelInfo& info) {
  Json::Writer w;
  w.set("level", info.level);
  w.set("xpIntoLevel", info.xpIntoLevel);
  w.set("xpForNext", info.xpForNext);
  w.setNumber("progress", info.progress);
  return w.object();
}

template <>
LevelInfo fromJson<LevelInfo>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  LevelInfo info;
  info.level = Json::counter(r, "level");
  info.xpIntoLevel = Json::counter(r, "xpIntoLevel");
  info.xpForNext = Json::counter(r, "xpForNext");
  // Taken as stored, not worked out again from the two counts, so whoever fills a LevelInfo keeps
  // the three in step.
  info.progress = r.number("progress");
  return info;
}
