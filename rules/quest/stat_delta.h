#pragma once
// Stat deltas add up key by key, a missing stat counting as 0. A stat that
// sums to 0 stays in the map: callers that compare outcomes see it.

#include "rules/quest/stats.h"

namespace StatDelta {

// a, with each entry of b added (saturating at the 64-bit limits).
StatMap merged(const StatMap& a, const StatMap& b);

}  // namespace StatDelta
