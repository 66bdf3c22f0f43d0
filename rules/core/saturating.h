#pragma once
// Counters from files or many sources that would overflow 64 bits stop at the
// limit on the overflowing side, where Swift would have trapped.

#include <QtGlobal>
#include <limits>

#include "rules/core/numeric.h"

namespace Numeric {

inline qint64 saturatingAdd(qint64 a, qint64 b) {
  if (const auto sum = checkedAdd(a, b)) return *sum;
  return a < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

inline qint64 saturatingSub(qint64 a, qint64 b) {
  if (const auto difference = checkedSub(a, b)) return *difference;
  return b > 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

inline qint64 saturatingMul(qint64 a, qint64 b) {
  if (const auto product = checkedMul(a, b)) return *product;
  return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

}  // namespace Numeric
