/*
 * Draws a day's load in two widgets: a row of pills and a two-colour bar. Each widget stores what
 * its setter receives and repaints from it. The drawing itself sits in static functions that take
 * a painter and a rectangle, so it can also be used without an instance. Sizing and painting of a
 * pill rely on the same fonts and gaps and must change together.
 */
#include "kingdom/week/kingdom_week_calendar_day_stats_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_calendar_scope.h"
#include "kingdom/week/kingdom_week_paint.h"

namespace {

constexpr qreal kPillHeight = 22;
constexpr qreal kPillGap = 8;

}  // namespace

KingdomWeekCalendarDayStatsView::KingdomWeekCalendarDayStatsView(QWidget* parent) : QWidget(parent) {
  // The row may stretch sideways but keeps the height of its size hint.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KingdomWeekCalendarDayStatsView::setDay(const KingdomWeekCalendarDaySummary& day) {
  pills_ = KingdomWeekCalendarDayStats::pills(day);
  // The new texts can change the row's width, so the layout is told as well as the paint.
  updateGeometry();
  update();
}

// Adds up the margin, the 10-wide icon, the gaps and both texts: a value 20 wide and a label 30
// wide give 8 + 10 + 6 + 20 + 6 + 30 + 8 = 88. paintPill() walks the same steps, so a change in
// one belongs in both.
qreal KingdomWeekCalendarDayStatsView::pillWidth(const KingdomWeekCalendarDayStatPill& pill) {
  return 8 + 10 + 6 + QFontMetricsF(Theme::num(10)).horizontalAdvance(pill.value) + 6 +
         QFontMetricsF(Theme::body(10, true)).horizontalAdvance(pill.label) + 8;
}

void KingdomWeekCalendarDayStatsView::paintPill(QPainter& painter, const QRectF& rect,
                                                const KingdomWeekCalendarDayStatPill& pill, const QWidget* widget) {
  KingdomWeekPaint::plate(painter, rect, 7, KingdomWeekPaint::faded(Theme::color(Theme::text, widget), 0.06),
                          Qt::transparent, 0);
  qreal x = rect.left() + 8;
  IconCatalogue::paint(painter, QRectF(x, rect.center().y() - 5, 10, 10), pill.icon, Theme::color(pill.tint, widget));
  // The icon's 10 plus the gap of 6 counted in pillWidth().
  x += 16;
  painter.setFont(Theme::num(10));
  painter.setPen(Theme::color(Theme::text, widget));
  painter.drawText(QRectF(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   pill.value);
  x += QFontMetricsF(Theme::num(10)).horizontalAdvance(pill.value) + 6;
  painter.setFont(Theme::body(10, true));
  painter.setPen(Theme::color(Theme::textDim, widget));
  // In a rectangle narrower than pillWidth() the label's space could turn negative; it is held at
  // 0.
  painter.drawText(QRectF(x, rect.top(), std::max<qreal>(0, rect.right() - x), rect.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, pill.label);
}

QSize KingdomWeekCalendarDayStatsView::sizeHint() const {
  qreal width = 0;
  for (const KingdomWeekCalendarDayStatPill& pill : pills_) width += pillWidth(pill) + kPillGap;
  // The loop adds a gap after the last pill too, which is taken off here. Without pills that would
  // give -8, hence the floor at 0. Rounding up keeps the last label from losing a fraction of its
  // width.
  return {int(std::ceil(std::max<qreal>(0, width - kPillGap))), int(kPillHeight)};
}

void KingdomWeekCalendarDayStatsView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  qreal x = 0;
  // Centres the row when the widget is taller than a pill.
  const qreal top = (height() - kPillHeight) / 2;
  for (const KingdomWeekCalendarDayStatPill& pill : pills_) {
    const qreal width = pillWidth(pill);
    paintPill(painter, QRectF(x, top, width, kPillHeight), pill, this);
    x += width + kPillGap;
  }
}

KingdomWeekCalendarLoadMeterView::KingdomWeekCalendarLoadMeterView(QWidget* parent) : QWidget(parent) {}

void KingdomWeekCalendarLoadMeterView::setMinutes(qint64 personalMinutes, qint64 professionalMinutes) {
  personal_ = personalMinutes;
  professional_ = professionalMinutes;
  // Only a repaint: the minutes change the split inside the bar, not its size.
  update();
}

void KingdomWeekCalendarLoadMeterView::paint(QPainter& painter, const QRectF& rect, qint64 personalMinutes,
                                             qint64 professionalMinutes, const QWidget* widget) {
  const auto split = KingdomWeekCalendarLoadMeter::split(personalMinutes, professionalMinutes, rect.width());
  painter.save();
  QPainterPath clip;
  clip.addRoundedRect(rect, 3, 3);
  // The two fills are plain rectangles; the clip gives the bar its rounded ends wherever the
  // colours meet.
  painter.setClipPath(clip);
  painter.fillRect(QRectF(rect.left(), rect.top(), split.personalWidth, rect.height()),
                   Theme::color(KingdomWeekCalendarScopes::kPersonalGreen, widget));
  painter.fillRect(QRectF(rect.left() + split.personalWidth, rect.top(), split.professionalWidth, rect.height()),
                   Theme::color(Theme::primaryBright, widget));
  // The line is centred on the edge of the shape, so the clip would cut off its outer half. The
  // outline reuses the clip's path to follow the same corners.
  painter.setClipping(false);
  painter.setPen(QPen(QColor(255, 255, 255, 46), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(clip);
  painter.restore();
}

void KingdomWeekCalendarLoadMeterView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter, rect(), personal_, professional_, this);
}
