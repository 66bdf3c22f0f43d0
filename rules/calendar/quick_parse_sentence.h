#pragma once
// Working state of one quick-add parse, shared by the parser's stages. Not
// part of the parser's interface.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/calendar/parsed_span.h"
#include "rules/calendar/quick_parse.h"

namespace QuickParse::detail {

// A non-empty run of ASCII digits that fits a 64-bit integer.
std::optional<qint64> digits(QStringView text);

// The words of the first line, as typed and normalised, with their claims.
struct Sentence {
  QStringList typed;
  QStringList normalised;
  QList<qsizetype> starts;  // UTF-16 offset of each word in the whole text
  QList<bool> used;
  QList<std::optional<ParsedSpan::Kind>> kinds;

  qsizetype size() const { return typed.size(); }
  bool exists(qsizetype i) const { return i >= 0 && i < size(); }
  bool isFree(qsizetype i) const { return exists(i) && !used.at(i); }
  const QString& norm(qsizetype i) const { return normalised.at(i); }
  // The normalised word at i, or an empty text past either end.
  QString normAt(qsizetype i) const { return exists(i) ? normalised.at(i) : QString(); }
  void claim(qsizetype i, ParsedSpan::Kind kind) {
    used[i] = true;
    kinds[i] = kind;
  }
  // Taken out of the title without a highlight.
  void consume(qsizetype i) { used[i] = true; }
  // The first free word whose normalised form is in `words`, or -1.
  qsizetype firstFreeIn(const WordTable& words) const;
};

struct ExplicitDate {
  int day = 1;
  std::optional<int> month;
  std::optional<qint64> year;
};

// What the temporal stages leave for the composition of the start.
struct Temporal {
  std::optional<QDateTime> recurrenceEnd;
  std::optional<ExplicitDate> date;
  std::optional<ClockTime> startTime;
  qsizetype startIndex = -1;
  std::optional<ClockTime> endTime;
  qint64 durationMin = 60;
  std::optional<ParsedRecurrence> recurrence;
  std::optional<int> startWeekday;  // from a weekly recurrence or a weekday word
  std::optional<qint64> dayOffset;
  std::optional<int> dayPartHour;
  bool relativeDayRan = false;
};

// Now's year, or the next one when that day (rolled over like the calendar
// does) is already before now's day.
qint64 supplyYear(int month, qint64 day, const QDate& today);

// Temporal stages, in the order the parser runs them.
void readRecurrenceEnd(Sentence& s, Temporal& t, const QDateTime& now, const QTimeZone& zone);
void readNumericDate(Sentence& s, Temporal& t);
void readMonthFirstDate(Sentence& s, Temporal& t);
void readDayMonthDate(Sentence& s, Temporal& t);
void readClockTime(Sentence& s, Temporal& t);
void readDuration(Sentence& s, Temporal& t);
void readRecurrence(Sentence& s, Temporal& t);
void readRelativeDay(Sentence& s, Temporal& t);
void readDayPart(Sentence& s, Temporal& t);

struct Start {
  QDateTime start;
  bool isAllDay = false;
};
// The start from the temporal results; nothing without a day and an hour or
// when the date cannot be formed. Completes the recurrence (weekday, end).
std::optional<Start> composeStart(Temporal& t, const QDateTime& now, const QTimeZone& zone);

// The other stages.
std::optional<QString> readMeetingLink(const QString& text, Sentence& s);
std::optional<QString> readInlineNotes(Sentence& s);
std::optional<QString> readCalendarHint(Sentence& s);
std::optional<qint64> readReminder(Sentence& s);
std::optional<QString> readPhraseNotes(Sentence& s);
QStringList readAttendees(Sentence& s);
std::optional<QString> readPlace(Sentence& s);

}  // namespace QuickParse::detail
