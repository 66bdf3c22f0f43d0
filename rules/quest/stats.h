#pragma once
// The small values every larger record is made of: the character's five
// stats, the three equipment slots, the task an answer proposes for the next
// day and the XP factor an item grants to one archetype.

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"

enum class StatKey { love, energy, wisdom, strength, chaos };

template <>
struct EnumTable<StatKey> {
  static constexpr EnumCase<StatKey> cases[] = {{StatKey::love, "love"},
                                                {StatKey::energy, "energy"},
                                                {StatKey::wisdom, "wisdom"},
                                                {StatKey::strength, "strength"},
                                                {StatKey::chaos, "chaos"}};
};

enum class Slot { tete, main, talisman };

template <>
struct EnumTable<Slot> {
  static constexpr EnumCase<Slot> cases[] = {
      {Slot::tete, "tete"}, {Slot::main, "main"}, {Slot::talisman, "talisman"}};
};

// Stat deltas and bonuses: a stat that is not in the map does not change.
using StatMap = QMap<StatKey, qint64>;

struct Stats {
  qint64 love = 0;
  qint64 energy = 0;
  qint64 wisdom = 0;
  qint64 strength = 0;
  qint64 chaos = 0;

  qint64& operator[](StatKey key);
  qint64 operator[](StatKey key) const;
  bool operator==(const Stats&) const = default;
};

namespace StatsCore {
// The fixed order in which the rules walk the stats.
const QList<StatKey>& order();
}  // namespace StatsCore

struct RealQuest {
  QString title;
  qint64 reward = 0;
  bool operator==(const RealQuest&) const = default;
};

struct ArchetypeXp {
  QString archetype;
  double mult = 1.0;
  bool operator==(const ArchetypeXp&) const = default;
};

QJsonValue toJson(const Stats& stats);
template <>
Stats fromJson<Stats>(const QJsonValue& value, const QString& path);

// A JSON object keyed by the stats' raw values; any other member name fails.
QJsonValue toJson(const StatMap& map);
template <>
StatMap fromJson<StatMap>(const QJsonValue& value, const QString& path);

QJsonValue toJson(const RealQuest& quest);
template <>
RealQuest fromJson<RealQuest>(const QJsonValue& value, const QString& path);

QJsonValue toJson(const ArchetypeXp& xp);
template <>
ArchetypeXp fromJson<ArchetypeXp>(const QJsonValue& value, const QString& path);
