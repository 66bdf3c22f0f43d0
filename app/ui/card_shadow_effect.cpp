#include "app/ui/card_shadow_effect.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/ui/alpha_blur.h"

namespace {

// True when a widget inside the card has an effect of its own.
bool holdsEffects(const QWidget* card) {
  const QList<QWidget*> inside = card->findChildren<QWidget*>();
  return std::any_of(inside.begin(), inside.end(), [](const QWidget* w) {
    return !w->isHidden() && w->graphicsEffect() && w->graphicsEffect()->isEnabled();
  });
}

}  // namespace

CardShadowEffect::CardShadowEffect(QColor color, qreal blurRadius, QPointF offset, QObject* parent)
    : QGraphicsEffect(parent), color_(color), blur_(std::max<qreal>(0, blurRadius)), offset_(offset) {}

void CardShadowEffect::setCornerRadius(qreal radius) {
  if (radius == corner_) return;
  corner_ = radius;
  update();
}

QRectF CardShadowEffect::boundingRectFor(const QRectF& rect) const {
  return rect.united(rect.translated(offset_).adjusted(-blur_, -blur_, blur_, blur_));
}

void CardShadowEffect::draw(QPainter* painter) {
  const QRectF card = sourceBoundingRect(Qt::LogicalCoordinates);
  if (!card.isEmpty() && color_.alpha() > 0) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (shadow_.isNull() || shadowSize_ != card.size() || shadowCorner_ != corner_ ||
        shadow_.devicePixelRatio() != ratio) {
      // The blur stays within the effect's bounds: three passes of a box a
      // half blur radius wide fade out within a blur radius.
      const QSizeF full = card.size() + QSizeF(2 * blur_, 2 * blur_);
      QImage shadow((full * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
      shadow.setDevicePixelRatio(ratio);
      shadow.fill(Qt::transparent);
      {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(QPointF(blur_, blur_), card.size()), corner_, corner_);
      }
      if (blur_ > 0) blurAlpha(shadow, std::max(1, int(std::lround(blur_ / 2 * ratio))));
      {
        QPainter p(&shadow);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(QPointF(), full), color_);
      }
      shadow_ = std::move(shadow);
      shadowSize_ = card.size();
      shadowCorner_ = corner_;
      ++blurs_;
    }
    painter->drawImage(card.topLeft() + offset_ - QPointF(blur_, blur_), shadow_);
  }
  // Qt paints a widget's effect with a painter of its own on the window,
  // which it cannot open while this effect's painter is drawing the card
  // there: a face scaling or fading inside the card would not be painted at
  // all. Such a card is drawn through a picture of it instead, in which
  // those effects are painted; a card without them is drawn straight.
  const auto* shaded = qobject_cast<const QWidget*>(parent());
  if (shaded && shaded->graphicsEffect() == this && holdsEffects(shaded)) {
    QPoint at;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &at, QGraphicsEffect::NoPad);
    painter->drawPixmap(at, picture);
    return;
  }
  drawSource(painter);
}
