#pragma once
// A persona answers a quest's choice on the player's behalf, at random, with
// weights that depend on the persona, the character's energy and two
// family archetypes.

#include <QString>
#include <functional>

#include "rules/core/enum_coding.h"
#include "rules/quest/quest.h"
#include "rules/quest/tovik.h"

namespace Persona {

enum class Kind { brave, balanced, caring };

// The id of the chosen option; "" when the quest offers none, and then `rng`
// is not called. Otherwise `rng` is called exactly once (a non-finite draw
// counts as 0).
QString chooseOption(const Quest& quest, const Tovik& tovik, Kind persona,
                     const std::function<double()>& rng);

}  // namespace Persona

template <>
struct EnumTable<Persona::Kind> {
  static constexpr EnumCase<Persona::Kind> cases[] = {{Persona::Kind::brave, "brave"},
                                                      {Persona::Kind::balanced, "balanced"},
                                                      {Persona::Kind::caring, "caring"}};
};
