#pragma once
// The numbers of the month page: an endless-looking column of Monday-first
// week rows around a reference Monday, what each day cell lists, where a
// point falls, and which month is lit as the user scrolls. The widget only
// paints what this model computes.
//
// Rows are numbered from the reference Monday (row 0) and exist from
// `firstRow` to `lastRow`. A "content" coordinate is measured from the top of
// the first row; the widget scrolls a viewport over it.

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/display_preferences.h"
#include "rules/quest/day_event.h"
#include "rules/quest/event_table.h"
#include "rules/quest/quest.h"

namespace MonthGrid {

inline constexpr double cellH = 92;     // a cell's content area
inline constexpr double cellInset = 4;  // around the content, every side
inline constexpr double rowHeight = cellH + 2 * cellInset;
inline constexpr int firstRow = -156;
inline constexpr int lastRow = 156;
inline constexpr int rowCount = lastRow - firstRow + 1;
inline constexpr double contentHeight = rowCount * rowHeight;
inline constexpr qsizetype linesPerCell = 3;

// --- Days and weeks ---

// The seven days of row `row`, Monday first.
QList<QDate> days(const QDate& refMonday, int row);
// The row of the week holding the day (negative before the reference week);
// it may lie outside the rows that exist.
int weekIdx(const QDate& refMonday, const QDate& day);
inline bool rowExists(int row) { return row >= firstRow && row <= lastRow; }
QDate monthStart(const QDate& day);
bool inSameMonth(const QDate& a, const QDate& b);
// Whether the day and the day `k` days away lie in the same month.
bool sameMonth(const QDate& day, int k);

// The weekday captions, Monday first whatever the locale's first day:
// abbreviated, upper-cased, without dots ("LUN" in French).
QStringList headers(const QLocale& locale);
// The day's badge: "1 " and the abbreviated month on the first of a month
// ("1 janv."), else the day number.
QString badgeText(const QDate& day, const QLocale& locale);

// --- What a cell lists ---

// The quests of each day from `first` to `last` (days without any absent),
// in order of start, ties keeping the order of `quests`. A quest shows on the
// day it starts; one whose loaded event (`rawEvents`, keyed as the quest
// store keys them) is all-day shows on every day the event covers, its end
// being exclusive.
QHash<QDate, QList<Quest>> questsByDay(const QDate& first, const QDate& last, const QList<Quest>& quests,
                                       const EventTable& rawEvents, const QTimeZone& zone);
// The same over the lists one after the other, as if joined (a window's
// lists are never copied into one for it).
QHash<QDate, QList<Quest>> questsByDay(const QDate& first, const QDate& last,
                                       const QList<QList<Quest>>& lists, const EventTable& rawEvents,
                                       const QTimeZone& zone);

// The lines of a cell: its first three quests, and how many more there are.
struct CellLines {
  QList<Quest> shown;
  qsizetype more = 0;
};
CellLines cellLines(const QList<Quest>& dayQuests);
// "" when nothing is hidden, else "+n" (localised).
QString moreLabel(qsizetype more);
// A quest line's title in the calendar's title mode.
QString lineTitle(const Quest& quest, CalendarTitleMode mode);

// --- Outlines ---

struct Edges {
  bool top = false;
  bool bottom = false;
  bool leading = false;
  bool trailing = false;
  bool operator==(const Edges&) const = default;
};
// The thin month boundary: the top edge over the first seven days of a
// month, the leading edge of each month's first day.
Edges boundaryEdges(const QDate& day);
// The focused month's outline: on a day of that month, each edge whose
// neighbour lies in another month; nothing on other days.
Edges focusEdges(const QDate& day, const std::optional<QDate>& currentMonthStart);

// --- Geometry (content coordinates) ---

double rowTop(int row);
// The cell of a row and column (0 = Monday); the seven columns share the
// width, their edges on whole points.
QRectF cellRect(int row, int column, double width);
// The day under a point, absent outside the rows or the width.
std::optional<QDate> dayAt(const QDate& refMonday, const QPointF& point, double width);
// Where the day's cell is, absent when its row does not exist.
std::optional<QRectF> cellRectOf(const QDate& refMonday, const QDate& day, double width);
// The scroll offsets the viewport can take.
double clampScroll(double offset, double viewportHeight);
// The offset that brings the row to the top, as near as the ends allow;
// absent for a row that does not exist.
std::optional<double> scrollFor(int row, double viewportHeight);
// The row occupying the top edge of the viewport.
int topRow(double offset);
// The rows the viewport shows, partly or wholly, first and last.
std::pair<int, int> visibleRows(double offset, double viewportHeight);

// --- The page's state as the user scrolls and the screen moves ---

struct State {
  QDate refMonday;                         // Monday of row 0
  std::optional<int> topWeekIdx;           // the row at the top, once known
  std::optional<QDate> currentMonthStart;  // the focused month, once shown
  std::optional<QDate> hoverDay;           // the day under the pointer

  // A page for the anchor's day: row 0 holds its week; nothing else known.
  static State created(const QDate& anchorDay);
  // The page appears: the anchor's month is focused; the row holding its
  // first day goes to the top.
  int shown(const QDate& anchorDay);
  // The screen moved its anchor: a move into another month focuses it and
  // asks for the row holding its first day at the top; a move within the
  // focused month, or before the page was shown, changes nothing.
  std::optional<int> anchorMoved(const QDate& anchorDay);
  // The viewport reports its top row: the month of the row below it becomes
  // the focused one. Answers that month when it changed, for the screen.
  std::optional<QDate> topRowReported(int row);
};

}  // namespace MonthGrid
