#pragma once
// The three types of attacking moves; each dragon form is weak to one and
// resists another.

#include "rules/core/enum_coding.h"

enum class CombatType { force, sagesse, chaos };

template <>
struct EnumTable<CombatType> {
  static constexpr EnumCase<CombatType> cases[] = {
      {CombatType::force, "force"}, {CombatType::sagesse, "sagesse"}, {CombatType::chaos, "chaos"}};
};
