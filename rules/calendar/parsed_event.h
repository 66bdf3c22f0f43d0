#pragma once
// The event read from one typed quick-add line. Never stored or coded; two
// values are equal when every field is.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/calendar/parsed_recurrence.h"
#include "rules/calendar/parsed_span.h"

struct ParsedEvent {
  QString title;  // never empty
  QDateTime start;
  qint64 durationMin = 60;
  std::optional<QString> location;        // place words after a place preposition
  std::optional<QString> notes;           // pieces joined with a line feed
  bool isAllDay = false;                  // a day was given but no hour
  std::optional<QString> meetingURL;      // absolute text of the detected meeting link
  QStringList attendees;                  // names after "avec" / "with", in typed order
  std::optional<qint64> reminderMinutes;  // alarm offset before the start
  std::optional<QString> calendarHint;    // as typed after the "/", without it
  std::optional<ParsedRecurrence> recurrence;
  QList<ParsedSpan> spans;  // in token order

  bool operator==(const ParsedEvent&) const = default;
};
