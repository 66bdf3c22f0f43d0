#pragma once
// The fight against the day's boss quest, as a day recap keeps it.

#include <QJsonValue>

#include "rules/core/enum_coding.h"
#include "rules/quest/quest.h"

enum class BossResult { victoire, rude };

template <>
struct EnumTable<BossResult> {
  static constexpr EnumCase<BossResult> cases[] = {{BossResult::victoire, "victoire"},
                                                   {BossResult::rude, "rude"}};
};

struct BossFight {
  BossResult result = BossResult::rude;  // victoire exactly when power >= threshold
  double power = 0;                      // whole numbers kept as doubles
  double threshold = 0;
  Threat threat;

  bool operator==(const BossFight&) const = default;
};

QJsonValue toJson(const BossFight& fight);
template <>
BossFight fromJson<BossFight>(const QJsonValue& value, const QString& path);
