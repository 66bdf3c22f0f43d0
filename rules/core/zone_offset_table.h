#pragma once
// A zone's offsets from UTC over a span of time, kept as the zone's
// transitions: a QTimeZone searches its rules again for every question, and
// a calendar listing asks hundreds of thousands of them. Outside the span
// the zone itself answers, so every answer is the zone's own.

#include <QDateTime>
#include <QTimeZone>
#include <vector>

class ZoneOffsetTable {
 public:
  ZoneOffsetTable() = default;
  // The zone's transitions from `from` to `to` (UTC milliseconds).
  ZoneOffsetTable(const QTimeZone& zone, qint64 fromMs, qint64 toMs);

  const QTimeZone& zone() const { return zone_; }
  bool covers(qint64 utcMs) const { return utcMs >= fromMs_ && utcMs <= toMs_; }
  // Seconds east of UTC at the instant, as QTimeZone::offsetFromUtc gives.
  int offsetAt(qint64 utcMs) const;
  int offsetAt(const QDateTime& instant) const { return offsetAt(instant.toMSecsSinceEpoch()); }

  // The zone's offset at a UTC instant, from tables of the zone's
  // transitions around the instants asked, kept by each thread: expanding a
  // year of events, or reading a typed time at every keystroke, asks the
  // same handful of zones and years again and again.
  static int near(const QTimeZone& zone, qint64 utcMs);

 private:
  QTimeZone zone_;
  qint64 fromMs_ = 0;
  qint64 toMs_ = -1;
  int initial_ = 0;                  // in force at `fromMs_`
  std::vector<qint64> transitions_;  // UTC milliseconds, ascending, after `fromMs_`
  std::vector<int> offsets_;         // from each transition on
};
