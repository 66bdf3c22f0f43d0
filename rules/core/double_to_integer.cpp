/*
 * Rounds in one of three ways, then limits the result to 64 bits.
 */
#include "rules/core/double_to_integer.h"

#include <cmath>
#include <limits>

namespace Numeric {
namespace {

// 2^63 is exact as a double but one above the largest qint64, hence >= at the top and < at the
// bottom; casting an out-of-range double is undefined.
constexpr double kTwoTo63 = 9223372036854775808.0;

qint64 clamped(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= kTwoTo63) return std::numeric_limits<qint64>::max();
  if (whole < -kTwoTo63) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(whole);
}

}  // namespace

qint64 truncatedInt(double value) { return clamped(std::trunc(value)); }

qint64 flooredInt(double value) { return clamped(std::floor(value)); }

qint64 nearestInt(double value) { return clamped(std::round(value)); }

}  // namespace Numeric
