#pragma once
// Paints the building layer: per realm, back to front, the evolution glow,
// the outgoing picture and the picture in front with its warm shadow, each
// picture fitted into the realm's square and drawn sharp. The glow and the
// shadows are blurred once per size and kept.

#include <QHash>
#include <QImage>
#include <QSizeF>

#include "kingdom/map/kingdom_building_layer.h"

class QPainter;
class KingdomBuildingAssetResolver;

class KingdomBuildingPainter {
 public:
  static constexpr QSizeF kGlowSize{260, 120};
  static constexpr double kGlowBlur = 24;
  static constexpr double kGlowDrop = 95;
  static constexpr double kShadowBlur = 18;
  static constexpr qsizetype kKeptShadows = 24;

  explicit KingdomBuildingPainter(KingdomBuildingAssetResolver* resolver = nullptr);

  void paint(QPainter& painter, const KingdomBuildingLayer& layer, const QSizeF& viewport, bool reduceMotion);

 private:
  const QImage& glow(qreal ratio);
  const QImage& shadow(const QImage& picture, const QSize& size, qreal ratio);

  KingdomBuildingAssetResolver* resolver_;
  QImage glow_;
  QHash<QString, QImage> shadows_;
};
