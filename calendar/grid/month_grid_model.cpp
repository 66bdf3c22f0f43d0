/*
 * Computes the month page: the dates of its rows, the quests of each day, the outlines, the cell
 * geometry and the focused month. Dates and positions meet in the row number, which weekIdx()
 * derives from a date and rowTop() turns into a content offset. State links scrolling and the
 * screen's anchor in both directions: shown() and anchorMoved() answer a row to scroll to, while
 * topRowReported() answers a month for the screen.
 */
#include "calendar/grid/month_grid_model.h"

#include <algorithm>
#include <cmath>

#include "app/ui/localized.h"
#include "calendar/grid/week_grid_model.h"
#include "data/quest_store.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/quest/quest_engine.h"

namespace MonthGrid {

QList<QDate> days(const QDate& refMonday, int row) {
  const QDate start = refMonday.addDays(qint64(row) * 7);
  QList<QDate> out;
  for (int i = 0; i < 7; ++i) out.append(start.addDays(i));
  return out;
}

int weekIdx(const QDate& refMonday, const QDate& day) {
  // Both ends are Mondays, so the division is exact.
  return int(refMonday.daysTo(WeekGrid::mondayOf(day)) / 7);
}

QDate monthStart(const QDate& day) { return QDate(day.year(), day.month(), 1); }

bool inSameMonth(const QDate& a, const QDate& b) { return a.year() == b.year() && a.month() == b.month(); }

bool sameMonth(const QDate& day, int k) { return inSameMonth(day, day.addDays(k)); }

QStringList headers(const QLocale& locale) {
  QStringList out;
  for (int i = 0; i < 7; ++i) {
    // 1 January 2024 was a Monday, so adding i walks from Monday to Sunday.
    QString caption = locale.toString(QDate(2024, 1, 1).addDays(i), QStringLiteral("ddd")).toUpper();
    out.append(caption.remove(QLatin1Char('.')));
  }
  return out;
}

QString badgeText(const QDate& day, const QLocale& locale) {
  if (day.day() != 1) return QString::number(day.day());
  return QStringLiteral("1 ") + locale.toString(day, QStringLiteral("MMM"));
}

QHash<QDate, QList<Quest>> questsByDay(const QDate& first, const QDate& last, const QList<Quest>& quests,
                                       const EventTable& rawEvents, const QTimeZone& zone) {
  return questsByDay(first, last, QList<QList<Quest>>{quests}, rawEvents, zone);
}

QHash<QDate, QList<Quest>> questsByDay(const QDate& first, const QDate& last,
                                       const QList<QList<Quest>>& lists, const EventTable& rawEvents,
                                       const QTimeZone& zone) {
  QHash<QDate, QList<Quest>> out;
  for (const QList<Quest>& quests : lists)
    for (const Quest& q : quests) {
      const QDate start = q.startDate.toDateTime().toTimeZone(zone).date();
      // A start after the range can be dropped at once, but one before it cannot: an all-day event
      // may still reach into the range.
      if (!start.isValid() || start > last) continue;
      const auto raw =
          rawEvents.constFind(QuestStore::occurrenceKey(QuestStore::eventIdentifier(q), q.startDate));
      // Without a loaded event the quest counts as timed and is listed on its start day only.
      if (raw == rawEvents.cend() || !raw->allDay) {
        if (start >= first) out[start].append(q);
        continue;
      }
      // Starts at the later of the quest's day and the range, and stops at the first day not
      // covered, as covered days are consecutive. An event from the 10th to the 13th, end
      // exclusive, in a range starting on the 11th is listed on the 11th and 12th.
      for (QDate d = std::max(start, first); d <= last; d = d.addDays(1)) {
        const Instant dayStart = Instant::fromDateTime(CalendarTime::startOfDay(d, zone));
        if (!QuestEngine::allDayCovers(dayStart, raw->startDate, raw->endDate, zone)) break;
        out[d].append(q);
      }
    }
  // Days are filled in list order, so each one needs sorting; the stable sort is what keeps ties
  // in that order. An all-day quest begun on an earlier day comes before those starting today.
  for (QList<Quest>& list : out)
    std::stable_sort(list.begin(), list.end(),
                     [](const Quest& a, const Quest& b) { return a.startDate < b.startDate; });
  return out;
}

CellLines cellLines(const QList<Quest>& dayQuests) {
  return {dayQuests.mid(0, linesPerCell), std::max<qsizetype>(dayQuests.size() - linesPerCell, 0)};
}

QString moreLabel(qsizetype more) {
  if (more <= 0) return {};
  return Format::format(localized("+%lld"), {qint64(more)});
}

QString lineTitle(const Quest& quest, CalendarTitleMode mode) { return WeekGrid::primaryTitle(quest, mode); }

// Bottom and trailing stay false because the neighbouring day draws the same boundary as its own
// top or leading edge. For 7 March the day a week before is in February, so top is set; for 8
// March it is 1 March, so it is not.
Edges boundaryEdges(const QDate& day) { return {!sameMonth(day, -7), false, !sameMonth(day, -1), false}; }

Edges focusEdges(const QDate& day, const std::optional<QDate>& currentMonthStart) {
  if (!currentMonthStart || !inSameMonth(day, *currentMonthStart)) return {};
  return {!sameMonth(day, -7), !sameMonth(day, 7), !sameMonth(day, -1), !sameMonth(day, 1)};
}

double rowTop(int row) { return double(row - firstRow) * rowHeight; }

namespace {
// Column edges fall on whole points so that the grid lines stay crisp.
double columnEdge(int column, double width) { return std::round(width * column / 7.0); }
}  // namespace

// The width is the difference of two rounded edges, so neighbours meet without gap or overlap: a
// width of 100 has edges at 0, 14, 29 and 43, giving cells 14, 15 and 14 wide.
QRectF cellRect(int row, int column, double width) {
  const double x0 = columnEdge(column, width);
  return {x0, rowTop(row), columnEdge(column + 1, width) - x0, rowHeight};
}

std::optional<QDate> dayAt(const QDate& refMonday, const QPointF& point, double width) {
  if (width <= 0 || point.x() < 0 || point.x() >= width || point.y() < 0 || point.y() >= contentHeight)
    return std::nullopt;
  const int row = firstRow + int(point.y() / rowHeight);
  // Walks the same rounded edges as cellRect() so that a point falls in the cell drawn under it.
  // At width 100, x = 14.1 is in column 1, where dividing by a seventh of the width would give
  // column 0.
  int column = 0;
  while (column < 6 && point.x() >= columnEdge(column + 1, width)) ++column;
  return refMonday.addDays(qint64(row) * 7 + column);
}

std::optional<QRectF> cellRectOf(const QDate& refMonday, const QDate& day, double width) {
  const int row = weekIdx(refMonday, day);
  if (!rowExists(row)) return std::nullopt;
  return cellRect(row, day.dayOfWeek() - 1, width);
}

double clampScroll(double offset, double viewportHeight) {
  // The inner max keeps the upper bound from going below 0, which std::clamp requires; a viewport
  // taller than the content always gets 0.
  return std::clamp(offset, 0.0, std::max(contentHeight - viewportHeight, 0.0));
}

std::optional<double> scrollFor(int row, double viewportHeight) {
  if (!rowExists(row)) return std::nullopt;
  return clampScroll(rowTop(row), viewportHeight);
}

int topRow(double offset) {
  return std::clamp(firstRow + int(std::floor(offset / rowHeight)), firstRow, lastRow);
}

std::pair<int, int> visibleRows(double offset, double viewportHeight) {
  const double bottom = offset + std::max(viewportHeight, 0.0);
  // The ceil minus one leaves out a row that only touches the bottom: offset 100 and height 200
  // end at 300, giving the second and third rows. With a height of 0 this can fall one above the
  // top row, hence the lower bound of the clamp below.
  const int last = firstRow + int(std::ceil(bottom / rowHeight)) - 1;
  return {topRow(offset), std::clamp(last, topRow(offset), lastRow)};
}

State State::created(const QDate& anchorDay) { return {WeekGrid::mondayOf(anchorDay), {}, {}, {}}; }

// The answered row may lie outside the rows that exist; scrollFor() then gives no offset.
int State::shown(const QDate& anchorDay) {
  currentMonthStart = monthStart(anchorDay);
  return weekIdx(refMonday, *currentMonthStart);
}

std::optional<int> State::anchorMoved(const QDate& anchorDay) {
  // Comparing with the focused month means that an anchor set to the month topRowReported() has
  // just answered asks for no scroll back.
  if (!currentMonthStart || inSameMonth(anchorDay, *currentMonthStart)) return std::nullopt;
  currentMonthStart = monthStart(anchorDay);
  return weekIdx(refMonday, *currentMonthStart);
}

std::optional<QDate> State::topRowReported(int row) {
  if (topWeekIdx == row) return std::nullopt;
  topWeekIdx = row;
  // The row below the top one decides: the top row may still be mostly the
  // month before.
  const QDate month = monthStart(refMonday.addDays((qint64(row) + 1) * 7));
  // Once a row asked for by shown() or anchorMoved() is at the top, the Monday below it is the 2nd
  // to the 8th of the focused month, so that scroll ends here without reporting a change.
  if (currentMonthStart && inSameMonth(*currentMonthStart, month)) return std::nullopt;
  currentMonthStart = month;
  return month;
}

}  // namespace MonthGrid
