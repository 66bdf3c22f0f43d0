/*
 * Sorts reminders into four groups by due date and gives each kind its stored name, texts, color
 * and symbol. The list in `all` sets the order of the groups, and `groups` uses a kind's numeric
 * value as its position there, so the enum and the list must keep the same order. A new kind needs
 * a place in both and a case in each switch.
 */
#include "kingdom/reminders/reminder_map_kind.h"

#include "app/ui/theme.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"

namespace ReminderMapKinds {

const QList<ReminderMapKind>& all() {
  static const QList<ReminderMapKind> kinds{ReminderMapKind::overdue, ReminderMapKind::today,
                                            ReminderMapKind::scheduled, ReminderMapKind::someday};
  return kinds;
}

// Fixed names that stay out of translation, so `fromString` can read them back in whatever
// language the app runs.
QString toString(ReminderMapKind kind) {
  switch (kind) {
    case ReminderMapKind::overdue:
      return QStringLiteral("overdue");
    case ReminderMapKind::today:
      return QStringLiteral("today");
    case ReminderMapKind::scheduled:
      return QStringLiteral("scheduled");
    case ReminderMapKind::someday:
      return QStringLiteral("someday");
  }
  return {};
}

// Compares exactly, letter case included: "today" is found, "Today" gives no kind.
std::optional<ReminderMapKind> fromString(const QString& raw) {
  for (ReminderMapKind kind : all())
    if (toString(kind) == raw) return kind;
  return std::nullopt;
}

QString title(ReminderMapKind kind) {
  switch (kind) {
    case ReminderMapKind::overdue:
      return Loc::text("En retard");
    case ReminderMapKind::today:
      return Loc::text("Aujourd'hui");
    case ReminderMapKind::scheduled:
      return Loc::text("Planifiés");
    case ReminderMapKind::someday:
      return Loc::text("Sans date");
  }
  return {};
}

QString subtitle(ReminderMapKind kind) {
  switch (kind) {
    case ReminderMapKind::overdue:
      return Loc::text("À traiter d'abord");
    case ReminderMapKind::today:
      return Loc::text("File active");
    case ReminderMapKind::scheduled:
      return Loc::text("À venir");
    case ReminderMapKind::someday:
      return Loc::text("Tri rapide");
  }
  return {};
}

ColorPair tint(ReminderMapKind kind) {
  switch (kind) {
    case ReminderMapKind::overdue:
      return Theme::ember;
    case ReminderMapKind::today:
      return Theme::amber;
    case ReminderMapKind::scheduled:
      return Theme::primaryBright;
    case ReminderMapKind::someday:
      return {0x8A58B6, 0xC69DFF};
  }
  return Theme::amber;
}

QString symbol(ReminderMapKind kind) {
  switch (kind) {
    case ReminderMapKind::overdue:
      return QStringLiteral("bell.and.waves.left.and.right.fill");
    case ReminderMapKind::today:
      return QStringLiteral("checklist.checked");
    case ReminderMapKind::scheduled:
      return QStringLiteral("calendar.badge.clock");
    case ReminderMapKind::someday:
      return QStringLiteral("tray.full.fill");
  }
  return {};
}

}  // namespace ReminderMapKinds

namespace ReminderMapGrouping {

// Returns all four groups even when some are empty, and keeps the reminders of each in the order
// they came in.
QList<ReminderMapGroup> groups(const QList<SideQuest>& reminders, const QDateTime& now,
                               const QTimeZone& zone) {
  QList<ReminderMapGroup> out;
  for (ReminderMapKind kind : ReminderMapKinds::all()) out.append({kind, {}});
  // Two day starts in the zone, then plain comparisons of instants: the
  // due dates need no conversion of their own.
  const QDate today = CalendarTime::localDate(now, zone);
  const QDateTime todayStart = CalendarTime::startOfDay(today, zone);
  // Taken from the next date rather than by adding 24 hours, because a day with a clock change
  // lasts 23 or 25 hours in many zones.
  const QDateTime tomorrowStart = CalendarTime::startOfDay(today.addDays(1), zone);
  for (const SideQuest& reminder : reminders) {
    ReminderMapKind kind = ReminderMapKind::someday;
    if (reminder.due) {
      // Each start belongs to the day it opens. With today as 10 May, 9 May 23:59 is overdue, 10
      // May 00:00 is today and 11 May 00:00 is scheduled. The current hour plays no part:
      // something due at 08:00 still counts as today at 15:00.
      kind = *reminder.due < todayStart      ? ReminderMapKind::overdue
             : *reminder.due < tomorrowStart ? ReminderMapKind::today
                                             : ReminderMapKind::scheduled;
    }
    out[int(kind)].reminders.append(reminder);
  }
  return out;
}

}  // namespace ReminderMapGrouping
