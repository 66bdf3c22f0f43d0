#pragma once
// Arithmetic of the secondary time zones shown beside the week grid: hour
// labels, scrubber clocks and the band where everybody's working hours
// overlap. The calendar is always Gregorian; the day and every zone come in
// as arguments.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace TimeTravel {

struct WorkHours {
  int start = 9;  // hour of day; the settings keep 0 <= start < end <= 24
  int end = 18;
  bool operator==(const WorkHours&) const = default;
};

// A closed range of hours of the primary zone's local day (13.5 = 13:30).
struct HourRange {
  double lower = 0;
  double upper = 0;
  bool operator==(const HourRange&) const = default;
};

// "H:MM" of the minutes after midnight, wrapped into one day (-1 -> "23:59").
QString clockLabel(int localMinutes);

// The secondary clock at the primary zone's wall-clock hour `localHour` of the
// day (`on`: any instant of it). Below 0 counts as 0; 24 and above is the end
// of the day (23:00 plus one hour), so labels follow the primary wall clock on
// a daylight-saving change day too.
QString secondaryHourLabel(int localHour, const QDateTime& on, const QTimeZone& primary,
                           const QTimeZone& secondary);

// The secondary clock `localMinutes` of elapsed time after the primary
// midnight of the day. On a change day this can differ from the hour label
// of the same clock time by the skipped or repeated hour.
QString secondaryClockLabel(int localMinutes, const QDateTime& on, const QTimeZone& primary,
                            const QTimeZone& secondary);

// Hours of the primary day during which the primary zone and every secondary
// zone are within working hours, sorted, never overlapping or touching. Each
// zone's offset is taken at noon of that day, so a week across a change uses
// each day's own offsets. Empty unless work.start < work.end.
QList<HourRange> workHoursOverlapLocalMulti(const QDateTime& day, const QTimeZone& primary,
                                            const QList<QTimeZone>& secondaries, const WorkHours& work);

// The same for exactly one secondary zone, clamped to 0...24.
QList<HourRange> workHoursOverlapLocal(const QDateTime& day, const QTimeZone& primary,
                                       const QTimeZone& secondary, const WorkHours& work);

}  // namespace TimeTravel
