/*
 * Shows a scrolling month calendar on one widget and turns wheel, mouse, show and anchor changes
 * into state that the next paint reads. Scroll changes go through setOffset, and once the scroll
 * has settled reportTopRow asks state_ whether another month became lit and signals it. offset_
 * counts points from the top of the first row, so a row's place on the widget is its content y
 * plus headerAreaHeight minus offset_; painting and hit testing both rely on that shift. Anchor
 * moves scroll, and top rows are reported, only between a non-spontaneous show and the matching
 * hide.
 */
#include "calendar/grid/month_grid_view.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>

#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "calendar/grid/week_grid_model.h"
#include "rules/core/calendar_time.h"

namespace {

// Scales the opacity the colour already has instead of replacing it: 0.5 on a colour of opacity
// 0.8 gives 0.4.
QColor alpha(QColor c, double a) {
  c.setAlphaF(float(c.alphaF() * a));
  return c;
}

constexpr double headerInset = 6;

// Used both to measure the header and to paint it, so the captions fit the height reserved for
// them.
QFont captionFont() { return Theme::body(9, true); }

}  // namespace

// Each initialiser reads the ones before it: anchor_ calls now_ and uses zone_, and anchorDay()
// reads anchor_ and zone_ for state_. The members must stay declared in this order.
MonthGridView::MonthGridView(QTimeZone zone, Clock now, QWidget* parent)
    : QWidget(parent),
      zone_(std::move(zone)),
      now_(std::move(now)),
      anchor_(now_().toTimeZone(zone_)),
      state_(MonthGrid::State::created(anchorDay())),
      scrollAnimation_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("month-grid"));
  // Without tracking, move events arrive only while a button is held and hovering would light
  // nothing.
  setMouseTracking(true);
  scrollAnimation_->setDuration(250);
  scrollAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
  connect(scrollAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setOffset(value.toDouble()); });
  // The lit month follows the scroll once it has settled, not the frames in
  // between.
  connect(scrollAnimation_, &QVariantAnimation::finished, this, &MonthGridView::reportTopRow);
}

// The instant is moved into the zone before its date is taken. Sunday 2 March 2025 at 23:30 UTC is
// already Monday 00:30 in Paris, so it belongs to the week of 3 March.
QDateTime MonthGridView::monday(const QDateTime& of, const QTimeZone& zone) {
  return CalendarTime::startOfDay(WeekGrid::mondayOf(of.toTimeZone(zone).date()), zone);
}

QDate MonthGridView::anchorDay() const { return anchor_.toTimeZone(zone_).date(); }

// While hidden this only stores the anchor, and showEvent builds the page from it. On screen,
// anchorMoved yields a row only when the month differs from the lit one, so an owner that answers
// onFocusMonth with setAnchor causes no scroll back.
void MonthGridView::setAnchor(const QDateTime& anchor) {
  anchor_ = anchor.toTimeZone(zone_);
  if (!onScreen_) return;
  if (const auto row = state_.anchorMoved(anchorDay())) scrollToRow(*row, true);
  update();
}

void MonthGridView::setQuests(QList<Quest> timed, QList<Quest> allDay, EventTable rawEvents) {
  timed_ = std::move(timed);
  allDay_ = std::move(allDay);
  raw_ = std::move(rawEvents);
  update();
}

void MonthGridView::setTitleMode(CalendarTitleMode mode) {
  titleMode_ = mode;
  update();
}

// The last point is for the line under the captions: a caption 14 high gives 14 + 12 + 1 = 27,
// with the line at y 26.
double MonthGridView::headerAreaHeight() const {
  return std::ceil(QFontMetricsF(captionFont()).height()) + 2 * headerInset + 1;
}

// Held at zero when the widget is shorter than its captions.
double MonthGridView::viewportHeight() const { return std::max(height() - headerAreaHeight(), 0.0); }

std::optional<QRectF> MonthGridView::cellRect(const QDate& day) const {
  const auto cell = MonthGrid::cellRectOf(state_.refMonday, day, width());
  if (!cell) return std::nullopt;
  return cell->translated(0, headerAreaHeight() - offset_);
}

// Inverse of cellRect. Rows scrolled upwards continue beneath the captions, so without the first
// check a point there would find a hidden day.
std::optional<QDate> MonthGridView::dayAt(const QPointF& point) const {
  const double top = headerAreaHeight();
  if (point.y() < top) return std::nullopt;
  return MonthGrid::dayAt(state_.refMonday, {point.x(), point.y() - top + offset_}, width());
}

void MonthGridView::scrollToRow(int row, bool animated) {
  // A running animation would keep overwriting the offset, and reportTopRow stays silent while one
  // runs.
  scrollAnimation_->stop();
  // A month beyond the rows keeps the scroll where it is.
  const auto target = MonthGrid::scrollFor(row, viewportHeight());
  if (!target) return;
  // No finished signal follows a direct jump, so it reports the top row itself.
  if (!animated) {
    setOffset(*target);
    reportTopRow();
    return;
  }
  scrollAnimation_->setStartValue(offset_);
  scrollAnimation_->setEndValue(*target);
  scrollAnimation_->start();
}

