#include "kingdom/deadlines/kingdom_deadline_urgency.h"

#include "app/ui/theme.h"
#include "kingdom/deadlines/kingdom_deadline_item.h"
#include "rules/core/calendar_time.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/loc.h"

namespace KingdomDeadlineUrgencies {

KingdomDeadlineUrgency of(const QDateTime& dueDate, const QDateTime& now, const QTimeZone& zone) {
  const qint64 ahead = now.msecsTo(dueDate);
  if (ahead <= 0) return KingdomDeadlineUrgency::overdue;
  if (ahead <= 3 * 3600 * 1000) return KingdomDeadlineUrgency::imminent;
  return CalendarTime::localDate(dueDate, zone) > CalendarTime::localDate(now, zone)
             ? KingdomDeadlineUrgency::later
             : KingdomDeadlineUrgency::today;
}

KingdomDeadlineUrgency ofDay(const QDateTime& dueDate, const QDateTime& now, const QTimeZone& zone) {
  const QDate today = CalendarTime::localDate(now, zone);
  const QDate due = CalendarTime::localDate(dueDate, zone);
  if (today > due) return KingdomDeadlineUrgency::overdue;
  return due > today ? KingdomDeadlineUrgency::later : KingdomDeadlineUrgency::today;
}

KingdomDeadlineUrgency of(const KingdomDeadlineItem& item, const QDateTime& now, const QTimeZone& zone) {
  return item.dueHasTime ? of(item.dueDate, now, zone) : ofDay(item.dueDate, now, zone);
}

QString label(KingdomDeadlineUrgency urgency, const QDateTime& dueDate, const QDateTime& now,
              const QTimeZone& zone) {
  switch (urgency) {
    case KingdomDeadlineUrgency::overdue:
      return Loc::text("En retard");
    case KingdomDeadlineUrgency::imminent:
      return Loc::text("Très proche");
    case KingdomDeadlineUrgency::today:
      return Loc::text("Aujourd'hui");
    case KingdomDeadlineUrgency::later:
      break;
  }
  const QDate due = CalendarTime::localDate(dueDate, zone);
  if (due == CalendarTime::localDate(now, zone).addDays(1)) return Loc::text("Demain");
  return DateSkeleton::format(dueDate, zone, QStringLiteral("MMMd"), Loc::currentLanguage());
}

ColorPair tint(KingdomDeadlineUrgency urgency) {
  switch (urgency) {
    case KingdomDeadlineUrgency::overdue:
      return Theme::ember;
    case KingdomDeadlineUrgency::imminent:
      return {0xC46C3D, 0xF0A05F};
    case KingdomDeadlineUrgency::today:
    case KingdomDeadlineUrgency::later:
      return Theme::amber;
  }
  return Theme::amber;
}

}  // namespace KingdomDeadlineUrgencies
