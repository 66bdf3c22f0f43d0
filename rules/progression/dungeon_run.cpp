/*
 * Converts a stored dungeon run to a JSON object and back, field by field under matching keys.
 */
#include "rules/progression/dungeon_run.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const DungeonRun& run) {
  Json::Writer w;
  w.set("week", run.week);
  w.setEnum("result", run.result);
  w.set("power", run.power);
  w.set("threshold", run.threshold);
  w.set("xp", run.xp);
  w.set("rivalry", run.rivalry);
  return w.object();
}

template <>
DungeonRun fromJson<DungeonRun>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  DungeonRun run;
  // Each field is read without a default, so a record lacking one, such as rivalry, is refused
  // instead of being filled with 0.
  run.week = Json::counter(r, "week");
  run.result = r.enumValue<DungeonResult>("result");
  run.power = Json::counter(r, "power");
  run.threshold = Json::counter(r, "threshold");
  run.xp = Json::counter(r, "xp");
  run.rivalry = Json::counter(r, "rivalry");
  return run;
}
