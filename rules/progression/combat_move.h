#pragma once
// The four moves of the dragon battle. A move's id is its raw value.

#include "rules/core/enum_coding.h"

enum class CombatMove { frappe, garde, ruse, dechainement };

template <>
struct EnumTable<CombatMove> {
  static constexpr EnumCase<CombatMove> cases[] = {{CombatMove::frappe, "frappe"},
                                                   {CombatMove::garde, "garde"},
                                                   {CombatMove::ruse, "ruse"},
                                                   {CombatMove::dechainement, "dechainement"}};
};
