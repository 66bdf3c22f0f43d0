/*
 * Draws a widget scaled about its centre and faded, leaving its layout alone. At scale 1 and full
 * opacity the source is drawn directly; otherwise a picture of it goes through a transform. Once
 * keepPicture is called, that picture is reused until retakePicture clears it.
 */
#include "app/ui/scale_effect.h"

#include <QPainter>
#include <QWidget>

ScaleEffect::ScaleEffect(QObject* parent) : QGraphicsEffect(parent) {}

ScaleEffect* ScaleEffect::on(QWidget* widget) {
  auto* effect = qobject_cast<ScaleEffect*>(widget->graphicsEffect());
  if (!effect) {
    effect = new ScaleEffect(widget);
    // The widget takes ownership and deletes an effect of another type it had.
    widget->setGraphicsEffect(effect);
  }
  return effect;
}

void ScaleEffect::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  // Needed for the scale alone, as opacity does not change the area covered.
  updateBoundingRect();
  update();
}

void ScaleEffect::setOpacity(double opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  update();
}

void ScaleEffect::keepPicture() { keepsPicture_ = true; }

void ScaleEffect::retakePicture() {
  picture_ = QPixmap();
  update();
}

QRectF ScaleEffect::boundingRectFor(const QRectF& rect) const {
  if (scale_ <= 1) return rect;
  const QPointF c = rect.center();
  // At 1.1, 100 by 40 becomes 110 by 44, then rounds outwards to whole units.
  return QRectF(c.x() - rect.width() * scale_ / 2, c.y() - rect.height() * scale_ / 2, rect.width() * scale_,
                rect.height() * scale_)
      .toAlignedRect();
}

void ScaleEffect::draw(QPainter* painter) {
  if (scale_ == 1 && opacity_ == 1) {
    drawSource(painter);
    return;
  }
  if (!keepsPicture_ || picture_.isNull())
    picture_ = sourcePixmap(Qt::LogicalCoordinates, &pictureOffset_, QGraphicsEffect::NoPad);
  const QPixmap pixmap = picture_;
  const QPoint offset = pictureOffset_;
  // The local copy serves this draw; clearing the member makes the next one take a fresh picture.
  if (!keepsPicture_) picture_ = QPixmap();
  if (pixmap.isNull()) return;
  const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
  painter->save();
  painter->setOpacity(painter->opacity() * opacity_);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->translate(centre);
  painter->scale(scale_, scale_);
  painter->translate(-centre);
  painter->drawPixmap(offset, pixmap);
  painter->restore();
}
