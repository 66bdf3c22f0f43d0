/*
 * Converts one entry of the battle log to JSON and back, with the same six keys on both sides;
 * reading asks for each of them unconditionally, so none is treated as optional.
 */
#include "rules/progression/battle_step.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const BattleStep& step) {
  Json::Writer w;
  w.setEnum("actor", step.actor);
  w.set("message", step.message);
  w.set("tovikHp", step.tovikHp);
  w.set("foeHp", step.foeHp);
  w.set("telegraph", step.telegraph);
  w.set("id", step.id);
  return w.object();
}

template <>
BattleStep fromJson<BattleStep>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  BattleStep step;
  // The actor travels as its enum name, matching setEnum on the writing side.
  step.actor = r.enumValue<BattleStep::Actor>("actor");
  step.message = r.string("message");
  step.tovikHp = Json::counter(r, "tovikHp");
  step.foeHp = Json::counter(r, "foeHp");
  step.telegraph = r.boolean("telegraph");
  step.id = Json::counter(r, "id");
  return step;
}
