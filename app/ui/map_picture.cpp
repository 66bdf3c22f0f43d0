/*
 * Draws an image over a frame with the scale and offset that KingdomMapProjection gives for the
 * image's own size. The member paint goes through two caches, the decoded image and its last
 * scaled copy; the static one keeps nothing and scales at each call.
 */
#include "app/ui/map_picture.h"

#include <QPainter>

#include "app/ui/kingdom_map_projection.h"
#include "app/ui/sprite_resources.h"

MapPicture::MapPicture(QString name) : name_(std::move(name)) {}

const std::optional<QImage>& MapPicture::image() {
  if (!loaded_) {
    // Set before the attempt, so that a failed load is not tried again at each repaint.
    loaded_ = true;
    QImage decoded;
    if (const auto path = SpriteResources::find(name_, SpriteResources::spriteFolders())) decoded.load(*path);
    if (!decoded.isNull()) image_ = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  return image_;
}

namespace {

QRectF fillRect(const QRectF& frame, const QImage& image) {
  const KingdomMapProjection projection(frame.size(), QSizeF(image.size()));
  return QRectF(frame.topLeft() + projection.offset(), QSizeF(image.size()) * projection.scale());
}

}  // namespace

bool MapPicture::paint(QPainter& painter, const QRectF& frame) {
  if (!image()) return false;
  const QRectF target = fillRect(frame, *image_);
  const QSize size = target.size().toSize();
  // Scaled once per size: a 1920 × 1080 repaint is then a plain copy.
  if (scaled_.size() != size) scaled_ = image_->scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  painter.drawImage(target.topLeft(), scaled_);
  return true;
}

void MapPicture::paint(QPainter& painter, const QRectF& frame, const QImage& image) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(fillRect(frame, image), image, QRectF(image.rect()));
  painter.restore();
}
