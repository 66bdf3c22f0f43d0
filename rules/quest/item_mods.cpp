/*
 * Converts ItemMods to JSON and back. Both directions name the same seven keys, so a modifier
 * added to one has to be added to the other to survive a round trip. A modifier that is not
 * granted has no key, and reads back as absent.
 */
#include "rules/quest/item_mods.h"

#include "rules/core/json_counter.h"

QJsonValue toJson(const ItemMods& mods) {
  Json::Writer w;
  w.setOptional("xpMult", mods.xpMult, Json::fromDouble);
  // The lambda picks the overload: toJson names several functions, so the bare name could not be
  // passed to a template.
  w.setOptional("archetypeXp", mods.archetypeXp, [](const ArchetypeXp& x) { return toJson(x); });
  w.setOptional("energyRegen", mods.energyRegen, [](qint64 n) { return QJsonValue(n); });
  w.setOptional("bossPower", mods.bossPower, [](qint64 n) { return QJsonValue(n); });
  w.setOptional("statBonus", mods.statBonus, [](const StatMap& m) { return toJson(m); });
  w.setOptional("goldMult", mods.goldMult, Json::fromDouble);
  w.setOptional("chaosDecayBonus", mods.chaosDecayBonus, [](qint64 n) { return QJsonValue(n); });
  return w.object();
}

template <>
ItemMods fromJson<ItemMods>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  ItemMods mods;
  mods.xpMult = r.optNumber("xpMult");
  mods.archetypeXp = r.opt<ArchetypeXp>("archetypeXp");
  // Whole-number modifiers are read as counters, multipliers as plain numbers. A granted 0 differs
  // from an absent modifier when two ItemMods are compared.
  mods.energyRegen = Json::optCounter(r, "energyRegen");
  mods.bossPower = Json::optCounter(r, "bossPower");
  mods.statBonus = r.opt<StatMap>("statBonus");
  mods.goldMult = r.optNumber("goldMult");
  mods.chaosDecayBonus = Json::optCounter(r, "chaosDecayBonus");
  return mods;
}
