#pragma once
// Number semantics of the rules.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace Numeric {

// Nearest integer, halves away from zero (std::llround). Non-finite or out of
// range values give nullopt.
std::optional<qint64> roundHalfAway(double value);
// Same, for values known to be finite and in range (asserts in debug builds; 0 otherwise).
qint64 roundedInt(double value);

// Floor division: floorDiv(-1, 40) == -1. divisor must not be 0.
qint64 floorDiv(qint64 value, qint64 divisor);
// Euclidean-style modulo with the sign of the divisor: floorMod(-1, 7) == 6.
qint64 floorMod(qint64 value, qint64 divisor);

// Overflow-checked arithmetic: nullopt where Swift would trap.
std::optional<qint64> checkedAdd(qint64 a, qint64 b);
std::optional<qint64> checkedSub(qint64 a, qint64 b);
std::optional<qint64> checkedMul(qint64 a, qint64 b);

// Swift's description of a Double: the shortest digits that read back to the
// same double, in decimal form from 1e-4 up to 2^53 with ".0" on whole numbers
// ("1700000000.0", "48.0", "0.0001", "-0.0"), in exponent form outside
// ("1e-05", "1.5e+16"); "inf", "-inf", "nan". Use it where a rule writes a
// double as text.
QString swiftDescription(double value);
// The same text appended to `text`, with no text of its own made: for keys
// built by the thousand.
QString& appendSwiftDescription(QString& text, double value);
// The same text without the ".0" of whole numbers ("48", "1700000000",
// "0.1", "1e-05").
QString shortestText(double value);

// A C "%.Nf" without a locale: exactly `places` decimals (0 to 60) after a
// full stop, none and no stop for 0, rounded from the double's exact binary
// value with ties to even, as C's formatting does (1.25 gives "1.2", 2.25
// "2.2"; Qt's own formatting would give "1.3" and "2.3").
QString fixedText(double value, int places);
// fixedText as the user reads it: the decimal mark of the current language
// ("3,3" in French, "3.3" in English).
QString shownDecimal(double value, int places);

}  // namespace Numeric
