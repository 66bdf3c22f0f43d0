#pragma once
// How full one day is: busy minutes of the working window, the longest run of
// back-to-back meetings, the free gaps, a tier, a verdict and some advice.

#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/core/instant.h"
#include "rules/quest/day_event.h"

struct DayLoadConfig {
  qint64 dayStartHour = 0;      // hours after the start of the day
  qint64 dayEndHour = 0;        // hours after the start of the day
  qint64 backToBackGapMin = 0;  // stretches this close belong to one chain
  double busyThreshold = 0;     // load ratio from which the day is full
  double siegeThreshold = 0;    // load ratio from which the day is a siege
  qint64 minRepitMinutes = 0;   // the shortest gap that is a real respite

  bool operator==(const DayLoadConfig&) const = default;
};

enum class LoadTier { patrouille, remplie, siege };

template <>
struct EnumTable<LoadTier> {
  static constexpr EnumCase<LoadTier> cases[] = {
      {LoadTier::patrouille, "patrouille"}, {LoadTier::remplie, "remplie"}, {LoadTier::siege, "siege"}};
};

struct DayLoad {
  qint64 busyMinutes = 0;
  qint64 windowMinutes = 0;
  double loadRatio = 0;
  LoadTier tier = LoadTier::patrouille;
  qint64 longestChainMinutes = 0;
  qint64 largestGapMinutes = 0;
  qint64 gapCount = 0;  // free gaps of at least one minute
  QString verdict;
  std::optional<QString> advice;

  bool operator==(const DayLoad&) const = default;
};

namespace DayLoadEngine {

// The window runs from the start of the day of `day` in `zone` plus
// dayStartHour hours to plus dayEndHour hours (elapsed hours: on a day the
// clocks change the wall-clock times shift). A window that does not open
// before it closes, or lies more than a million hours away, gives the empty
// patrol result. All-day events do not count. `now` plays no part.
DayLoad compute(const QList<DayEvent>& events, Instant day, Instant now, std::optional<double> sleepHours,
                const DayLoadConfig& config, const QTimeZone& zone);

}  // namespace DayLoadEngine
