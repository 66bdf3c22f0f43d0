#pragma once
// Geometry of a radial day clock: where instants and time segments fall on a
// dial that covers the configured hours of one day, as fractions from 0 to 1.

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <optional>
#include <utility>

struct RadialConfig {
  // Hours of the day at which the dial begins and ends. They roll over like
  // any calendar hour: 24 is the midnight that ends the day.
  int dayStartHour = 0;
  int dayEndHour = 24;
  bool operator==(const RadialConfig&) const = default;
};

struct RadialArc {
  double startFrac = 0;
  double endFrac = 0;
  bool operator==(const RadialArc&) const = default;
};

namespace RadialDay {

// The instant's place on the dial of `day` (any instant of that day in zone).
// Outside the dial, or when the dial's end is not after its start: nothing.
std::optional<double> fraction(const QDateTime& instant, const QDateTime& day, const RadialConfig& config,
                               const QTimeZone& zone);

// Each segment clipped to the dial, empty ones dropped, sorted by start
// (stable); overlapping arcs are kept apart.
QList<RadialArc> arcs(const QList<std::pair<QDateTime, QDateTime>>& segments, const QDateTime& day,
                      const RadialConfig& config, const QTimeZone& zone);

}  // namespace RadialDay
