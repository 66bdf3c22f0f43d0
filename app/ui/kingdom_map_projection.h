#pragma once
// The kingdom map's one projection: its art, 1672 × 941 image points, fills
// the view (aspect fill) and is centred, the overflow cut equally on both
// sides of one axis. Every layer of the map places its points through it.

#include <QPointF>
#include <QSizeF>

class KingdomMapProjection {
 public:
  static constexpr QSizeF kMapSize{1672, 941};

  // The scale is the larger of the two ratios of view to image, or 1 when
  // that is not a finite positive number (a view without area, say).
  explicit KingdomMapProjection(QSizeF viewSize, QSizeF imageSize = kMapSize);

  QSizeF viewSize() const { return viewSize_; }
  QSizeF imageSize() const { return imageSize_; }
  double scale() const { return scale_; }
  QPointF offset() const { return offset_; }  // where the image's origin lands; negative when it overflows

  QPointF point(QPointF imagePoint) const { return offset_ + imagePoint * scale_; }
  double length(double imageLength) const { return imageLength * scale_; }
  // The projected point while the view has a positive width and height; the
  // view's origin while it has none, as the map's markers stand then.
  QPointF pointOrOrigin(QPointF imagePoint) const;

 private:
  QSizeF viewSize_;
  QSizeF imageSize_;
  double scale_;
  QPointF offset_;
};
