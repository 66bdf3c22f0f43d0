/*
 * Holds a reminder's id, not a copy, so what is shown comes from the group handed in at each
 * lookup. The first show fixes the zone's id that later updates are compared with.
 */
#include "kingdom/reminders/reminder_scope_selection.h"

#include <algorithm>

int ReminderScopeSelection::listHeight(qsizetype count) {
  // Clamped before narrowing to int, so a huge count cannot overflow: 40 gives n = 5, hence 380 +
  // 28 = 408.
  const int n = int(std::min<qsizetype>(count, kVisibleRows));
  return n <= 0 ? 0 : n * kRowHeight + (n - 1) * kRowSpacing;
}

void ReminderScopeSelection::show(const ReminderMapGroup& group) {
  groupID_ = group.id();
  selectFirst(group);
}

void ReminderScopeSelection::update(const ReminderMapGroup& group) {
  if (group.id() != groupID_) {
    show(group);
    return;
  }
  // Also catches an id taken by select, which checks nothing, when the group lacks it.
  if (!selectedReminder(group)) selectFirst(group);
}

std::optional<SideQuest> ReminderScopeSelection::selectedReminder(const ReminderMapGroup& group) const {
  if (!selectedID_) return std::nullopt;
  for (const SideQuest& reminder : group.reminders)
    if (reminder.id == *selectedID_) return reminder;
  return std::nullopt;
}

void ReminderScopeSelection::selectFirst(const ReminderMapGroup& group) {
  if (group.reminders.isEmpty())
    selectedID_.reset();
  else
    selectedID_ = group.reminders.first().id;
}
