/*
 * Writes a battle to JSON and reads it back, so that it can be resumed between rounds. The two
 * functions mirror each other key by key: a field added to the state needs a line in both, under
 * the same name, or it is lost on the way. Combatants and the dragon's form go through their own
 * conversions.
 */
#include "rules/progression/battle_state.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const BattleState& s) {
  Json::Writer w;
  w.set("tovik", toJson(s.tovik));
  w.set("foe", toJson(s.foe));
  w.set("form", toJson(s.form));
  w.set("week", s.week);
  w.set("rivalry", s.rivalry);
  w.set("turn", s.turn);
  w.setOptional("outcome", s.outcome, [](BattleOutcome o) { return Json::fromEnum(o); });
  w.set("foeAttackDebuff", s.foeAttackDebuff);
  w.set("secondWindUsed", s.secondWindUsed);
  w.set("telegraphed", s.telegraphed);
  w.set("love", s.love);
  w.set("energy", s.energy);
  w.set("wisdom", s.wisdom);
  w.set("strength", s.strength);
  w.set("chaos", s.chaos);
  // The one fractional field of the state, written and read as a number where the other quantities
  // are whole counters.
  w.setNumber("loveReliability", s.loveReliability);
  w.set("turnsSinceTelegraph", s.turnsSinceTelegraph);
  w.set("stepSeq", s.stepSeq);
  w.set("nemesisLevel", s.nemesisLevel);
  w.setOptional("mode", s.mode, [](RPGMode m) { return Json::fromEnum(m); });
  return w.object();
}

template <>
BattleState fromJson<BattleState>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  BattleState s;
  s.tovik = r.get<Combatant>("tovik");
  s.foe = r.get<Combatant>("foe");
  s.form = r.get<DragonForm>("form");
  s.week = Json::counter(r, "week");
  s.rivalry = Json::counter(r, "rivalry");
  s.turn = Json::counter(r, "turn");
  // Without the key the outcome stays empty, which is how a battle still running is told from a
  // finished one.
  if (r.has("outcome")) s.outcome = r.enumValue<BattleOutcome>("outcome");
  s.foeAttackDebuff = Json::counter(r, "foeAttackDebuff");
  s.secondWindUsed = r.boolean("secondWindUsed");
  s.telegraphed = r.boolean("telegraphed");
  s.love = Json::counter(r, "love");
  s.energy = Json::counter(r, "energy");
  s.wisdom = Json::counter(r, "wisdom");
  s.strength = Json::counter(r, "strength");
  s.chaos = Json::counter(r, "chaos");
  s.loveReliability = r.number("loveReliability");
  s.turnsSinceTelegraph = Json::counter(r, "turnsSinceTelegraph");
  s.stepSeq = Json::counter(r, "stepSeq");
  s.nemesisLevel = Json::counter(r, "nemesisLevel");
  // A stored battle without a mode keeps it empty, and resolvedMode then answers heroicPapa.
  if (r.has("mode")) s.mode = r.enumValue<RPGMode>("mode");
  return s;
}
