/*
 * Derives the end in elapsed seconds, multiplying in 64 bits so that a long duration cannot
 * overflow an int.
 */
#include "rules/calendar/focus_session.h"

#include <algorithm>

namespace FocusSession {

std::pair<QDateTime, QDateTime> focusWindow(const QDateTime& start, int durationMin) {
  return {start, start.addSecs(qint64(std::max(durationMin, 1)) * 60)};
}

}  // namespace FocusSession
