#pragma once
// The total of every modifier the character enjoys at one moment. Every field
// is present; a default-built value is the neutral total (nothing granted).

#include <QHash>
#include <QJsonValue>
#include <QString>

#include "rules/quest/stats.h"

struct AggregatedMods {
  double xpMult = 1.0;
  QHash<QString, double> archetypeXp;  // an archetype missing here has the factor 1.0
  qint64 energyRegen = 0;
  qint64 bossPower = 0;
  StatMap statBonus;  // a stat missing here has 0
  double goldMult = 1.0;
  qint64 chaosDecayBonus = 0;

  bool operator==(const AggregatedMods&) const = default;
};

QJsonValue toJson(const AggregatedMods& mods);
template <>
AggregatedMods fromJson<AggregatedMods>(const QJsonValue& value, const QString& path);
