#pragma once
// The few hours of a day the forge shows around the event being forged, and
// which of the day's events fall in them. The window follows the new event
// alone (the existing events never widen it): one hour of context before,
// the end rounded up plus one hour after, at least four hours, within the day.

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <optional>

#include "rules/quest/day_event.h"

namespace ForgeDayWindow {

struct Hours {
  int startHour = 0;
  int endHour = 4;
  bool operator==(const Hours&) const = default;
};

// A duration under 15 minutes still takes a quarter of an hour.
inline constexpr qint64 minimumMinutes = 15;
qint64 effectiveMinutes(qint64 durationMin);
// The start plus the effective duration, in elapsed time.
QDateTime ghostEnd(const QDateTime& ghostStart, qint64 durationMin);

// The hours shown, in 0…24, read in `zone`. A ghost ending after midnight
// keeps the four hours after its start's context hour.
Hours window(const QDateTime& ghostStart, qint64 durationMin, const QTimeZone& zone);

// The window's bounds on the ghost's day; none when the zone cannot form
// that day's start.
std::optional<std::pair<QDateTime, QDateTime>> bounds(const QDateTime& ghostStart, Hours hours,
                                                      const QTimeZone& zone);

// The events that overlap the window strictly (one ending exactly at its
// first hour is left out), in the given order; none when the bounds cannot
// be formed.
QList<DayEvent> visibleEvents(const QList<DayEvent>& events, const QDateTime& ghostStart, Hours hours,
                              const QTimeZone& zone);

}  // namespace ForgeDayWindow
