/*
 * Picks a calendar by falling through the candidates in order; a hint or source missing from the
 * available list is passed over, never returned.
 */
#include "rules/calendar/calendar_pick.h"

namespace CalendarPick {

std::optional<QString> prefill(const std::optional<QString>& hintMatchID,
                               const std::optional<QString>& sourceID, const QStringList& available) {
  if (hintMatchID && available.contains(*hintMatchID)) return hintMatchID;
  if (sourceID && available.contains(*sourceID)) return sourceID;
  if (!available.isEmpty()) return available.first();
  return std::nullopt;
}

}  // namespace CalendarPick
