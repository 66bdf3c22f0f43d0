#pragma once
// The almanac: a strip of the last days, one cell per day, each with a level
// set by the XP of the day's archived recap.

#include <QList>
#include <QString>

#include "rules/quest/day_recap.h"

struct AlmanachConfig {
  qint64 days = 0;        // cells, today included
  QList<qint64> xpBands;  // ascending; reaching the k-th band gives at least level k

  bool operator==(const AlmanachConfig&) const = default;
};

struct AlmanachCell {
  QString dateISO;  // "yyyy-MM-dd"
  qint64 level = 0;
  bool hasRecap = false;
  bool isToday = false;

  // Today, still without a recap.
  bool isPendingToday() const { return isToday && !hasRecap; }
  bool operator==(const AlmanachCell&) const = default;
};

namespace Almanach {

// The index of the first band above xp, else the number of bands. Bands are
// read as they stand, ascending or not.
qint64 level(qint64 xp, const QList<qint64>& bands);
// Oldest day first, today last. Days are counted on the Gregorian calendar,
// so the time zone plays no part. A later recap of the same day wins; recaps
// outside the window are ignored. Empty for a non-positive day count or a
// todayISO that is not a "yyyy-MM-dd" date.
QList<AlmanachCell> grid(const QList<DayRecap>& recaps, const QString& todayISO,
                         const AlmanachConfig& config);
// Cells with a recap and a level of at least 1.
qint64 epicDays(const QList<AlmanachCell>& cells);

}  // namespace Almanach
