#pragma once
// Doubles turned into whole numbers where a rule multiplies counters by
// factors (gold, XP, damage). Where Swift would trap on a value outside the
// 64-bit range or on NaN, the rules stop at the nearest limit and read NaN as 0.

#include <QtGlobal>

namespace Numeric {

// Toward zero: -2.7 gives -2.
qint64 truncatedInt(double value);
// Toward minus infinity: -2.1 gives -3.
qint64 flooredInt(double value);
// To the nearest, halves away from zero: -2.5 gives -3.
qint64 nearestInt(double value);

}  // namespace Numeric
