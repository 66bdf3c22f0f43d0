/*
 * Starts from a copy of the first map and adds the second's entries into it, changing neither
 * argument.
 */
#include "rules/quest/stat_delta.h"

#include "rules/core/saturating.h"

namespace StatDelta {

StatMap merged(const StatMap& a, const StatMap& b) {
  StatMap sum = a;
  for (auto it = b.cbegin(); it != b.cend(); ++it) {
    sum[it.key()] = Numeric::saturatingAdd(sum.value(it.key(), 0), it.value());
  }
  return sum;
}

}  // namespace StatDelta
