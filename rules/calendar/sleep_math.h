#pragma once
// Hours covered by possibly overlapping sleep intervals.

#include <QDateTime>
#include <QList>
#include <utility>

namespace SleepMath {

// Overlapping and touching intervals count once; an interval whose end is
// not after its start counts nothing.
double unionHours(const QList<std::pair<QDateTime, QDateTime>>& intervals);

}  // namespace SleepMath
