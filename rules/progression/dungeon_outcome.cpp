/*
 * Converts a dungeon outcome to a JSON object and back; both directions must use the same four
 * keys.
 */
#include "rules/progression/dungeon_outcome.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const DungeonOutcome& outcome) {
  Json::Writer w;
  w.setEnum("result", outcome.result);
  w.set("power", outcome.power);
  w.set("threshold", outcome.threshold);
  w.set("xp", outcome.xp);
  return w.object();
}

template <>
DungeonOutcome fromJson<DungeonOutcome>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  DungeonOutcome outcome;
  outcome.result = r.enumValue<DungeonResult>("result");
  // The figures go through Json::counter, while the result is matched against the names in
  // EnumTable.
  outcome.power = Json::counter(r, "power");
  outcome.threshold = Json::counter(r, "threshold");
  outcome.xp = Json::counter(r, "xp");
  return outcome;
}
