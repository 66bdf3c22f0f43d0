/*
 * Turns a quest's outcome into a JSON object and back, handing nested records to their own
 * converters. The two functions mirror each other key by key, so a key renamed or added in one has
 * to change in the other or the round trip breaks.
 */
#include "rules/quest/quest_outcome.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const QuestOutcome& outcome) {
  Json::Writer w;
  w.set("questId", outcome.questId);
  w.set("questName", outcome.questName);
  w.set("archetypeId", outcome.archetypeId);
  w.set("emoji", outcome.emoji);
  w.set("threat", toJson(outcome.threat));
  w.set("chosenOptionId", outcome.chosenOptionId);
  w.set("chosenLabel", outcome.chosenLabel);
  w.set("consequence", outcome.consequence);
  w.set("xpGained", outcome.xpGained);
  w.set("statDelta", toJson(outcome.statDelta));
  // The lambda picks the LootItem overload of toJson and runs on the contained value.
  w.setOptional("loot", outcome.loot, [](const LootItem& item) { return toJson(item); });
  w.setEnum("rarityHint", outcome.rarityHint);
  w.set("isBoss", outcome.isBoss);
  w.setOptional("boss", outcome.boss, [](const BossFight& fight) { return toJson(fight); });
  w.setOptional("heroicFaltered", outcome.heroicFaltered, [](bool b) { return QJsonValue(b); });
  return w.object();
}

// `path` goes to the reader as the place of this record within the whole document, for naming a
// key that fails to decode.
template <>
QuestOutcome fromJson<QuestOutcome>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  QuestOutcome outcome;
  outcome.questId = r.string("questId");
  outcome.questName = r.string("questName");
  outcome.archetypeId = r.string("archetypeId");
  outcome.emoji = r.string("emoji");
  outcome.threat = r.get<Threat>("threat");
  outcome.chosenOptionId = r.string("chosenOptionId");
  outcome.chosenLabel = r.string("chosenLabel");
  outcome.consequence = r.string("consequence");
  outcome.xpGained = Json::counter(r, "xpGained");
  outcome.statDelta = r.get<StatMap>("statDelta");
  outcome.loot = r.opt<LootItem>("loot");
  outcome.rarityHint = r.enumValue<Rarity>("rarityHint");
  outcome.isBoss = r.boolean("isBoss");
  outcome.boss = r.opt<BossFight>("boss");
  // Read as an optional so that an untested heroic answer stays distinct from one that held; a
  // default of false would merge the two.
  outcome.heroicFaltered = r.optBoolean("heroicFaltered");
  return outcome;
}
