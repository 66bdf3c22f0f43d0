#pragma once
// The six realm buildings drawn as sprites over the map without buildings,
// each at the stage the player's level has earned (the highest stage with
// art at or below it). Each building stands in a square of the 1672 × 941
// map art, placed per realm and shown stage; a change of shown stage plays
// the evolution: 0.7 s, eased out, the old picture fading out as the new one
// fades in and rises into place under a warm glow, while the square glides
// to the new stage's place.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "kingdom/core/kingdom_realm_id.h"
#include "rules/kingdom/kingdom_building.h"

class KingdomBuildingLayer {
 public:
  // The stage shown for the stage earned (the asset resolver's by default).
  using StageResolver = std::function<KingdomBuildingStage(KingdomRealmID, KingdomBuildingStage)>;

  static constexpr qint64 kEvolutionMs = 700;
  static constexpr double kGlowRed = 1.0, kGlowGreen = 0.72, kGlowBlue = 0.18;

  // A square of the map art: its centre and side in image points, and its
  // stacking order (higher above).
  struct Placement {
    QPointF centre;
    double side = 0;
    int z = 0;
    bool operator==(const Placement&) const = default;
  };
  // With the shift of the stage shown.
  static Placement placement(KingdomRealmID realm, KingdomBuildingStage shown);
  // The aspect-fill scale of the map art in the viewport; 1 while a side is
  // not positive.
  static double viewScale(const QSizeF& viewport);
  // The square in view points; centred on the view's origin, unscaled, while
  // a side of the viewport is not positive.
  static QRectF viewSquare(const Placement& placement, const QSizeF& viewport);

  struct Sprite {
    KingdomRealmID realm = KingdomRealmID::family;
    KingdomBuildingStage displayedStage = KingdomBuildingStage::level1;
    std::optional<KingdomBuildingStage> previousStage;  // fading out while evolving
    double progress = 1;                                // 0 → 1 over an evolution, eased
    Placement from;                                     // where the square glides from
    Placement to;
    qint64 startMs = 0;

    Placement placement() const;  // between `from` and `to` by `progress`
    QRectF square(const QSizeF& viewport) const { return viewSquare(placement(), viewport); }
    double glowOpacity() const { return (1 - progress) * 0.32; }
    double previousOpacity() const { return 1 - progress; }
    double currentOpacity() const { return progress; }
    double shadowOpacity() const { return (1 - progress) * 0.75; }
    // How far below its place the new picture stands; none under reduced
    // motion, which keeps every fade and the glow.
    double rise(bool reduceMotion) const { return reduceMotion ? 0.0 : (1 - progress) * 10; }
  };

  explicit KingdomBuildingLayer(StageResolver resolve = {});

  // The first level shows its stages at rest. A later one evolves, from
  // `nowMs`, only the realms whose shown stage changed; the same stages
  // again change nothing.
  void setLevel(qint64 tovikLevel, qint64 nowMs);
  // Moves the evolutions to `nowMs`; those that are over come to rest.
  void advance(qint64 nowMs);
  bool isEvolving() const;
  // In the realms' order.
  const QList<Sprite>& sprites() const { return sprites_; }
  // Back to front.
  QList<Sprite> paintOrder() const;

 private:
  StageResolver resolve_;
  QList<Sprite> sprites_;
};
