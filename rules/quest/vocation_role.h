#pragma once
// The four vocations (character classes). Coded in JSON as the raw value.

#include "rules/core/enum_coding.h"

enum class VocationRole { gardien, erudit, bourrin, funambule };

template <>
struct EnumTable<VocationRole> {
  static constexpr EnumCase<VocationRole> cases[] = {{VocationRole::gardien, "gardien"},
                                                     {VocationRole::erudit, "erudit"},
                                                     {VocationRole::bourrin, "bourrin"},
                                                     {VocationRole::funambule, "funambule"}};
};
