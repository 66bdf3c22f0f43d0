/*
 * Parses a signed decimal by stripping one sign, then folding in the digits with overflow checks,
 * and gives nullopt on the first thing that does not fit.
 */
#include "rules/core/integer_text.h"

#include <limits>

namespace IntegerText {

std::optional<qint64> parse(QStringView text) {
  bool negative = false;
  if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
    negative = text.front() == u'-';
    text = text.mid(1);
  }
  if (text.isEmpty()) return std::nullopt;
  // Accumulated as a negative number so that the minimum fits.
  qint64 value = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    if (__builtin_mul_overflow(value, qint64(10), &value) ||
        __builtin_sub_overflow(value, qint64(c.unicode() - u'0'), &value)) {
      return std::nullopt;
    }
  }
  if (negative) return value;
  // "9223372036854775808" accumulates to the minimum, which has no positive counterpart to negate
  // to.
  if (value == std::numeric_limits<qint64>::min()) return std::nullopt;
  return -value;
}

}  // namespace IntegerText
