/*
 * Writes a boss fight to JSON and reads it back, so both directions must use the same member
 * names.
 */
#include "rules/quest/boss_fight.h"

QJsonValue toJson(const BossFight& fight) {
  Json::Writer w;
  w.setEnum("result", fight.result);
  w.setNumber("power", fight.power);
  w.setNumber("threshold", fight.threshold);
  w.set("threat", toJson(fight.threat));
  return w.object();
}

// The result is taken as stored, not worked out again from power and threshold.
template <>
BossFight fromJson<BossFight>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  BossFight fight;
  fight.result = r.enumValue<BossResult>("result");
  fight.power = r.number("power");
  fight.threshold = r.number("threshold");
  fight.threat = r.get<Threat>("threat");
  return fight;
}
