#pragma once
// What the calendar banner of the living week and the month table shows
// beside its navigation: the three statistics pills and the calendar-set
// menu with its label. The two screens read it alike.

#include <QList>
#include <QString>
#include <optional>

#include "kingdom/week/kingdom_week_calendar_map_model.h"

namespace KingdomWeekCalendarBannerModel {

struct Stats {
  QString questCount;    // the scope's quests of the period, a plain number
  QString personalTime;  // whatever the scope
  QString professionalTime;
};
// While the grid's days are still being read, each figure is "…".
Stats stats(const KingdomWeekCalendarMapModel& model, KingdomWeekCalendarScope scope);

// The set named by the active identifier; absent when none or unknown.
std::optional<CalendarSet> activeSet(const QList<CalendarSet>& sets,
                                     const std::optional<QString>& activeSetID);

struct SetMenuItem {
  std::optional<QString> setID;  // absent for "all calendars"
  QString title;
  QString symbol;
  bool checked = false;
  bool operator==(const SetMenuItem&) const = default;
};
// "Tous les calendriers", then one item per set; a divider stands between
// them only when there are sets.
QList<SetMenuItem> setMenuItems(const QList<CalendarSet>& sets, const std::optional<QString>& activeSetID);

struct SetMenuLabel {
  QString emoji;
  QString name;
  bool operator==(const SetMenuLabel&) const = default;
};
// The active set's emoji and name, else 🌍 and "Tous".
SetMenuLabel setMenuLabel(const QList<CalendarSet>& sets, const std::optional<QString>& activeSetID);

}  // namespace KingdomWeekCalendarBannerModel
