#pragma once
// The user's answer to an invitation, coded as its raw text. Reading a text
// takes exact, case-sensitive matches only.

#include "rules/core/enum_coding.h"

enum class InviteRSVP { accepted, declined, tentative };

template <>
struct EnumTable<InviteRSVP> {
  static constexpr EnumCase<InviteRSVP> cases[] = {{InviteRSVP::accepted, "accepted"},
                                                   {InviteRSVP::declined, "declined"},
                                                   {InviteRSVP::tentative, "tentative"}};
};
