/*
 * Writes a day's recap to JSON and reads it back under the same key names. Lists and counters are
 * required when reading, while optional fields may be missing. Both directions name every field by
 * hand, so a new field must be added to both or it is lost on a round trip.
 */
#include "rules/quest/day_recap.h"

#include "rules/core/json_counter.h"

namespace {
// Gives setOptional a function to call; the qint64 constructor keeps large numbers exact instead
// of passing them through a double.
QJsonValue integer(qint64 n) { return QJsonValue(n); }
}  // namespace

// An optional without a value leaves its key out, so an unknown streak stays distinct from a
// streak of 0.
QJsonValue toJson(const DayRecap& recap) {
  Json::Writer w;
  w.set("dateISO", recap.dateISO);
  w.setList("outcomes", recap.outcomes, [](const QuestOutcome& o) { return toJson(o); });
  w.set("totalXp", recap.totalXp);
  w.set("levelBefore", recap.levelBefore);
  w.set("levelAfter", recap.levelAfter);
  w.setList("loot", recap.loot, [](const LootItem& item) { return toJson(item); });
  w.setList("tomorrow", recap.tomorrow, [](const RealQuest& q) { return toJson(q); });
  w.set("combo", recap.combo);
  w.setOptional("bossQuestId", recap.bossQuestId, [](const QString& s) { return QJsonValue(s); });
  w.set("energyRegen", recap.energyRegen);
  w.set("chaosDecayBonus", recap.chaosDecayBonus);
  w.set("gold", recap.gold);
  w.setList("levelUps", recap.levelUps, [](const LevelReward& r) { return toJson(r); });
  w.setOptional("streak", recap.streak, integer);
  w.setOptional("streakLost", recap.streakLost, integer);
  w.setOptional("sleepHours", recap.sleepHours, Json::fromDouble);
  w.setOptional("steps", recap.steps, integer);
  w.setOptional("isVigil", recap.isVigil, [](bool b) { return QJsonValue(b); });
  return w.object();
}

template <>
DayRecap fromJson<DayRecap>(const QJsonValue& value, const QString& path) {
  // The reader carries the path, so a failure deep in a list can name its place, such as
  // outcomes[0].xpGained.
  const Json::Reader r(value, path);
  DayRecap recap;
  recap.dateISO = r.string("dateISO");
  recap.outcomes = r.listOf<QuestOutcome>("outcomes");
  recap.totalXp = Json::counter(r, "totalXp");
  recap.levelBefore = Json::counter(r, "levelBefore");
  recap.levelAfter = Json::counter(r, "levelAfter");
  recap.loot = r.listOf<LootItem>("loot");
  recap.tomorrow = r.listOf<RealQuest>("tomorrow");
  recap.combo = Json::counter(r, "combo");
  recap.bossQuestId = r.optString("bossQuestId");
  recap.energyRegen = Json::counter(r, "energyRegen");
  recap.chaosDecayBonus = Json::counter(r, "chaosDecayBonus");
  recap.gold = Json::counter(r, "gold");
  recap.levelUps = r.listOf<LevelReward>("levelUps");
  recap.streak = Json::optCounter(r, "streak");
  recap.streakLost = Json::optCounter(r, "streakLost");
  recap.sleepHours = r.optNumber("sleepHours");
  recap.steps = Json::optCounter(r, "steps");
  recap.isVigil = r.optBoolean("isVigil");
  return recap;
}