void MonthGridView::setOffset(double offset) {
  offset_ = MonthGrid::clampScroll(offset, viewportHeight());
  // The content moves under a still pointer.
  if (pointer_) setHover(dayAt(*pointer_));
  update();
}

// Safe to call after any scroll, since topRowReported returns a month only when the lit one
// changes.
void MonthGridView::reportTopRow() {
  if (!onScreen_ || scrollAnimation_->state() == QAbstractAnimation::Running) return;
  if (const auto month = state_.topRowReported(MonthGrid::topRow(offset_)))
    emit onFocusMonth(CalendarTime::startOfDay(*month, zone_));
  update();
}

void MonthGridView::setHover(std::optional<QDate> day) {
  // Moves within one cell end here, without a repaint.
  if (state_.hoverDay == day) return;
  state_.hoverDay = day;
  update();
}

void MonthGridView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Back from a minimised window the page is as it was; shown by the screen
  // it starts afresh around the anchor.
  if (event->spontaneous()) return;
  state_ = MonthGrid::State::created(anchorDay());
  // Must be set before scrollToRow, whose report is dropped while off screen. shown() has already
  // lit the anchor's month by then, so opening emits no onFocusMonth. For 19 March 2025 it returns
  // row -3, the week holding 1 March.
  onScreen_ = true;
  scrollToRow(state_.shown(anchorDay()), false);
}

void MonthGridView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  scrollAnimation_->stop();
  onScreen_ = false;
  pointer_.reset();
  // A press made before hiding must not pair with a release after the next show.
  pressedDay_.reset();
}

void MonthGridView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The next animation frame clamps to the new height anyway, and the finished signal reports the
  // row.
  if (scrollAnimation_->state() == QAbstractAnimation::Running) return;
  setOffset(offset_);
  reportTopRow();
}

void MonthGridView::wheelEvent(QWheelEvent* event) {
  double delta = event->pixelDelta().y();
  // Devices without pixel deltas give angles, 120 to a wheel notch: at three lines a notch this
  // scrolls 60 points.
  if (event->pixelDelta().isNull())
    delta = event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines() * 20;
  // A purely sideways scroll is left to the base class.
  if (delta == 0) return QWidget::wheelEvent(event);
  scrollAnimation_->stop();
  setOffset(offset_ - delta);
  reportTopRow();
  event->accept();
}

void MonthGridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressedDay_ = dayAt(event->position());
  QWidget::mousePressEvent(event);
}

void MonthGridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const auto day = dayAt(event->position());
  // The test of day comes first because two empty optionals compare equal, and a click on the
  // captions would otherwise count as a pick.
  const bool picked = day && day == pressedDay_;
  pressedDay_.reset();
  if (picked) emit onPick(CalendarTime::startOfDay(*day, zone_));
}

void MonthGridView::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = event->position();
  setHover(dayAt(*pointer_));
  QWidget::mouseMoveEvent(event);
}

void MonthGridView::leaveEvent(QEvent* event) {
  // Cleared so that an animation still running does not light cells after the pointer has gone.
  pointer_.reset();
  setHover(std::nullopt);
  QWidget::leaveEvent(event);
}

void MonthGridView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Theme::color(Theme::base, this));

  // The weekday captions.
  const QFont caption = captionFont();
  const double captionH = std::ceil(QFontMetricsF(caption).height());
  const QStringList headers = MonthGrid::headers(QLocale());
  p.setFont(caption);
  p.setPen(Theme::color(Theme::textDim, this));
  for (int i = 0; i < 7; ++i) {
    const QRectF column = MonthGrid::cellRect(0, i, width());
    p.drawText(QRectF(column.x(), headerInset, column.width(), captionH), Qt::AlignCenter, headers.at(i));
  }
  const double top = headerAreaHeight();
  p.fillRect(QRectF(0, top - 1, width(), 1), alpha(Theme::color(Theme::border, this), 0.4));

  // The rows in view; only their days' quests are gathered.
  p.setClipRect(QRectF(0, top, width(), height() - top));
  const auto [first, last] = MonthGrid::visibleRows(offset_, viewportHeight());
  const QDate firstDay = state_.refMonday.addDays(qint64(first) * 7);
  // Six days past the last row's Monday is its Sunday: rows 0 to 5 cover days 0 to 41 from the
  // reference Monday.
  const QDate lastDay = state_.refMonday.addDays(qint64(last) * 7 + 6);
  // The order of the two lists matters: quests starting at the same instant keep list order, timed
  // before all-day.
  const auto byDay = MonthGrid::questsByDay(firstDay, lastDay, {timed_, allDay_}, raw_, zone_);
  const QDate today = now_().toTimeZone(zone_).date();
  for (int row = first; row <= last; ++row)
    for (int column = 0; column < 7; ++column) {
      const QDate day = state_.refMonday.addDays(qint64(row) * 7 + column);
      const QRectF cell = MonthGrid::cellRect(row, column, width()).translated(0, top - offset_);
      paintCell(p, day, cell, byDay.value(day), today);
    }
}

