#include "rules/core/numeric.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "rules/core/loc.h"

namespace Numeric {
namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;
// Above 2^53 whole numbers stop being exact, and the description switches to
// the exponent form there.
constexpr double kTwoTo53 = 9007199254740992.0;

enum class Layout { shortest, swift };

constexpr size_t kDescriptionSize = 64;

// Writes the description into buffer (64 bytes are always enough) and
// answers its length.
size_t describeInto(char* buffer, double value, Layout layout) {
  const auto copied = [buffer](const char* text) {
    const size_t length = std::strlen(text);
    std::memcpy(buffer, text, length);
    return length;
  };
  if (std::isnan(value)) return copied("nan");
  if (std::isinf(value)) return copied(value < 0 ? "-inf" : "inf");
  // The decimal form from 1e-4 up to 2^53 (and zero), the exponent form
  // ("1e-05", "1.5e+16") outside; either way with the shortest digits that
  // read back to the same double.
  const double magnitude = std::fabs(value);
  const bool exponent = magnitude != 0 && (magnitude > kTwoTo53 || magnitude < 1e-4);
  const auto result = std::to_chars(buffer, buffer + kDescriptionSize - 2, value,
                                    exponent ? std::chars_format::scientific : std::chars_format::fixed);
  size_t length = size_t(result.ptr - buffer);
  if (!exponent && layout == Layout::swift && std::memchr(buffer, '.', length) == nullptr) {
    buffer[length++] = '.';
    buffer[length++] = '0';
  }
  return length;
}

QString describe(double value, Layout layout) {
  char buffer[kDescriptionSize];
  return QString::fromLatin1(buffer, qsizetype(describeInto(buffer, value, layout)));
}

}  // namespace

std::optional<qint64> roundHalfAway(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::round(value);
  if (rounded >= kTwoTo63 || rounded < -kTwoTo63) return std::nullopt;
  return static_cast<qint64>(rounded);
}

qint64 roundedInt(double value) {
  const auto rounded = roundHalfAway(value);
  Q_ASSERT(rounded.has_value());
  return rounded.value_or(0);
}

qint64 floorDiv(qint64 value, qint64 divisor) {
  Q_ASSERT(divisor != 0);
  if (divisor == 0) return 0;
  if (divisor == -1) {
    // The one quotient that does not fit saturates instead of trapping.
    return value == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -value;
  }
  qint64 q = value / divisor;
  if (value % divisor != 0 && ((value < 0) != (divisor < 0))) --q;
  return q;
}

qint64 floorMod(qint64 value, qint64 divisor) {
  Q_ASSERT(divisor != 0);
  if (divisor == 0 || divisor == -1) return 0;
  qint64 r = value % divisor;
  if (r != 0 && ((r < 0) != (divisor < 0))) r += divisor;
  return r;
}

std::optional<qint64> checkedAdd(qint64 a, qint64 b) {
  qint64 out;
  if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
  return out;
}

std::optional<qint64> checkedSub(qint64 a, qint64 b) {
  qint64 out;
  if (__builtin_sub_overflow(a, b, &out)) return std::nullopt;
  return out;
}

std::optional<qint64> checkedMul(qint64 a, qint64 b) {
  qint64 out;
  if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
  return out;
}

QString shortestText(double value) { return describe(value, Layout::shortest); }

QString swiftDescription(double value) { return describe(value, Layout::swift); }

QString& appendSwiftDescription(QString& text, double value) {
  char buffer[kDescriptionSize];
  return text.append(QLatin1String(buffer, qsizetype(describeInto(buffer, value, Layout::swift))));
}

QString fixedText(double value, int places) {
  if (std::isnan(value)) return QStringLiteral("nan");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
  // 309 integer digits at most, a sign, a stop and 60 decimals.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, qBound(0, places, 60));
  if (result.ec != std::errc()) return shortestText(value);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString shownDecimal(double value, int places) {
  return fixedText(value, places).replace(u'.', Loc::string("number.decimalMark", ","));
}

}  // namespace Numeric
