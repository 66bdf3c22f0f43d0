#pragma once
// Which reminder the scope panel shows in detail. Shown: the first of the
// zone. Another zone: its first, never the old selection. A new list of the
// same zone: the same reminder wherever it moved, else the first. Whenever
// the zone holds a reminder, one is selected.

#include <QString>
#include <optional>

#include "kingdom/reminders/reminder_map_kind.h"

class ReminderScopeSelection {
 public:
  static constexpr int kRowHeight = 76;
  static constexpr int kRowSpacing = 7;
  static constexpr int kVisibleRows = 5;

  // n × 76 + (n − 1) × 7 for n = min(count, 5); 0 for none.
  static int listHeight(qsizetype count);
  static bool showsScrollIndicator(qsizetype count) { return count > kVisibleRows; }

  void show(const ReminderMapGroup& group);
  // The panel was handed `group` in place of what it showed.
  void update(const ReminderMapGroup& group);
  void select(const QString& id) { selectedID_ = id; }

  const std::optional<QString>& selectedID() const { return selectedID_; }
  // Looked up afresh, so the details follow the reminder's new content.
  std::optional<SideQuest> selectedReminder(const ReminderMapGroup& group) const;

 private:
  void selectFirst(const ReminderMapGroup& group);

  QString groupID_;
  std::optional<QString> selectedID_;
};