void MonthGridView::paintCell(QPainter& p, const QDate& day, const QRectF& cell,
                              const QList<Quest>& dayQuests, const QDate& today) const {
  const bool current = state_.currentMonthStart && MonthGrid::inSameMonth(day, *state_.currentMonthStart);
  const bool isToday = day == today;
  const bool isFirst = day.day() == 1;
  if (state_.hoverDay == day)
    p.fillRect(cell, alpha(Theme::color(Theme::cardElevated, this), 0.9));
  else if (current)
    p.fillRect(cell, alpha(Theme::color(Theme::card, this), 0.5));
  // The grid: each cell draws its top and leading lines.
  const QColor gridLine = alpha(Theme::color(Theme::border, this), 0.12);
  // Lines stay inside their own cell, because cells painted later may fill their whole rectangle
  // and would cover anything reaching into them.
  p.fillRect(QRectF(cell.x(), cell.y(), cell.width(), 1), gridLine);
  p.fillRect(QRectF(cell.x(), cell.y(), 1, cell.height()), gridLine);

  const QRectF content =
      cell.adjusted(MonthGrid::cellInset, MonthGrid::cellInset, -MonthGrid::cellInset, -MonthGrid::cellInset);
  p.save();
  // Intersecting keeps the clip set by paintEvent, so a row partly scrolled away does not paint
  // over the captions.
  p.setClipRect(content, Qt::IntersectClip);
  // The day badge, on a capsule on today and on the first of a month.
  const QFont badgeFont = Theme::body(11, true);
  const QFontMetricsF badgeMetrics(badgeFont);
  const QString badge = MonthGrid::badgeText(day, QLocale());
  const QRectF badgeBox(content.x(), content.y(), badgeMetrics.horizontalAdvance(badge) + 10,
                        std::ceil(badgeMetrics.height()) + 2);
  if (isToday || isFirst) {
    QPainterPath capsule;
    capsule.addRoundedRect(badgeBox, badgeBox.height() / 2, badgeBox.height() / 2);
    // Today's colour wins when today is also the first of a month.
    p.fillPath(capsule, Theme::color(isToday ? Theme::primary : Theme::cardElevated, this));
  }
  p.setFont(badgeFont);
  p.setPen(Theme::color(isToday ? Theme::onAccentText : current ? Theme::text : Theme::textFaint, this));
  p.drawText(badgeBox, Qt::AlignCenter | Qt::TextSingleLine, badge);

  // Up to three quests, then the count of the others.
  const MonthGrid::CellLines lines = MonthGrid::cellLines(dayQuests);
  const QFont lineFont = Theme::body(8, true);
  const QFontMetricsF lineMetrics(lineFont);
  const double lineH = std::ceil(lineMetrics.height());
  const double gap = lineMetrics.horizontalAdvance(QLatin1Char(' '));
  double y = badgeBox.bottom() + 2;
  p.setFont(lineFont);
  p.setPen(Theme::color(current ? Theme::textDim : Theme::textFaint, this));
  for (const Quest& q : lines.shown) {
    const QRectF icon(content.x(), y, lineH, lineH);
    PixelSprite::paint(p, icon, QStringLiteral("archetype_") + q.archetypeId, q.emoji);
    const double x = icon.right() + gap;
    // In a narrow column the icon can use up the whole width, and the space left for the title
    // would turn negative.
    const QString title = lineMetrics.elidedText(MonthGrid::lineTitle(q, titleMode_), Qt::ElideRight,
                                                 std::max(content.right() - x, 0.0));
    p.drawText(QRectF(x, y, content.right() - x, lineH),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    y += lineH + 2;
  }
  if (lines.more > 0) {
    p.setFont(Theme::body(8));
    p.setPen(Theme::color(Theme::textFaint, this));
    p.drawText(QRectF(content.x(), y, content.width(), lineH),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, MonthGrid::moreLabel(lines.more));
  }
  // Lifts the content clip, which would cut off the borders at the cell's edge.
  p.restore();

  // Where one month meets the next, then the lit month's outline.
  const QColor border = Theme::color(Theme::border, this);
  const MonthGrid::Edges boundary = MonthGrid::boundaryEdges(day);
  if (boundary.top) p.fillRect(QRectF(cell.x(), cell.y(), cell.width(), 1), border);
  if (boundary.leading) p.fillRect(QRectF(cell.x(), cell.y(), 1, cell.height()), border);
  // Drawn last and two points wide, so it covers the thinner boundary line. On Monday 31 March
  // 2025 it has a bottom and a trailing edge, since both 7 April below and 1 April beside it are
  // in another month.
  const MonthGrid::Edges frame = MonthGrid::focusEdges(day, state_.currentMonthStart);
  const QColor primary = Theme::color(Theme::primary, this);
  if (frame.top) p.fillRect(QRectF(cell.x(), cell.y(), cell.width(), 2), primary);
  if (frame.bottom) p.fillRect(QRectF(cell.x(), cell.bottom() - 2, cell.width(), 2), primary);
  if (frame.leading) p.fillRect(QRectF(cell.x(), cell.y(), 2, cell.height()), primary);
  if (frame.trailing) p.fillRect(QRectF(cell.right() - 2, cell.y(), 2, cell.height()), primary);
}
