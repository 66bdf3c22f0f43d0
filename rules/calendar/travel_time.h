#pragma once
// The quest card's driving line: how long the drive takes and when to leave
// to arrive at the quest's start ("🚗 ~23 min · partez à 08h37").

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace TravelTime {

// The drive in whole minutes, rounded to the nearest (halves away from
// zero), never under 1. Absent for a duration that is negative, not finite
// or beyond a year.
std::optional<qint64> shownMinutes(double seconds);
// The start minus the exact duration (to the millisecond), not the rounded
// minutes.
QDateTime departure(const QDateTime& start, double seconds);
// The line, with the departure's hour and minute on the zone's wall clock
// ("08h37", whatever the locale and whatever the day). Absent when the
// duration is.
std::optional<QString> label(const QDateTime& start, double seconds, const QTimeZone& zone);

}  // namespace TravelTime
