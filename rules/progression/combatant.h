#pragma once
// One side of the dragon battle. Only `hp` changes during a battle.

#include <QJsonValue>
#include <QString>

#include "rules/core/json.h"

struct Combatant {
  QString name;
  QString emoji;
  qint64 maxHp = 0;
  qint64 hp = 0;
  qint64 attack = 0;
  qint64 defense = 0;

  // hp / maxHp; 0 when maxHp is below 1.
  double hpFraction() const;
  bool operator==(const Combatant&) const = default;
};

QJsonValue toJson(const Combatant& combatant);
template <>
Combatant fromJson<Combatant>(const QJsonValue& value, const QString& path);
