#pragma once
// The appointment in progress and the next one, with the minutes left in the
// one and the minutes until the other. All-day events never count.

#include <QList>
#include <optional>

#include "rules/core/instant.h"
#include "rules/quest/day_event.h"

struct UpNext {
  std::optional<DayEvent> current;  // started at or before now, ends after now
  std::optional<DayEvent> next;     // starts after now
  std::optional<qint64> minutesUntilNext;
  std::optional<qint64> minutesRemaining;

  // Compares the events by id only, and the minutes.
  friend bool operator==(const UpNext& a, const UpNext& b);
};

namespace NextQuest {

// Minutes are rounded up: 30 seconds left is 1 minute. Ties keep the first event in input order.
UpNext upNext(const QList<DayEvent>& events, Instant now);

}  // namespace NextQuest
