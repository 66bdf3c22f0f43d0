/*
 * Computes a month card without drawing it: the dates and states of its days, and the rectangles
 * that they and the header occupy. cells and cellRect number the days alike, row by row from the
 * Monday on or before the first of the month, and hitTest answers with that same number. No state
 * is kept between calls; results come from the arguments and the layout constants.
 */
#include "app/ui/mini_month.h"

#include "rules/core/text_case.h"

namespace MiniMonth {

QDate startOfMonth(const QDate& date) {
  if (!date.isValid()) return date;
  return QDate(date.year(), date.month(), 1);
}

QList<QDate> gridDays(const QDate& visibleMonth) {
  const QDate first = startOfMonth(visibleMonth);
  if (!first.isValid()) return {};
  // Monday is day 1 of the week here, so the days shown before the first
  // are its weekday number less one: none for a Monday, six for a Sunday.
  const QDate start = first.addDays(-(first.dayOfWeek() - 1));
  QList<QDate> days;
  // Six weeks hold any month: at most six days before the first and 31 of its own make 37, more
  // than five weeks' 35.
  days.reserve(42);
  for (int i = 0; i < 42; ++i) days.append(start.addDays(i));
  return days;
}

QString monthTitle(const QDate& visibleMonth, const QLocale& locale) {
  // The year is padded to four digits, so 987 is shown as 0987.
  const QString text = locale.standaloneMonthName(visibleMonth.month(), QLocale::LongFormat) + u' ' +
                       QString::number(visibleMonth.year()).rightJustified(4, u'0');
  return Text::capitalized(text);
}

std::optional<QDate> shiftMonth(const QDate& visibleMonth, int step) {
  const QDate moved = startOfMonth(visibleMonth).addMonths(step);
  // Reached for an invalid month, which stays invalid through both calls, and for a step beyond
  // the dates QDate can hold.
  if (!moved.isValid()) return std::nullopt;
  return startOfMonth(moved);
}

// The order of the tests is the precedence: today, when selected, looks selected, and today keeps
// its tone even in a neighbouring month's grid.
NumberTone DayCell::tone() const {
  if (selected) return NumberTone::onAccent;
  if (today) return NumberTone::primary;
  if (inMonth) return NumberTone::text;
  return NumberTone::faint;
}

CellFill DayCell::fill() const {
  if (selected) return CellFill::accent;
  if (today) return CellFill::cardElevated;
  return CellFill::none;
}

QList<DayCell> cells(const QDate& visibleMonth, const QDate& selected, const QDate& today,
                     const QSet<QDate>& busyDays) {
  const QDate first = startOfMonth(visibleMonth);
  QList<DayCell> out;
  for (const QDate& d : gridDays(visibleMonth)) {
    DayCell cell;
    cell.date = d;
    cell.inMonth = d.year() == first.year() && d.month() == first.month();
    cell.today = d == today;
    cell.selected = d == selected;
    cell.busy = busyDays.contains(d);
    out.append(cell);
  }
  return out;
}

namespace {

constexpr double contentWidth = cardWidth - 2 * padding;
constexpr double gridTop = padding + headerHeight + sectionSpacing + weekdayRowHeight + sectionSpacing;

// Seven columns have six gaps between them.
double columnWidth() { return (contentWidth - 6 * gridSpacing) / 7; }

double columnX(int column) { return padding + column * (columnWidth() + gridSpacing); }

}  // namespace

double cardHeight() { return gridTop + rows * cellHeight + (rows - 1) * gridSpacing + padding; }

QRectF previousArrowRect() { return QRectF(padding, padding, headerHeight, headerHeight); }

QRectF nextArrowRect() {
  return QRectF(cardWidth - padding - headerHeight, padding, headerHeight, headerHeight);
}

QRectF titleRect() {
  // Between the arrows, with the header's spacing of 6 on either side.
  const double left = padding + headerHeight + 6;
  // Taking the left margin off twice keeps the title centred on the card.
  return QRectF(left, padding, cardWidth - 2 * left, headerHeight);
}

QRectF weekdayRect(int column) {
  return QRectF(columnX(column), padding + headerHeight + sectionSpacing, columnWidth(), weekdayRowHeight);
}

QRectF cellRect(int index) {
  // Index 9 is row 1, column 2: the Wednesday of the second week.
  const int row = index / 7;
  const int column = index % 7;
  return QRectF(columnX(column), gridTop + row * (cellHeight + gridSpacing), columnWidth(), cellHeight);
}

Hit hitTest(const QPointF& point) {
  if (previousArrowRect().contains(point)) return {Hit::Kind::previous, -1};
  if (nextArrowRect().contains(point)) return {Hit::Kind::next, -1};
  for (int i = 0; i < rows * 7; ++i)
    if (cellRect(i).contains(point)) return {Hit::Kind::day, i};
  // A point in a gap between cells, or outside them, falls through to here.
  return {};
}

}  // namespace MiniMonth
