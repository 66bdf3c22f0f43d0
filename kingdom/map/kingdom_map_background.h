#pragma once
// The kingdom map's bottom layer: the painted map of 1672 × 941 image
// points filling the viewport, the one without buildings when the buildings
// are drawn as sprites of their own, else the one with them painted in, else
// the calendar map; a gradient when none of the three can be had.

#include <QList>
#include <QRectF>
#include <QStringList>
#include <optional>

#include "app/ui/color_pair.h"

class QImage;
class QPainter;
class KingdomZoneMapImageCache;

struct KingdomMapBackground {
  bool usesProgressiveBuildings = false;

  static const QList<ColorPair>& gradient();
  // The names tried, in order.
  QStringList candidates() const;
  // The first candidate the cache has a picture for; a remembered miss moves
  // on without loading again.
  std::optional<QImage> selectedImage(KingdomZoneMapImageCache& cache) const;

  void paint(QPainter& painter, const QRectF& frame, Appearance appearance,
             KingdomZoneMapImageCache& cache) const;
  bool operator==(const KingdomMapBackground&) const = default;
};
