#include "kingdom/week/kingdom_week_mini_month_strip_model.h"

#include "rules/core/capitalized_words.h"
#include "rules/core/date_skeleton.h"

namespace KingdomWeekMiniMonthStripModel {

QList<Brick> bricks(const QList<KingdomWeekLiveDay>& monthDays, const QDateTime& weekStart, const QTimeZone& zone) {
  const QDate start = weekStart.toTimeZone(zone).date();
  const QDateTime weekEnd = start.isValid() ? start.addDays(7).startOfDay(zone) : weekStart;
  QList<Brick> bricks;
  for (const KingdomWeekLiveDay& day : monthDays) {
    Brick brick{day.id, day.date};
    if (day.isToday) {
      brick.fill = BrickFill::today;
      brick.height = 22;
    } else if (day.isSealed) {
      brick.fill = BrickFill::sealed;
      brick.height = 17;
    } else if (day.isPast) {
      brick.fill = BrickFill::past;
      brick.height = 11;
    }
    brick.inWeek = weekStart <= day.date && day.date < weekEnd;
    bricks.append(brick);
  }
  return bricks;
}

QString monthLabel(const QDateTime& weekStart, const QTimeZone& zone, const QString& localeName) {
  return Text::capitalizedWords(DateSkeleton::formatPattern(weekStart, zone, QStringLiteral("LLLL yyyy"), localeName));
}

QString brickHelp(const QDateTime& date, const QTimeZone& zone, const QString& localeName) {
  return DateSkeleton::formatPattern(date, zone, QStringLiteral("EEE d MMM"), localeName);
}

}  // namespace KingdomWeekMiniMonthStripModel
