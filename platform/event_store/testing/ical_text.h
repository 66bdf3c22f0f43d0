#pragma once
// iCalendar text as a test compares it: content lines after unfolding,
// grouped by the top-level component that holds them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace IcalText {

QByteArray withCrlf(const QByteArray& text);

// Content lines with folding undone (CRLF or LF, continuation lines joined).
QStringList unfolded(const QByteArray& text);

// The property name of a content line, upper case ("ATTENDEE" for
// "ATTENDEE;CN=x:mailto:..."). Empty for a blank line.
QString nameOf(const QString& line);
// The value of a content line: what follows the first colon outside quotes.
QString valueOf(const QString& line);

// One component directly under VCALENDAR (a VEVENT with its VALARMs, a
// VTIMEZONE), from its BEGIN line to its END line.
struct Component {
  QString kind;          // "VEVENT", "VTIMEZONE", ...
  QString uid;           // UID, or empty
  QString recurrenceId;  // the RECURRENCE-ID line's value, or empty for a master
  QStringList lines;
};
QList<Component> components(const QByteArray& text);
// The VEVENT of that UID and RECURRENCE-ID value (empty: the master).
Component event(const QByteArray& text, const QString& uid, const QString& recurrenceId = {});

// The UID of the first VEVENT or VTODO.
QString uid(const QByteArray& text);

// The lines without any property of these names (nested components too).
QStringList without(const QStringList& lines, const QStringList& names);
// The first line of that property name, or empty.
QString line(const QStringList& lines, const QString& name);
// Every line, with the first one equal to `from` replaced by `to`.
QStringList replaced(QStringList lines, const QString& from, const QString& to);

}  // namespace IcalText
