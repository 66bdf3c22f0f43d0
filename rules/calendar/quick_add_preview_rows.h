#pragma once
// What the quick-add preview shows of a sentence being typed: one row per
// recognised detail, the texts of those rows, the warning about an
// overlapped event and the key that changes whenever any of it does. Pure:
// the current date, the zone and the locale come in as arguments.

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/parsed_event.h"
#include "rules/quest/day_event.h"

namespace QuickAddPreviewRows {

struct Row {
  QString id;    // "date", "loc", "att", "rem", "rec", "cal", "url", "note"
  QString icon;  // a symbol of the icon catalogue
  QString text;
  bool rolls = false;  // a change of the text rolls like digits rather than fading
  bool operator==(const Row&) const = default;
};

// The rows in their fixed order; none without a parse. A picked place
// (`locationOverride`, even empty) replaces the parsed place words.
// `calendarName` names the calendar the event will go to: the calendar row
// shows it, or the sentence's "/" hint as typed when no calendar can take
// the event.
QList<Row> rows(const std::optional<ParsedEvent>& parsed, const std::optional<QString>& locationOverride,
                const QDateTime& now, const QTimeZone& zone, const QLocale& locale,
                const std::optional<QString>& calendarName = std::nullopt);

// The title (or "∅"), "‖", the rows as "id:text" joined with "‖", "‖⚠" and
// the conflicts' ids joined with ",".
QString signature(const std::optional<ParsedEvent>& parsed, const QList<Row>& rows,
                  const QStringList& conflictIDs);

// "lun. 30 juin · 15h00 → 16h00"; the year only when it is not the current
// one; "· toute la journée" for an all-day event.
QString dateTimeLabel(const ParsedEvent& parsed, const QDateTime& now, const QTimeZone& zone,
                      const QLocale& locale);
// "5 min", "1 h", "1 h 5".
QString minutesLabel(qint64 minutes);
// "tous les jours", "1 sem./2 · lundi, mercredi", "… · jusqu'au 30 juin 2026".
QString recurrenceLabel(const ParsedRecurrence& recurrence, const QTimeZone& zone, const QLocale& locale);
// "Zoom · zoom.us" for a meeting link, the bare host for another link, the
// text itself when it is no link with a host.
QString hostLabel(const QString& text);
// "Chevauche « Réunion » (09h00) + 2 autre(s)".
QString conflictLabel(const DayEvent& first, qsizetype extra, const QTimeZone& zone);
// The line under the card naming the two ways of submitting.
QString keyHint();
// What the card says when the sentence gives no event yet.
QString incompleteHint();

}  // namespace QuickAddPreviewRows
