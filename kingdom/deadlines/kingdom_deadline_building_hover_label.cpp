#include "kingdom/deadlines/kingdom_deadline_building_hover_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr double kPadH = 8;
constexpr double kPadV = 5;
constexpr double kSpacing = 6;
constexpr double kSymbol = 10;

QFont labelFont() { return Theme::body(10, true); }

}  // namespace

QString KingdomDeadlineBuildingHoverLabel::text() const {
  return Format::format(Loc::text("%@ · %lld"), {KingdomDeadlineKinds::title(kind), qint64(count)});
}

QRectF KingdomDeadlineBuildingHoverLabel::rect(const QPointF& centre) const {
  const QFontMetricsF metrics(labelFont());
  const double width = 2 * kPadH + kSymbol + kSpacing + std::ceil(metrics.horizontalAdvance(text()));
  const double height = 2 * kPadV + std::max(kSymbol, std::ceil(metrics.height()));
  return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

void KingdomDeadlineBuildingHoverLabel::paint(QPainter& painter, const QPointF& centre, Appearance appearance) const {
  const QRectF frame = rect(centre);
  const QColor tint = KingdomDeadlineKinds::tint(kind).resolve(appearance);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath capsule;
  capsule.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
  painter.fillPath(capsule.translated(0, 3), QColor(0, 0, 0, 40));
  painter.fillPath(capsule, QColor(0, 0, 0, int(std::round(0.54 * 255))));
  QColor stroke = tint;
  stroke.setAlphaF(0.48f);
  painter.setPen(QPen(stroke, 1));
  painter.drawPath(capsule);
  IconCatalogue::paint(painter, QRectF(frame.left() + kPadH, frame.center().y() - kSymbol / 2, kSymbol, kSymbol),
                       KingdomDeadlineKinds::systemImage(kind), tint);
  painter.setFont(labelFont());
  painter.setPen(Theme::onAccentText.resolve(appearance));
  painter.drawText(frame.adjusted(kPadH + kSymbol + kSpacing, 0, -kPadH, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
  painter.restore();
}
