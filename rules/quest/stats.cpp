/*
 * Gives the stats access by key and converts the small quest records to and from JSON. Writing and
 * reading Stats both walk the one ordered key list and reach the fields through the subscript, so
 * a new stat needs a place in the list and a case in the switch. The decoders hand on the path of
 * the value they read, which lets an error name the member at fault.
 */
#include "rules/quest/stats.h"

#include "rules/core/json_counter.h"

qint64& Stats::operator[](StatKey key) {
  switch (key) {
    case StatKey::love:
      return love;
    case StatKey::energy:
      return energy;
    case StatKey::wisdom:
      return wisdom;
    case StatKey::strength:
      return strength;
    case StatKey::chaos:
      // Chaos leaves the switch for the final return, so the function returns a field on every
      // path without a default label.
      break;
  }
  return chaos;
}

// The cast lets the const form reuse the switch above; the reference is only read, and the caller
// gets a copy of the number.
qint64 Stats::operator[](StatKey key) const { return const_cast<Stats&>(*this)[key]; }

const QList<StatKey>& StatsCore::order() {
  static const QList<StatKey> keys = {StatKey::love, StatKey::energy, StatKey::wisdom, StatKey::strength,
                                      StatKey::chaos};
  return keys;
}

QJsonValue toJson(const Stats& stats) {
  Json::Writer w;
  for (StatKey key : StatsCore::order()) w.set(toString(key), stats[key]);
  return w.object();
}

template <>
Stats fromJson<Stats>(const QJsonValue& value, const QString& path) {
  Json::Reader r(value, path);
  Stats stats;
  for (StatKey key : StatsCore::order()) stats[key] = Json::counter(r, toString(key));
  return stats;
}

QJsonValue toJson(const StatMap& map) {
  Json::Writer w;
  for (auto it = map.cbegin(); it != map.cend(); ++it) w.set(toString(it.key()), it.value());
  return w.object();
}

template <>
StatMap fromJson<StatMap>(const QJsonValue& value, const QString& path) {
  const QJsonObject object = Json::toObject(value, path);
  StatMap map;
  // Only the members present are inserted: {"wisdom":6} gives a map of one entry, not five with
  // four zeros.
  for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
    const QString memberPath = Json::childPath(path, it.key());
    const auto key = fromString<StatKey>(it.key());
    if (!key) {
      throw DecodingError(
          memberPath, QStringLiteral("Cannot initialize StatKey from invalid String value %1").arg(it.key()));
    }
    map.insert(*key, Json::toCounter(it.value(), memberPath));
  }
  return map;
}

QJsonValue toJson(const RealQuest& quest) {
  return Json::Writer().set("title", quest.title).set("reward", quest.reward).object();
}

template <>
RealQuest fromJson<RealQuest>(const QJsonValue& value, const QString& path) {
  Json::Reader r(value, path);
  // Braced initialisation runs left to right, so the title is read before the reward.
  return RealQuest{r.string("title"), Json::counter(r, "reward")};
}

QJsonValue toJson(const ArchetypeXp& xp) {
  return Json::Writer().set("archetype", xp.archetype).setNumber("mult", xp.mult).object();
}

template <>
ArchetypeXp fromJson<ArchetypeXp>(const QJsonValue& value, const QString& path) {
  Json::Reader r(value, path);
  return ArchetypeXp{r.string("archetype"), r.number("mult")};
}
