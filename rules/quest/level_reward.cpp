/*
 * Converts a LevelReward to JSON and back; the loot item is the one optional part, and a reward
 * without it reads back with none.
 */
#include "rules/quest/level_reward.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const LevelReward& reward) {
  Json::Writer w;
  w.set("level", reward.level);
  w.set("gold", reward.gold);
  w.setOptional("loot", reward.loot, [](const LootItem& item) { return toJson(item); });
  w.set("isMajor", reward.isMajor);
  return w.object();
}

template <>
LevelReward fromJson<LevelReward>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  LevelReward reward;
  reward.level = Json::counter(r, "level");
  reward.gold = Json::counter(r, "gold");
  reward.loot = r.opt<LootItem>("loot");
  // Read as stored, not derived from the level read above.
  reward.isMajor = r.boolean("isMajor");
  return reward;
}
