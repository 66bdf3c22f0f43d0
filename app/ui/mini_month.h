#pragma once
// The kit's month picker as numbers and marks, without widget code: the six
// Monday-first weeks of the month shown, the look of each day cell, the month
// title, paging by the arrows, where each part sits and what a click hits.
//
// Weeks begin on Monday whatever the locale. Days are calendar dates: no
// clock and no zone are read here; "today" comes in.

#include <QDate>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <optional>

namespace MiniMonth {

// The first day of the date's month.
QDate startOfMonth(const QDate& date);

// Always 42 days: from the Monday on or before the first of the month, so
// the month's day 1 sits in the first row and the trailing cells belong to
// the next month.
QList<QDate> gridDays(const QDate& visibleMonth);

// The stand-alone month name and the four-digit year in the locale's
// language, every word capitalised ("Mars 2025").
QString monthTitle(const QDate& visibleMonth, const QLocale& locale);

// The first day of the month `step` months away; none when the calendar
// cannot reach it (the view then stays where it is).
std::optional<QDate> shiftMonth(const QDate& visibleMonth, int step);

// The colour of a cell's number.
enum class NumberTone { onAccent, primary, text, faint };
// What fills the cell behind its number.
enum class CellFill { none, accent, cardElevated };

struct DayCell {
  QDate date;
  bool inMonth = false;
  bool today = false;
  bool selected = false;
  bool busy = false;

  // Selected wins over today, today over the month shown.
  NumberTone tone() const;
  CellFill fill() const;
  // Today's ring, left out when today is also the selected day.
  bool ring() const { return today && !selected; }
  double opacity() const { return inMonth ? 1.0 : 0.4; }
};

// The 42 cells of the month shown.
QList<DayCell> cells(const QDate& visibleMonth, const QDate& selected, const QDate& today,
                     const QSet<QDate>& busyDays);

// Sizes, in points, of the card and its parts.
inline constexpr double cardWidth = 232;
inline constexpr double padding = 10;
inline constexpr double sectionSpacing = 8;
inline constexpr double headerHeight = 26;  // the arrows' square
inline constexpr double weekdayRowHeight = 14;
inline constexpr double cellHeight = 26;
inline constexpr double gridSpacing = 2;
inline constexpr int rows = 6;
// The initials of Monday to Sunday in the app's language, the same under
// every locale (an English locale would start its week on Sunday).
inline constexpr const char* weekdayInitials[7] = {"L", "M", "M", "J", "V", "S", "D"};
inline constexpr const char* weekdayInitialsEnglish[7] = {"M", "T", "W", "T", "F", "S", "S"};

// The card's height: padding, header, weekday row, six rows, padding.
double cardHeight();
// Rectangles in the card's own coordinates (the card's top left is 0, 0).
QRectF previousArrowRect();
QRectF nextArrowRect();
QRectF titleRect();
QRectF weekdayRect(int column);
// The cell of a grid index 0-41 (row by row, Monday first).
QRectF cellRect(int index);

// What a click lands on.
struct Hit {
  enum class Kind { none, previous, next, day };
  Kind kind = Kind::none;
  int index = -1;  // the grid index, for a day
  bool operator==(const Hit&) const = default;
};
// A click in the gap between two cells hits nothing.
Hit hitTest(const QPointF& point);

}  // namespace MiniMonth
