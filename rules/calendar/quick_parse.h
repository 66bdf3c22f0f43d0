#pragma once
// The quick-add sentence parser: one typed line of French or English
// ("Dîner chez Paul jeudi 20h", "Standup every monday 9:30 for 15 min /Travail")
// becomes a ParsedEvent, or nothing when the line names neither a day nor an
// hour. Runs on every keystroke: no clock, no per-call regular expression.
//
// Words are matched on their normalised form (accents folded, lower case,
// letters, marks and numbers only); the stages claim words in a fixed order and
// a claimed word is invisible to later stages and never enters the title.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/parsed_event.h"
#include "rules/calendar/word_table.h"

namespace QuickParse {

// `now` is the reference instant; every date is computed in `zone` (the caller
// passes the system zone). Returns nothing for a line without words, without a
// day and an hour, or whose start the calendar cannot form.
std::optional<ParsedEvent> parse(const QString& text, const QDateTime& now, const QTimeZone& zone);

struct ClockTime {
  int hour = 0;
  int minute = 0;
  bool operator==(const ClockTime&) const = default;
};

struct NumericDate {
  int day = 1;
  int month = 1;
  std::optional<qint64> year;
  bool operator==(const NumericDate&) const = default;
};

struct DateTokens {
  qint64 year = 0;
  int month = 1;
  int day = 1;
  qsizetype length = 0;  // tokens read, an article included
  bool operator==(const DateTokens&) const = default;
};

// --- Word readers ---------------------------------------------------------

// Spaces and tabs trimmed at both ends; line breaks stay.
QString trimmedOfBlanks(const QString& text);

// The matching form: "Aujourd'hui" -> "aujourdhui", "14:30" -> "1430".
QString norm(QStringView token);
// The time form: folded, lower case, " ,.;:)(" trimmed at both ends ("(9:15)" -> "9:15").
QString cleanTime(QStringView token);
// "jusqu…", "until", "till".
bool isUntil(QStringView word);
// French "h" notation: "14h", "9h05", "9h5". Hour 0-23, minute 0-59.
std::optional<ClockTime> parseClock(QStringView text);
// "h" notation, "14:30", "9am", "2:30pm", "7.15am", "midi", "noon", "minuit", "midnight".
std::optional<ClockTime> parseTime(QStringView text);
// "45min", "90minutes", "5mn".
std::optional<qint64> parseMinSuffix(QStringView word);
// "15", "3rd", "21st". No range check: callers keep 1 to 31.
std::optional<qint64> dayNumber(QStringView word);
// 1 = Sunday ... 7 = Saturday; a plural "lundis" / "mondays" reads too.
std::optional<int> weekday(const QString& word);
// Ends a run of names or place words.
bool isStop(const QString& word);
// "15/03", "15.03.2025", "25-12-24": always day then month.
std::optional<NumericDate> numericDate(QStringView token);
// A date that starts at token `start`: "15/03", "march 15 2026", "le 15", "du 3 juin".
// A missing year is now's, or the next one when the day is already past.
std::optional<DateTokens> parseDateTokens(const QStringList& typed, const QStringList& normalised,
                                          qsizetype start, const QDateTime& now, const QTimeZone& zone);

// --- Word tables (exact matches on normalised words) ------------------------

const WordTable& dayWords();  // word -> day offset
const WordTable& weekdays();  // word -> weekday
const WordTable& months();    // word -> month
const WordTable& dayPart();   // word -> hour
const WordTable& locPreps();
const WordTable& minWords();
const WordTable& reminderWords();
const WordTable& everyWords();
const WordTable& andWords();
const WordTable& withWords();
const WordTable& beforeWords();
const WordTable& inWords();
const WordTable& thisWords();
const WordTable& articleWords();
const WordTable& dayUnits();
const WordTable& weekUnits();
const WordTable& monthUnits();
const WordTable& yearUnits();

}  // namespace QuickParse
