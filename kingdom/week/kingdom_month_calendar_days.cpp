/*
 * Sorts the days of the month grid into today, sealed and open, and builds the bastion from them.
 * The three predicates compare calendar dates in the given zone, and bastion applies them in order
 * to the model's days.
 */
#include "kingdom/week/kingdom_month_calendar_days.h"

namespace KingdomMonthCalendarDays {

namespace {

QDate localDate(const QDateTime& instant, const QTimeZone& zone) { return instant.toTimeZone(zone).date(); }

}  // namespace

bool inMonth(const KingdomWeekCalendarDaySummary& day, const QDateTime& monthStart, const QTimeZone& zone) {
  const QDate date = localDate(day.date, zone);
  const QDate month = localDate(monthStart, zone);
  // The year is compared too, so December 2024 is not taken for December 2025.
  return date.isValid() && date.year() == month.year() && date.month() == month.month();
}

bool isToday(const KingdomWeekCalendarDaySummary& day, const QDateTime& now, const QTimeZone& zone) {
  const QDate date = localDate(day.date, zone);
  // Two invalid dates compare equal, hence the validity check.
  return date.isValid() && date == localDate(now, zone);
}

bool isSealed(const KingdomWeekCalendarDaySummary& day, const QDateTime& monthStart, const QDateTime& now,
              const QTimeZone& zone) {
  if (day.personalQuests.isEmpty() && day.professionalQuests.isEmpty()) return false;
  if (!inMonth(day, monthStart, zone)) return false;
  const QDate today = localDate(now, zone);
  // Compared with the first instant of today in the zone, so a day begun at yesterday's midnight
  // passes.
  return today.isValid() && day.date < today.startOfDay(zone);
}

Bastion bastion(const KingdomWeekCalendarMapModel& model, const QDateTime& now) {
  Bastion bastion;
  for (const KingdomWeekCalendarDaySummary& day : model.days) {
    if (!inMonth(day, model.monthStart, model.zone)) continue;
    // Starts as an open brick of height 7, which future days and past days without quests keep.
    Brick brick{day.id, day.date};
    if (isToday(day, now, model.zone)) {
      brick.state = BrickState::today;
      brick.height = 20;
    } else if (isSealed(day, model.monthStart, now, model.zone)) {
      brick.state = BrickState::sealed;
      brick.height = 17;
      ++bastion.sealedCount;
    }
    bastion.bricks.append(brick);
  }
  bastion.countText = QStringLiteral("%1 / %2").arg(bastion.sealedCount).arg(bastion.bricks.size());
  return bastion;
}

}  // namespace KingdomMonthCalendarDays
