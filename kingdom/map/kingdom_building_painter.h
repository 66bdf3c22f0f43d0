#pragma once
// Paints the building layer: per realm, back to front, the evolution glow,
// the outgoing picture and the picture in front with its warm shadow, each
// picture fitted into the realm's square and drawn sharp. The glow and the
// shadows are blurred once per size and kept.
//
// A tint multiplies the whole layer's colours (the Scourge darkens the
// kingdom): each picture is tinted once per tint and kept, so a frame under a
// steady tint costs no more than one without.

#include <QColor>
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

  // Opaque white leaves the colours as they are.
  void setTint(const QColor& tint);
  QColor tint() const { return tint_; }
  // How many pictures were tinted anew (for tests).
  int tintings() const { return tintings_; }

 private:
  const QImage& glow(qreal ratio);
  const QImage& shadow(const QImage& picture, const QSize& size, qreal ratio);
  QImage tinted(const QImage& picture);

  KingdomBuildingAssetResolver* resolver_;
  QColor tint_ = Qt::white;
  QImage glow_;
  QHash<QString, QImage> shadows_;
  QHash<qint64, QImage> tinted_;
  int tintings_ = 0;
};
