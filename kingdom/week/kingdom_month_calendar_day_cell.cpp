#include "kingdom/week/kingdom_month_calendar_day_cell.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_month_calendar_day_cell_model.h"
#include "kingdom/week/kingdom_week_calendar_day_stats_view.h"
#include "kingdom/week/kingdom_week_calendar_scope.h"
#include "kingdom/week/kingdom_week_paint.h"
#include "rules/core/date_skeleton.h"

namespace Cell = KingdomMonthCalendarDayCellModel;
using KingdomWeekPaint::faded;

KingdomMonthCalendarDayCell::KingdomMonthCalendarDayCell(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setMinimumSize(40, 40);
}

void KingdomMonthCalendarDayCell::setDay(Day day, SourceOf sourceForQuest, const QTimeZone& zone,
                                         const QString& localeName) {
  day_ = std::move(day);
  quests_ = Cell::quests(day_.summary, day_.scope);
  sourceForQuest_ = std::move(sourceForQuest);
  zone_ = zone;
  localeName_ = localeName;
  hovered_ = false;
  setObjectName(QStringLiteral("month-day-") + day_.summary.id);
  setToolTip(Cell::tooltip(day_.summary, quests_.size(), zone_, localeName_));
  update();
}

qsizetype KingdomMonthCalendarDayCell::shownLines() const { return Cell::lineBudget(height(), quests_.size()); }

QString KingdomMonthCalendarDayCell::overflowText() const { return Cell::overflowText(quests_.size(), shownLines()); }

void KingdomMonthCalendarDayCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Cell::Look look = Cell::look(day_.inMonth, day_.isToday, day_.selected, hovered_);
  painter.setOpacity(look.opacity);
  const QRectF stone = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);

  if (look.shadow) {
    KingdomWeekPaint::plate(painter, stone.adjusted(-1.5, -1.5, 1.5, 1.5), 8,
                            Qt::transparent, faded(Theme::color(*look.shadow, this), look.shadowOpacity), 3);
  }
  QLinearGradient fill(stone.topLeft(), stone.bottomLeft());
  const ColorPair top = look.raisedStone ? Theme::primaryBright : Theme::cardElevated;
  const ColorPair bottom = look.raisedStone ? Theme::primary : Theme::card;
  fill.setColorAt(0, faded(Theme::color(top, this), (look.raisedStone ? 0.28 : 0.9) * 0.92));
  fill.setColorAt(1, faded(Theme::color(bottom, this), (look.raisedStone ? 0.24 : 0.9) * 0.92));
  QPainterPath shape;
  shape.addRoundedRect(stone, 7, 7);
  painter.fillPath(shape, fill);
  painter.setPen(QPen(faded(Theme::color(look.stroke, this), look.strokeOpacity), look.strokeWidth));
  painter.drawPath(shape);

  const QRectF content = stone.adjusted(6, 6, -6, -6);
  const QColor faint = Theme::color(Theme::textFaint, this);
  // Header: the day's number, the medal, the count of the quests left out.
  painter.setFont(Theme::num(12));
  painter.setPen(Theme::color(look.dayNumber, this));
  const QString number = QString::number(day_.summary.date.toTimeZone(zone_).date().day());
  const QRectF header(content.left(), content.top(), content.width(), 16);
  painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, number);
  if (day_.isSealed) {
    QFont medal = painter.font();
    medal.setPixelSize(8);
    painter.setFont(medal);
    const qreal left = header.left() + QFontMetricsF(Theme::num(12)).horizontalAdvance(number) + 4;
    painter.drawText(QRectF(left, header.top(), 14, header.height()), Qt::AlignCenter, QStringLiteral("🏅"));
  }
  const qsizetype lines = shownLines();
  if (const QString overflow = overflowText(); !overflow.isEmpty()) {
    painter.setFont(Theme::num(9));
    painter.setPen(faint);
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, overflow);
  }

  // The quest lines.
  qreal y = header.bottom() + 3;
  for (qsizetype i = 0; i < lines; ++i) {
    const Quest& quest = quests_[i];
    const QRectF line(content.left(), y, content.width(), 11);
    const auto source = sourceForQuest_ ? sourceForQuest_(quest) : std::nullopt;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(Cell::lineColor(quest, source), this));
    painter.drawRoundedRect(QRectF(line.left(), line.center().y() - 5, 3, 10), 1, 1);
    painter.setFont(Theme::num(9));
    painter.setPen(day_.inMonth ? Theme::color(Theme::amber, this) : faint);
    const QString start =
        DateSkeleton::formatPattern(quest.startDate.toDateTime(), zone_, QStringLiteral("HH:mm"), localeName_);
    const qreal startWidth = QFontMetricsF(Theme::num(9)).horizontalAdvance(start);
    painter.drawText(QRectF(line.left() + 7, line.top(), startWidth, line.height()), Qt::AlignVCenter, start);
    const QFont nameFont = Theme::body(10, true);
    painter.setFont(nameFont);
    painter.setPen(day_.inMonth ? Theme::color(Theme::text, this) : faint);
    const QRectF nameRect(line.left() + 11 + startWidth, line.top(), line.right() - line.left() - 11 - startWidth,
                          line.height());
    painter.drawText(nameRect, Qt::AlignVCenter,
                     QFontMetricsF(nameFont).elidedText(quest.name, Qt::ElideRight, nameRect.width()));
    y += 14;
  }

  // The load bar of both kinds, whatever the scope.
  if (!day_.summary.personalQuests.isEmpty() || !day_.summary.professionalQuests.isEmpty()) {
    const QRectF bar(content.left(), std::min(y + 1, content.bottom() - 4), content.width(), 4);
    painter.save();
    painter.setOpacity(look.opacity * look.loadBarOpacity);
    KingdomWeekCalendarLoadMeterView::paint(painter, bar, KingdomWeekCalendarDayStats::minutes(day_.summary.personalQuests),
                                            KingdomWeekCalendarDayStats::minutes(day_.summary.professionalQuests), this);
    painter.restore();
  }
}

void KingdomMonthCalendarDayCell::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void KingdomMonthCalendarDayCell::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

void KingdomMonthCalendarDayCell::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap) onTap();
}
