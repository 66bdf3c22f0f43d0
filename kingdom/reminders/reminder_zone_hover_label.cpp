/*
 * Sizes a capsule from its text and draws it around a given centre. Both rect and paint derive
 * from the group on each call, so a new count needs no other update.
 */
#include "kingdom/reminders/reminder_zone_hover_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {
constexpr double kSymbol = 10;
constexpr double kSpacing = 6;
constexpr double kPadH = 8;
constexpr double kPadV = 5;
}  // namespace

QString ReminderZoneHoverLabel::text() const {
  return Format::format(Loc::text("%@ · %lld"), {ReminderMapKinds::title(group.kind), qint64(group.reminders.size())});
}

QRectF ReminderZoneHoverLabel::rect(const QPointF& centre) const {
  // Must stay the font that paint sets, or the text no longer fits the frame measured here.
  const QFontMetricsF metrics(Theme::body(10, true));
  // The fixed part is 16 + 10 + 6 = 32, so a text 50.2 wide is rounded up to 51 and gives 83.
  // Rounding up keeps the last glyph inside.
  const double width = kPadH * 2 + kSymbol + kSpacing + std::ceil(metrics.horizontalAdvance(text()));
  const double height = kPadV * 2 + std::max(kSymbol, std::ceil(metrics.height()));
  return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

void ReminderZoneHoverLabel::paint(QPainter& painter, const QPointF& centre, Appearance appearance) const {
  const QRectF frame = rect(centre);
  const QColor tint = ReminderMapKinds::tint(group.kind).resolve(appearance);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath capsule;
  capsule.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
  // The shadow goes down first, 3 lower, with alpha 41. The fill above it, alpha 138, is
  // translucent, so the shadow darkens the capsule where they overlap.
  painter.fillPath(capsule.translated(0, 3), QColor(0, 0, 0, int(std::lround(0.32 * 255 * 0.5))));
  painter.fillPath(capsule, QColor(0, 0, 0, int(std::lround(0.54 * 255))));
  QColor stroke = tint;
  stroke.setAlphaF(0.48f);
  painter.setPen(QPen(stroke, 1));
  painter.drawPath(capsule);
  IconCatalogue::paint(painter, QRectF(frame.left() + kPadH, frame.center().y() - kSymbol / 2, kSymbol, kSymbol),
                       ReminderMapKinds::symbol(group.kind), tint);
  painter.setFont(Theme::body(10, true));
  painter.setPen(Theme::onAccentText.resolve(appearance));
  // Starts 24 in from the left, past padding, symbol and gap, and stops 8 before the right edge:
  // the same parts that rect added up.
  painter.drawText(frame.adjusted(kPadH + kSymbol + kSpacing, 0, -kPadH, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
  painter.restore();
}
