#pragma once
// What the month table knows of each day of its grid: whether it lies in the
// displayed month, whether it is today, and whether it is sealed (lived with
// at least one quest); and the bastion at the table's foot, one brick per day
// of the month, that counts the sealed days.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include "kingdom/week/kingdom_week_calendar_map_model.h"

namespace KingdomMonthCalendarDays {

bool inMonth(const KingdomWeekCalendarDaySummary& day, const QDateTime& monthStart, const QTimeZone& zone);
bool isToday(const KingdomWeekCalendarDaySummary& day, const QDateTime& now, const QTimeZone& zone);
// A day of the displayed month, with a quest of either kind whatever the scope
// shown, that ended before today began: today is never sealed, nor a day of a
// neighbouring month.
bool isSealed(const KingdomWeekCalendarDaySummary& day, const QDateTime& monthStart, const QDateTime& now,
              const QTimeZone& zone);

enum class BrickState { today, sealed, open };

struct Brick {
  QString id;
  QDateTime date;
  BrickState state = BrickState::open;
  double height = 7;  // 20 today, 17 sealed
};

struct Bastion {
  QList<Brick> bricks;  // the month's days only, in grid order
  qsizetype sealedCount = 0;
  QString countText;  // "12 / 31"
};

// Today is tested first, so today's brick is gold and never counted.
Bastion bastion(const KingdomWeekCalendarMapModel& model, const QDateTime& now);

}  // namespace KingdomMonthCalendarDays
