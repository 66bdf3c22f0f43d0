#pragma once
// The load of one day at a glance: the agenda's row of three pills (blocks,
// personal time, professional time) and the month cell's thin two-colour bar
// splitting its width between personal and professional minutes. Personal
// time is green and professional time primaryBright, in both.

#include <QList>
#include <QString>

#include "app/ui/color_pair.h"
#include "kingdom/week/kingdom_week_calendar_map_model.h"

struct KingdomWeekCalendarDayStatPill {
  QString icon;   // a symbol name
  QString value;  // shown verbatim
  QString label;  // already localised
  ColorPair tint;

  bool operator==(const KingdomWeekCalendarDayStatPill&) const = default;
};

namespace KingdomWeekCalendarDayStats {

// The minutes of the quests, summed in 64 bits.
qint64 minutes(const QList<Quest>& quests);
// "calendar" blocks in amber, "house.fill" personal time in green,
// "briefcase.fill" professional time in primaryBright; every list of the day
// whatever the scope.
QList<KingdomWeekCalendarDayStatPill> pills(const KingdomWeekCalendarDaySummary& day);

}  // namespace KingdomWeekCalendarDayStats

namespace KingdomWeekCalendarLoadMeter {

struct Split {
  double personalWidth = 0;
  double professionalWidth = 0;
};

// The personal part takes its share of the width, the professional part the
// rest: without any minute the whole bar is professional. Negative minutes,
// which no quest should carry, count as none so the parts never leave the bar.
Split split(qint64 personalMinutes, qint64 professionalMinutes, double width);

}  // namespace KingdomWeekCalendarLoadMeter
