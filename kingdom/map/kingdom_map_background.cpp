#include "kingdom/map/kingdom_map_background.h"

#include <QImage>

#include "kingdom/map/kingdom_zone_map_background.h"
#include "kingdom/map/kingdom_zone_map_image_cache.h"

const QList<ColorPair>& KingdomMapBackground::gradient() {
  static const QList<ColorPair> stops{{0x9FC9DF, 0x171232}, {0xD7C98A, 0x302048}, {0x5F9156, 0x142D2D}};
  return stops;
}

QStringList KingdomMapBackground::candidates() const {
  QStringList names;
  if (usesProgressiveBuildings) names << QStringLiteral("kingdom_live_map_no_buildings");
  names << QStringLiteral("kingdom_live_map") << QStringLiteral("kingdom_calendar_map");
  return names;
}

std::optional<QImage> KingdomMapBackground::selectedImage(KingdomZoneMapImageCache& cache) const {
  for (const QString& name : candidates())
    if (std::optional<QImage> picture = cache.image(name)) return picture;
  return std::nullopt;
}

void KingdomMapBackground::paint(QPainter& painter, const QRectF& frame, Appearance appearance,
                                 KingdomZoneMapImageCache& cache) const {
  if (const std::optional<QImage> picture = selectedImage(cache))
    KingdomZoneMapBackground::paintPicture(painter, frame, *picture);
  else
    KingdomZoneMapBackground::paintGradient(painter, frame, gradient(), appearance);
}
