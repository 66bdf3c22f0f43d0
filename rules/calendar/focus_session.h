#pragma once
// The time window of a timed focus period; the same end rule derives an
// event's end from a duration in minutes.

#include <QDateTime>
#include <utility>

namespace FocusSession {

// (start, start + max(durationMin, 1) minutes): a duration below one minute counts as one.
std::pair<QDateTime, QDateTime> focusWindow(const QDateTime& start, int durationMin);

}  // namespace FocusSession
