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

// Shortest text that reads back to the same double ("1e-05", "48", "0.1").
// Whole numbers get no ".0" here; see swiftDescription.
QString shortestText(double value);
// Swift's description of a Double: shortest round-trip, whole numbers with ".0"
// ("1700000000.0", "48.0", "1e-05", "inf", "nan").
QString swiftDescription(double value);

}  // namespace Numeric
