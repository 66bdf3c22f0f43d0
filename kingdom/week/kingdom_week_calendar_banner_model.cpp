/*
 * Turns a calendar grid and a list of calendar sets into plain values for display: three figures,
 * a checkable menu and a short label. The functions keep no state, so an answer depends on the
 * arguments alone. The label goes through the same lookup as the active set, while the menu
 * compares the identifiers itself.
 */
#include "kingdom/week/kingdom_week_calendar_banner_model.h"

#include "app/ui/localized.h"

namespace KingdomWeekCalendarBannerModel {

Stats stats(const KingdomWeekCalendarMapModel& model, KingdomWeekCalendarScope scope) {
  // Counted over days still to be read, the figures would read as an empty
  // period: they wait for the days.
  if (model.loading) return {QStringLiteral("…"), QStringLiteral("…"), QStringLiteral("…")};
  // Only the count follows the scope. With 3 personal and 2 professional quests, the personal
  // scope gives "3" but still shows both durations.
  return {QString::number(model.questCount(scope)),
          KingdomWeekCalendarMapModel::hourText(model.personalMinutes()),
          KingdomWeekCalendarMapModel::hourText(model.professionalMinutes())};
}

std::optional<CalendarSet> activeSet(const QList<CalendarSet>& sets,
                                     const std::optional<QString>& activeSetID) {
  if (!activeSetID) return std::nullopt;
  for (const CalendarSet& set : sets) {
    if (set.id == *activeSetID) return set;
  }
  return std::nullopt;
}

QList<SetMenuItem> setMenuItems(const QList<CalendarSet>& sets, const std::optional<QString>& activeSetID) {
  QList<SetMenuItem> items;
  // This entry is checked when no identifier is given, not when the identifier is unknown: a stale
  // one leaves the whole menu unchecked.
  items.append({std::nullopt, localized("Tous les calendriers"),
                activeSetID ? QStringLiteral("globe") : QStringLiteral("checkmark.circle.fill"),
                !activeSetID});
  for (const CalendarSet& set : sets) {
    const bool active = activeSetID == set.id;
    items.append({set.id, set.emoji + u' ' + set.name,
                  active ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), active});
  }
  return items;
}

SetMenuLabel setMenuLabel(const QList<CalendarSet>& sets, const std::optional<QString>& activeSetID) {
  if (const std::optional<CalendarSet> set = activeSet(sets, activeSetID)) return {set->emoji, set->name};
  return {QStringLiteral("🌍"), localized("Tous")};
}

}  // namespace KingdomWeekCalendarBannerModel
