#pragma once
// An alarm of a calendar event as its file sets it (a VALARM's TRIGGER): so
// long before or after the start of each occurrence, or of its end, or at a
// moment of its own; and when it rings for one occurrence.
//
// The app's own reminders are minutes before the start (RPGReminderStore);
// the event's alarms that such a list can say (at or before the start) join
// it, the others ring as they are, whatever the list.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

struct EventAlarm {
  enum class Anchor : quint8 { start, end, moment };
  Anchor anchor = Anchor::start;
  qint64 seconds = 0;  // from the start or the end; negative before it
  QDateTime moment;    // Anchor::moment: the instant, UTC

  static EventAlarm fromStart(qint64 seconds) { return {Anchor::start, seconds, {}}; }
  static EventAlarm fromEnd(qint64 seconds) { return {Anchor::end, seconds, {}}; }
  static EventAlarm at(const QDateTime& moment) { return {Anchor::moment, 0, moment.toUTC()}; }

  bool operator==(const EventAlarm&) const = default;
};

namespace EventAlarms {

// When the alarm rings for the occurrence from `start` to `end`.
QDateTime instant(const EventAlarm& alarm, const QDateTime& start, const QDateTime& end);
// Whole minutes before the start it rings at (negative: after it), rounded
// so that it never rings later than its alarm.
qint64 minutesBefore(const EventAlarm& alarm, const QDateTime& start, const QDateTime& end);

// The seconds from the start of the alarms set from the start.
QList<qint64> secondsFromStart(const QList<EventAlarm>& alarms);
// The alarms a list of minutes before the start does not say: those set
// from the end or at a moment, and those after the start.
QList<EventAlarm> beyondMinutesBefore(const QList<EventAlarm>& alarms);

// What the quest card says of an alarm: "Rappel 15 min avant la fin",
// "Rappel à la fin", "Rappel 5 min après le début", "Rappel 1 h après la
// fin", "Rappel le mar. 29 déc. à 09:00" (a moment in the zone); one before
// the start as a reminder of the app ("Rappel 15 min avant").
QString text(const EventAlarm& alarm, const QTimeZone& zone, const QLocale& locale = QLocale());
// The same of an alarm of a whole-day event from `firstDay` to the day
// before `dayAfter`: minutes before its midnight mean nothing to a person,
// so it says the day it rings, counted from the first, and the clock time:
// "Rappel la veille à 21:25", "Rappel le jour même à 09:00", "Rappel 2 jours
// avant à 18:00"; later than the first day, its date ("Rappel le mer. 30
// déc. à 09:00").
QString wholeDayText(const EventAlarm& alarm, const QDate& firstDay, const QDate& dayAfter,
                     const QTimeZone& zone, const QLocale& locale = QLocale());

}  // namespace EventAlarms
