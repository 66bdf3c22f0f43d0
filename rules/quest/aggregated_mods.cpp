/*
 * Converts the modifier totals to a JSON object and back under the same key names, so a key
 * renamed in one function must be renamed in the other.
 */
#include "rules/quest/aggregated_mods.h"

#include <QJsonObject>

#include "rules/core/json_counter.h"

QJsonValue toJson(const AggregatedMods& mods) {
  QJsonObject archetypes;
  // The hash is walked in no fixed order, but QJsonObject keeps its keys sorted, so equal totals
  // give equal objects.
  for (auto it = mods.archetypeXp.cbegin(); it != mods.archetypeXp.cend(); ++it) {
    archetypes.insert(it.key(), Json::fromDouble(it.value()));
  }
  Json::Writer w;
  w.setNumber("xpMult", mods.xpMult);
  w.set("archetypeXp", archetypes);
  w.set("energyRegen", mods.energyRegen);
  w.set("bossPower", mods.bossPower);
  w.set("statBonus", toJson(mods.statBonus));
  w.setNumber("goldMult", mods.goldMult);
  w.set("chaosDecayBonus", mods.chaosDecayBonus);
  return w.object();
}

template <>
AggregatedMods fromJson<AggregatedMods>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  AggregatedMods mods;
  mods.xpMult = r.number("xpMult");
  const QJsonObject archetypes = r.objectValue("archetypeXp");
  const QString archetypesPath = r.pathOf("archetypeXp");
  // Each factor is converted under its own child path, made of the table's path and the archetype
  // id.
  for (auto it = archetypes.constBegin(); it != archetypes.constEnd(); ++it) {
    mods.archetypeXp.insert(it.key(), Json::toDouble(it.value(), Json::childPath(archetypesPath, it.key())));
  }
  // The qint64 fields go through counter, the two multipliers through number.
  mods.energyRegen = Json::counter(r, "energyRegen");
  mods.bossPower = Json::counter(r, "bossPower");
  mods.statBonus = r.get<StatMap>("statBonus");
  mods.goldMult = r.number("goldMult");
  mods.chaosDecayBonus = Json::counter(r, "chaosDecayBonus");
  return mods;
}
