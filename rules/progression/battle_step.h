#pragma once
// One line of the battle log, with both sides' hit points after it.

#include <QJsonValue>
#include <QString>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"

struct BattleStep {
  enum class Actor { tovik, foe, system };  // system: narration

  Actor actor = Actor::system;
  QString message;
  qint64 tovikHp = 0;
  qint64 foeHp = 0;
  bool telegraph = false;  // only the dragon's warning
  qint64 id = 0;           // sequence number within the battle

  bool operator==(const BattleStep&) const = default;
};

template <>
struct EnumTable<BattleStep::Actor> {
  using A = BattleStep::Actor;
  static constexpr EnumCase<A> cases[] = {{A::tovik, "tovik"}, {A::foe, "foe"}, {A::system, "system"}};
};

QJsonValue toJson(const BattleStep& step);
template <>
BattleStep fromJson<BattleStep>(const QJsonValue& value, const QString& path);
