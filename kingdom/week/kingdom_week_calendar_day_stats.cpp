/*
 * Works out the figures for one day's load: three labelled pills from the day's quest lists, and
 * the two widths of a bar from its minutes. The functions are pure, and the drawing is left to
 * their callers.
 */
#include "kingdom/week/kingdom_week_calendar_day_stats.h"

#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_calendar_scope.h"

namespace KingdomWeekCalendarDayStats {

qint64 minutes(const QList<Quest>& quests) {
  qint64 sum = 0;
  for (const Quest& quest : quests) sum += quest.durationMin;
  return sum;
}

QList<KingdomWeekCalendarDayStatPill> pills(const KingdomWeekCalendarDaySummary& day) {
  const qint64 blocks = day.personalQuests.size() + day.professionalQuests.size();
  return {
      {QStringLiteral("calendar"), QString::number(blocks), localized("blocs"), Theme::amber},
      {QStringLiteral("house.fill"), KingdomWeekCalendarMapModel::hourText(minutes(day.personalQuests)),
       localized("perso"), KingdomWeekCalendarScopes::kPersonalGreen},
      {QStringLiteral("briefcase.fill"), KingdomWeekCalendarMapModel::hourText(minutes(day.professionalQuests)),
       localized("pro"), Theme::primaryBright},
  };
}

}  // namespace KingdomWeekCalendarDayStats

namespace KingdomWeekCalendarLoadMeter {

Split split(qint64 personalMinutes, qint64 professionalMinutes, double width) {
  const qint64 personal = std::max<qint64>(personalMinutes, 0);
  const qint64 professional = std::max<qint64>(professionalMinutes, 0);
  // At least 1, so a day without minutes divides 0 by 1 and gives the personal part no width.
  const qint64 divisor = std::max<qint64>(personal + professional, 1);
  const double personalWidth = width * double(personal) / double(divisor);
  // The rest is a subtraction, so both parts add up to the width: 30 and 90 minutes over 100 give
  // 25 and 75.
  return {personalWidth, width - personalWidth};
}

}  // namespace KingdomWeekCalendarLoadMeter
