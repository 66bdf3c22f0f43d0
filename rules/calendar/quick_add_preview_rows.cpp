/*
 * Turns a parsed quick-add text into the labelled rows of a preview, along with a signature, a
 * conflict line and hints. rows() builds the list in a fixed order and calls the label functions
 * for dates, reminders, recurrences and links. Time zone, locale and the current moment are passed
 * in, but translated words, the time pattern and the weekday language come from Loc, so the result
 * also depends on the app's language. signature() works on finished rows and must be given those
 * of the same event.
 */
#include "rules/calendar/quick_add_preview_rows.h"

#include <QLocale>
#include <QUrl>
#include <algorithm>

#include "rules/calendar/meeting_detector.h"
#include "rules/core/loc.h"

namespace QuickAddPreviewRows {

namespace {

// "09h46" in French, "09:46" in English.
QString timeText(const QDateTime& at) { return at.toString(Loc::string("quickAdd.timePattern", "HH:mm")); }

// Indexed by weekday number, 1 being Sunday; in the app's language.
QString weekdayName(int day) {
  // The empty first entry lets the weekday number serve as the index.
  static const char* const names[] = {"",         "dimanche", "lundi",    "mardi",
                                      "mercredi", "jeudi",    "vendredi", "samedi"};
  // Keeps an out-of-range number from reading past the table.
  if (day < 1 || day > 7) return {};
  const QString language = Loc::currentLanguage();
  if (language.startsWith(QLatin1String("fr"))) return QString::fromUtf8(names[day]);
  // QLocale counts from Monday as 1 to Sunday as 7, so Sunday moves from 1 to 7 and the other days
  // go down by one: Monday, 2 here, becomes 1.
  return QLocale(language).dayName(day == 1 ? 7 : day - 1);
}

// Singular and plural have separate keys: an interval of 3 with "quickAdd.daily" looks up
// "quickAdd.daily.n" and fills in "tous les 3 jours". Anything below 2 takes the singular.
QString counted(const char* key, const char* one, const char* many, qint64 interval) {
  return interval < 2 ? Loc::string(key, one)
                      : Loc::string(QString::fromLatin1(key) + QStringLiteral(".n"), QString::fromUtf8(many))
                            .arg(interval);
}

}  // namespace

QString dateTimeLabel(const ParsedEvent& parsed, const QDateTime& now, const QTimeZone& zone,
                      const QLocale& locale) {
  const QDateTime start = parsed.start.toTimeZone(zone);
  // Both years are read in the same zone; near New Year the event and the current moment could
  // otherwise be compared in different calendars.
  const bool thisYear = start.date().year() == now.toTimeZone(zone).date().year();
  const QString day = locale.toString(
      start.date(), thisYear ? QStringLiteral("ddd d MMM") : QStringLiteral("ddd d MMM yyyy"));
  if (parsed.isAllDay) return Loc::string("quickAdd.allDay", "%1 · toute la journée").arg(day);
  // Only the start's day is written. An event from 23:30 lasting 60 minutes ends at 00:30 with no
  // second date.
  const QDateTime end = start.addSecs(parsed.durationMin * 60);
  return day + QStringLiteral(" · ") + timeText(start) + QStringLiteral(" → ") + timeText(end);
}

// 59 gives "59 min", 120 gives "2 h" and 90 gives "1 h 30". There is no unit above the hour, so a
// day reads "24 h".
QString minutesLabel(qint64 minutes) {
  if (minutes <= 59) return Loc::string("quickAdd.minutes", "%1 min").arg(minutes);
  if (minutes % 60 == 0) return Loc::string("quickAdd.hours", "%1 h").arg(minutes / 60);
  return Loc::string("quickAdd.hoursMinutes", "%1 h %2").arg(minutes / 60).arg(minutes % 60);
}

QString recurrenceLabel(const ParsedRecurrence& r, const QTimeZone& zone, const QLocale& locale) {
  QString label;
  switch (r.frequency) {
    case ParsedRecurrence::Frequency::daily:
      label = counted("quickAdd.daily", "tous les jours", "tous les %1 jours", r.interval);
      break;
    case ParsedRecurrence::Frequency::weekly:
      if (r.weekdays.isEmpty()) {
        label = counted("quickAdd.weekly", "toutes les semaines", "toutes les %1 semaines", r.interval);
      } else {
        // A copy, as the recurrence is const. Sorting by weekday number makes the label
        // independent of the order of parsing and puts Sunday, 1, first.
        QList<int> days = r.weekdays;
        std::sort(days.begin(), days.end());
        QStringList names;
        for (int day : days) names.append(weekdayName(day));
        label = names.join(QStringLiteral(", "));
        // Day names alone already mean every week. With an interval of 2, days 2 and 6 read "1
        // sem./2 · lundi, vendredi".
        if (r.interval >= 2)
          label =
              Loc::string("quickAdd.everyWeeks", "1 sem./%1").arg(r.interval) + QStringLiteral(" · ") + label;
      }
      break;
    case ParsedRecurrence::Frequency::monthly:
      label = counted("quickAdd.monthly", "tous les mois", "tous les %1 mois", r.interval);
      break;
    case ParsedRecurrence::Frequency::yearly:
      label = counted("quickAdd.yearly", "tous les ans", "tous les %1 ans", r.interval);
      break;
  }
  if (r.until) {
    // The end is a moment in time, so its date depends on the zone.
    const QString until = locale.toString(r.until->toTimeZone(zone).date(), QStringLiteral("d MMM yyyy"));
    // Both values go into one arg() call, which does not search the inserted label for further
    // place markers.
    label = Loc::string("quickAdd.until", "%1 · jusqu'au %2").arg(label, until);
  }
  return label;
}

QString hostLabel(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  // Text that is no absolute address is shown as it is, so the row is not left blank.
  if (!url.isValid() || url.host().isEmpty()) return text;
  QString host = url.host();
  if (host.startsWith(QLatin1String("www."))) host = host.mid(4);
  // Detection gets the full text, not the shortened host, since a meeting link may be told by its
  // path.
  const auto link = MeetingDetector::detect(text);
  if (!link) return host;
  return label(link->provider) + QStringLiteral(" · ") + host;
}

QList<Row> rows(const std::optional<ParsedEvent>& parsed, const std::optional<QString>& locationOverride,
                const QDateTime& now, const QTimeZone& zone, const QLocale& locale,
                const std::optional<QString>& calendarName) {
  if (!parsed) return {};
  const ParsedEvent& p = *parsed;
  QList<Row> out;
  out.append({QStringLiteral("date"), QStringLiteral("calendar"), dateTimeLabel(p, now, zone, locale), true});
  // A present override wins even when it is empty; the row is left out only when both values are
  // absent. The calendar name below follows the same rule.
  if (const auto place = locationOverride ? locationOverride : p.location)
    out.append({QStringLiteral("loc"), QStringLiteral("mappin.and.ellipse"), *place, false});
  if (!p.attendees.isEmpty())
    out.append({QStringLiteral("att"), QStringLiteral("person.2.fill"),
                p.attendees.join(QStringLiteral(", ")), false});
  if (p.reminderMinutes)
    out.append({QStringLiteral("rem"), QStringLiteral("bell.fill"),
                Loc::string("quickAdd.reminder", "rappel %1 avant").arg(minutesLabel(*p.reminderMinutes)),
                true});
  if (p.recurrence)
    out.append({QStringLiteral("rec"), QStringLiteral("repeat"), recurrenceLabel(*p.recurrence, zone, locale),
                false});
  if (const auto calendar = calendarName ? calendarName : p.calendarHint)
    out.append({QStringLiteral("cal"), QStringLiteral("tray.full.fill"), *calendar, false});
  if (p.meetingURL)
    out.append({QStringLiteral("url"), QStringLiteral("video.fill"), hostLabel(*p.meetingURL), false});
  if (p.notes) {
    QString notes = *p.notes;
    // The pair has to be replaced first: turning each CR into a line end before that would make
    // two of every CR LF, and an empty piece between the separators.
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.append({QStringLiteral("note"), QStringLiteral("note.text"),
                notes.split(QLatin1Char('\n')).join(QStringLiteral(" · ")), false});
  }
  return out;
}

// Builds one string from the title, the row texts and the conflict identifiers, so previews can be
// compared as text. Icons are left out, and the order of rows and identifiers counts.
QString signature(const std::optional<ParsedEvent>& parsed, const QList<Row>& rows,
                  const QStringList& conflictIDs) {
  QStringList parts;
  for (const Row& row : rows) parts.append(row.id + QLatin1Char(':') + row.text);
  // The sign for no event keeps that state apart from an event with an empty title.
  return (parsed ? parsed->title : QStringLiteral("∅")) + QStringLiteral("‖") +
         parts.join(QStringLiteral("‖")) + QStringLiteral("‖⚠") + conflictIDs.join(QLatin1Char(','));
}

QString conflictLabel(const DayEvent& first, qsizetype extra, const QTimeZone& zone) {
  // The added text brings its own leading space, so the sentence closes cleanly when there is no
  // further conflict.
  const QString extraText =
      extra >= 1 ? Loc::string("quickAdd.conflictExtra", " + %1 autre(s)").arg(extra) : QString();
  // The title is the user's text and may hold something like "%2"; filling all three markers in
  // one call leaves it untouched.
  return Loc::string("quickAdd.conflict", "Chevauche « %1 » (%2)%3")
      .arg(first.title, timeText(first.startDate.toDateTime().toTimeZone(zone)), extraText);
}

QString keyHint() { return Loc::string("quickAdd.keyHint", "↵ créer   ·   Ctrl+↵ détails / notes"); }

QString incompleteHint() {
  return Loc::string("quickAdd.incomplete", "Ajoute une date ou une heure — ex. « demain 18h »");
}

}  // namespace QuickAddPreviewRows
