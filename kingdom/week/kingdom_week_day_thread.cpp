#include "kingdom/week/kingdom_week_day_thread.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_paint.h"

namespace {

constexpr int kStatusRowGap = 8;
constexpr int kRowHeight = 34;  // 6 above and below a 22-point pill
constexpr qreal kPillHeight = 22;

QString statusCountText(qsizetype count) { return QString::number(count); }

qreal pillWidth(const KingdomWeekDayThreadModel::StatusCount& status) {
  return 8 + 7 + 4 + QFontMetricsF(Theme::num(10)).horizontalAdvance(statusCountText(status.count)) + 4 +
         QFontMetricsF(Theme::body(10, true))
             .horizontalAdvance(KingdomWeekQuestStatuses::label(status.status, status.count)) +
         8;
}

}  // namespace

KingdomWeekDayThread::KingdomWeekDayThread(KingdomTerritoryOverrideStore* moves, QWidget* parent)
    : QWidget(parent), agenda_(new KingdomWeekCalendarAgendaPanel(moves, this)) {
  setObjectName(QStringLiteral("day-thread"));
  agenda_->setOutline(Theme::amber, 0.75, 1.5);
}

void KingdomWeekDayThread::setThread(QList<KingdomWeekDayThreadModel::StatusCount> statuses,
                                     KingdomWeekCalendarAgendaPanel::Inputs agenda, const QTimeZone& zone,
                                     const QString& localeName) {
  statuses_ = std::move(statuses);
  agenda_->setInputs(std::move(agenda), zone, localeName);
  relayout();
  update();
}

int KingdomWeekDayThread::statusRowHeight() const { return statuses_.isEmpty() ? 0 : kRowHeight; }

int KingdomWeekDayThread::preferredHeight(int maxHeight) const {
  const int top = statusRowHeight() ? statusRowHeight() + kStatusRowGap : 0;
  return std::min(maxHeight, top + agenda_->preferredHeight(kWidth));
}

void KingdomWeekDayThread::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void KingdomWeekDayThread::mousePressEvent(QMouseEvent* event) { event->accept(); }

void KingdomWeekDayThread::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void KingdomWeekDayThread::relayout() {
  // The agenda moves up when the scope leaves the day without a status row.
  const int top = statusRowHeight() ? statusRowHeight() + kStatusRowGap : 0;
  agenda_->setGeometry(0, top, width(), std::max(0, std::min(height() - top, agenda_->preferredHeight(width()))));
}

void KingdomWeekDayThread::paintEvent(QPaintEvent*) {
  if (statuses_.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF row(0.5, 0.5, width() - 1, kRowHeight - 1);
  KingdomWeekPaint::plate(painter, row, 9, KingdomWeekPaint::faded(Theme::color(Theme::card, this), 0.92),
                          Theme::color(Theme::border, this), 1);
  qreal x = row.left() + 10;
  const qreal top = row.center().y() - kPillHeight / 2;
  for (const KingdomWeekDayThreadModel::StatusCount& status : statuses_) {
    const qreal width = pillWidth(status);
    const QRectF pill(x, top, width, kPillHeight);
    const QColor statusTint = Theme::color(KingdomWeekQuestStatuses::tint(status.status), this);
    KingdomWeekPaint::plate(painter, pill, 6, KingdomWeekPaint::faded(statusTint, 0.12), Qt::transparent, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(statusTint);
    painter.drawEllipse(QRectF(pill.left() + 8, pill.center().y() - 3.5, 7, 7));
    qreal textX = pill.left() + 19;
    painter.setFont(Theme::num(10));
    painter.setPen(Theme::color(Theme::text, this));
    painter.drawText(QRectF(textX, pill.top(), pill.right() - textX, pill.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, statusCountText(status.count));
    textX += QFontMetricsF(Theme::num(10)).horizontalAdvance(statusCountText(status.count)) + 4;
    painter.setFont(Theme::body(10, true));
    painter.setPen(Theme::color(Theme::textDim, this));
    painter.drawText(QRectF(textX, pill.top(), pill.right() - textX, pill.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     KingdomWeekQuestStatuses::label(status.status, status.count));
    x += width + 6;
  }
}
