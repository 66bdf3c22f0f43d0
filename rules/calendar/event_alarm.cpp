/*
 * Works out when an alarm rings for one occurrence and puts it into words. instant() resolves the
 * anchor to a point in time, and minutesBefore() and wholeDayText() build on it; text() needs no
 * occurrence and words the offset itself. Two filters sort a list of alarms by whether minutes
 * before the start can express them.
 */
#include "rules/calendar/event_alarm.h"

#include <algorithm>

#include "rules/calendar/quest_detail_links.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"

namespace EventAlarms {

QDateTime instant(const EventAlarm& alarm, const QDateTime& start, const QDateTime& end) {
  switch (alarm.anchor) {
    case EventAlarm::Anchor::start:
      return start.addSecs(alarm.seconds);
    case EventAlarm::Anchor::end:
      // An occurrence without a valid end is taken to end at its start.
      return (end.isValid() ? end : start).addSecs(alarm.seconds);
    case EventAlarm::Anchor::moment:
      // A moment of its own ignores the occurrence, so it is the same for each one.
      return alarm.moment;
  }
  return start;
}

qint64 minutesBefore(const EventAlarm& alarm, const QDateTime& start, const QDateTime& end) {
  const qint64 before = instant(alarm, start, end).secsTo(start);
  // Negating around floorDiv rounds up: 90 seconds before gives 2 minutes, and 90 seconds after
  // gives -1, both earlier than the alarm itself.
  return -Numeric::floorDiv(-before, 60);  // rounded up: never later
}

// Positive offsets are kept too, so an alarm 300 seconds after the start is in this list and in
// that of beyondMinutesBefore().
QList<qint64> secondsFromStart(const QList<EventAlarm>& alarms) {
  QList<qint64> out;
  for (const EventAlarm& a : alarms)
    if (a.anchor == EventAlarm::Anchor::start) out.append(a.seconds);
  return out;
}

QList<EventAlarm> beyondMinutesBefore(const QList<EventAlarm>& alarms) {
  QList<EventAlarm> out;
  for (const EventAlarm& a : alarms)
    if (a.anchor != EventAlarm::Anchor::start || a.seconds > 0) out.append(a);
  return out;
}

namespace {

// "%d min" or "%d h" texts of a span, rounded up to the minute.
QString span(qint64 seconds, const char* minutesKey, const char* minutesFrench, const char* hoursKey,
             const char* hoursFrench) {
  // The sign is dropped here because the caller has already chosen "before" or "after" by it. 61
  // seconds read as 2 minutes.
  const qint64 minutes = -Numeric::floorDiv(-std::abs(seconds), 60);
  // Only full hours are told in hours: 3600 seconds give 1 h, 5400 stay 90 min. Zero is a multiple
  // of 60 as well, hence the first condition.
  if (minutes > 0 && minutes % 60 == 0)
    return Format::format(Loc::string(hoursKey, hoursFrench), {minutes / 60});
  return Format::format(Loc::string(minutesKey, minutesFrench), {minutes});
}

QString momentText(const QDateTime& moment, const QTimeZone& zone, const QLocale& locale) {
  // Date and time are both read after the conversion, since the zone can move the moment to
  // another day.
  const QDateTime local = moment.toTimeZone(zone);
  return Format::format(
      Loc::string("questCard.reminder.moment", "Rappel le %@ à %@"),
      {locale.toString(local.date(), QStringLiteral("ddd d MMM")), local.toString(QStringLiteral("HH:mm"))});
}

}  // namespace

QString text(const EventAlarm& alarm, const QTimeZone& zone, const QLocale& locale) {
  switch (alarm.anchor) {
    case EventAlarm::Anchor::moment:
      return momentText(alarm.moment, zone, locale);
    case EventAlarm::Anchor::end:
      if (alarm.seconds == 0) return Loc::string("questCard.reminder.atEnd", "Rappel à la fin");
      if (alarm.seconds < 0)
        return span(alarm.seconds, "questCard.reminder.beforeEnd.minutes", "Rappel %d min avant la fin",
                    "questCard.reminder.beforeEnd.hours", "Rappel %d h avant la fin");
      return span(alarm.seconds, "questCard.reminder.afterEnd.minutes", "Rappel %d min après la fin",
                  "questCard.reminder.afterEnd.hours", "Rappel %d h après la fin");
    case EventAlarm::Anchor::start:
      // At or before the start the offset becomes a count of minutes rounded up: -900 gives 15,
      // -90 gives 2. Later ones leave the switch for the "after" texts.
      if (alarm.seconds <= 0) return QuestDetailLinks::reminderText(-Numeric::floorDiv(alarm.seconds, 60));
      break;
  }
  return span(alarm.seconds, "questCard.reminder.afterStart.minutes", "Rappel %d min après le début",
              "questCard.reminder.afterStart.hours", "Rappel %d h après le début");
}

QString wholeDayText(const EventAlarm& alarm, const QDate& firstDay, const QDate& dayAfter,
                     const QTimeZone& zone, const QLocale& locale) {
  // The days' starts in the zone, as the alarm rings from them.
  const QDateTime start = CalendarTime::startOfDay(firstDay, zone);
  // Without a valid `dayAfter` the event lasts one day.
  const QDateTime end = CalendarTime::startOfDay(dayAfter.isValid() ? dayAfter : firstDay.addDays(1), zone);
  // A moment is kept in UTC, so the day and clock time below are right only after this conversion.
  const QDateTime rings = instant(alarm, start, end).toTimeZone(zone);
  const qint64 days = firstDay.daysTo(rings.date());
  // An alarm at the very end of a one-day event rings at midnight of the next day, so `days` is 1
  // and the text gives that date.
  if (days > 0) return momentText(rings, zone, locale);
  const QString time = rings.toString(QStringLiteral("HH:mm"));
  if (days == 0)
    return Format::format(Loc::string("questCard.reminder.sameDay", "Rappel le jour même à %@"), {time});
  if (days == -1)
    return Format::format(Loc::string("questCard.reminder.dayBefore", "Rappel la veille à %@"), {time});
  // Here `days` is -2 or less and is negated for the text: -2 reads as 2 days before.
  return Format::format(Loc::string("questCard.reminder.daysBefore", "Rappel %lld jours avant à %@"),
                        {-days, time});
}

}  // namespace EventAlarms
