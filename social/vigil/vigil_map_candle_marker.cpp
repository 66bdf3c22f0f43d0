#include "social/vigil/vigil_map_candle_marker.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "social/vigil/vigil_candle_slot.h"

namespace {

using CandlePlace = VigilSheetModel::Place;

QFont badgeFont() { return Theme::body(9, true); }

qreal stackHeight(const CandlePlace& place) {
  qreal height = QFontMetricsF(VigilMapCandleMarker::nameFont(place)).height() +
                 VigilMapCandleMarker::kSpacing + VigilMapCandleMarker::kSprite;
  if (place.badge) height += VigilMapCandleMarker::kSpacing + QFontMetricsF(badgeFont()).height();
  return height;
}

}  // namespace

namespace VigilMapCandleMarker {

CandlePlace place(const VigilRoom::Candle& member, std::optional<VigilSheetModel::Bubble> toast, RPGMode mode) {
  CandlePlace place = VigilSheetModel::memberPlace(member, mode);
  place.bubble = std::move(toast);
  return place;
}

QFont nameFont(const CandlePlace& place) { return Theme::body(10, place.you); }
ColorPair nameColor(const CandlePlace& place) { return place.you ? Theme::primary : Theme::text; }
ColorPair badgeColor(const CandlePlace& place) { return place.badgeAmber ? Theme::amber : Theme::textDim; }

QRectF spriteRect(const QRectF& frame, const CandlePlace& place) {
  const qreal top =
      frame.center().y() - stackHeight(place) / 2 + QFontMetricsF(nameFont(place)).height() + kSpacing;
  return {frame.center().x() - kSprite / 2, top, kSprite, kSprite};
}

void paint(QPainter& painter, const QRectF& frame, const CandlePlace& place, const QWidget* widget) {
  painter.save();
  const QFont font = nameFont(place);
  const QFontMetricsF metrics(font);
  const QRectF sprite = spriteRect(frame, place);
  const qreal top = sprite.top() - kSpacing - metrics.height();
  painter.setFont(font);
  painter.setPen(Theme::color(nameColor(place), widget));
  painter.drawText(QRectF(frame.left(), top, frame.width(), metrics.height()),
                   Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(place.name, Qt::ElideRight, frame.width()));

  const QString wizard = QStringLiteral("🧙");
  if (place.dimmed) {
    painter.setOpacity(painter.opacity() * 0.5);
    PixelSprite::paint(painter, sprite, VigilCandleSlot::dimmedSprite(place.spriteName), wizard);
    painter.setOpacity(painter.opacity() / 0.5);
  } else {
    PixelSprite::paint(painter, sprite, place.spriteName, wizard);
  }

  if (place.badge) {
    const qreal width = VigilCandleSlot::lineWidth(*place.badge, badgeFont());
    VigilCandleSlot::drawLine(painter, QPointF(frame.center().x() - width / 2, sprite.bottom() + kSpacing),
                              *place.badge, badgeFont(), Theme::color(badgeColor(place), widget));
  }
  // Over the sprite's top edge, at its own width: a long cry may leave the frame.
  if (place.bubble) {
    const QFont bubbleFont = Theme::body(9, true);
    VigilCandleSlot::paintBubbleAt(painter, QPointF(sprite.center().x(), sprite.top() - kBubbleRise),
                                   *place.bubble, {bubbleFont, bubbleFont, 7, 4, 0.55}, widget);
  }
  painter.restore();
}

}  // namespace VigilMapCandleMarker
