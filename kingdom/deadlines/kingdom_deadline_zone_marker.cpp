#include "kingdom/deadlines/kingdom_deadline_zone_marker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/ui/animation_tick.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/deadlines/kingdom_deadline_building_hover_label.h"
#include "kingdom/deadlines/kingdom_deadlines_map_view_model.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

KingdomDeadlineZoneMarker::KingdomDeadlineZoneMarker(KingdomDeadlineKind kind, AnimationTick* tick, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), tick_(tick) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setCount(0);
}

void KingdomDeadlineZoneMarker::setCount(qsizetype count) {
  count_ = count;
  setAccessibleName(accessibilityText(kind_, count));
}

QString KingdomDeadlineZoneMarker::accessibilityText(KingdomDeadlineKind kind, qsizetype count) {
  return Format::format(Loc::plural("deadlines.zone", qint64(count), "%@, %lld élément à échéance", "%@, %lld éléments à échéance"), {KingdomDeadlineKinds::title(kind), qint64(count)});
}

double KingdomDeadlineZoneMarker::easeOut(double seconds) {
  const double t = std::clamp(seconds / 0.16, 0.0, 1.0);
  return 1 - (1 - t) * (1 - t);
}

void KingdomDeadlineZoneMarker::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  setHovering(true);
}

void KingdomDeadlineZoneMarker::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  setHovering(false);
}

void KingdomDeadlineZoneMarker::setHovering(bool hovering) {
  hovering_ = hovering;
  const double target = hovering ? 1 : 0;
  if (!tick_ || !DesktopMotion::animationsEnabled()) {
    hoverProgress_ = target;
    emit hoverChanged();
    return;
  }
  hoverFrom_ = hoverProgress_;
  hoverStartMs_ = tick_->now();
  tick_->subscribe(this, [this, target](qint64 nowMs) {
    const double eased = easeOut(double(nowMs - hoverStartMs_) / 1000);
    hoverProgress_ = hoverFrom_ + (target - hoverFrom_) * eased;
    if (eased >= 1) tick_->unsubscribe(this);
    emit hoverChanged();
  });
}

void KingdomDeadlineZoneMarker::paintOverlay(QPainter& painter, Appearance appearance) const {
  const KingdomDeadlinesMapViewModel::Placement place = KingdomDeadlinesMapViewModel::placement(kind_);
  const QPointF centre = QRectF(geometry()).center();
  const QString number = QString::number(count_);
  const QFont font = Theme::num(10);
  const QFontMetricsF metrics(font);
  constexpr double symbol = 9;
  const double width = 14 + symbol + 4 + std::ceil(metrics.horizontalAdvance(number));
  const double height = 8 + std::max(symbol, std::ceil(metrics.height()));
  const QPointF at = centre + place.badgeOffset;
  const QRectF badge(at.x() - width / 2, at.y() - height / 2, width, height);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath capsule;
  capsule.addRoundedRect(badge, height / 2, height / 2);
  painter.fillPath(capsule.translated(0, 3), QColor(0, 0, 0, int(std::round(0.28 * 255 * 0.5))));
  QColor fill = KingdomDeadlineKinds::tint(kind_).resolve(appearance);
  fill.setAlphaF(float(badgeOpacity()));
  painter.fillPath(capsule, fill);
  painter.setPen(QPen(QColor(255, 255, 255, int(std::round(0.34 * 255))), 1));
  painter.drawPath(capsule);
  const QColor ink = Theme::onAccentText.resolve(appearance);
  IconCatalogue::paint(painter, QRectF(badge.left() + 7, badge.center().y() - symbol / 2, symbol, symbol),
                       KingdomDeadlineKinds::systemImage(kind_), ink);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(badge.adjusted(7 + symbol + 4, 0, -7, 0), Qt::AlignLeft | Qt::AlignVCenter, number);
  painter.restore();

  if (hoverProgress_ > 0) {
    // Fades in while coming down from above its place.
    painter.save();
    painter.setOpacity(hoverProgress_);
    KingdomDeadlineBuildingHoverLabel{kind_, count_}.paint(
        painter, centre + place.labelOffset - QPointF(0, 6 * (1 - hoverProgress_)), appearance);
    painter.restore();
  }
}
