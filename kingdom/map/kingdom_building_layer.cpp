/*
 * Places the realm buildings on the map art and moves each through its change of stage. setLevel()
 * turns a level into shown stages and records a start time, advance() turns later times into eased
 * progress, and Sprite::placement() blends the two squares from that progress. Time comes in only
 * through the nowMs arguments, so both calls have to use the same clock. The sprite list is empty
 * until the first setLevel() and afterwards keeps the realms' order, which later calls index by.
 */
#include "kingdom/map/kingdom_building_layer.h"

#include <QEasingCurve>
#include <algorithm>

#include "app/ui/kingdom_map_projection.h"
#include "kingdom/map/kingdom_building_asset_resolver.h"

namespace {

// A realm's square before any stage shift: x and y are its centre in map art points, not its
// corner.
struct Base {
  double x, y, side;
  int z;
};

Base base(KingdomRealmID realm) {
  switch (realm) {
    case KingdomRealmID::family:
      return {379, 557, 562, 4};
    case KingdomRealmID::personal:
      return {400, 121, 432, 1};
    case KingdomRealmID::factions:
      return {826, 129, 416, 2};
    case KingdomRealmID::reminders:
      return {836, 697, 496, 6};
    case KingdomRealmID::tickets:
      return {1334, 477, 496, 5};
    case KingdomRealmID::deadlines:
      return {1341, 181, 448, 3};
  }
  // A realm outside the cases gets an empty square at the origin, so every path returns a value.
  return {0, 0, 0, 0};
}

// Offset added to the realm's base centre, negative y being upwards. Deadlines at level1 stands at
// (1341 - 60, 181 - 10) = (1281, 171); a pair not listed here stays on its base.
QPointF shift(KingdomRealmID realm, KingdomBuildingStage stage) {
  using S = KingdomBuildingStage;
  switch (realm) {
    case KingdomRealmID::family:
      if (stage == S::level1) return {0, -95};
      if (stage == S::level2) return {0, -45};
      break;
    case KingdomRealmID::factions:
      if (stage == S::level1) return {0, -25};
      if (stage == S::level2) return {0, -12};
      if (stage == S::level5) return {0, 50};
      break;
    case KingdomRealmID::deadlines:
      if (stage == S::level1) return {-60, -10};
      if (stage == S::level2) return {-30, -5};
      if (stage == S::level5) return {0, 40};
      break;
    default:
      break;
  }
  return {0, 0};
}

// The ease-out of the evolution: a cubic Bézier from (0, 0) to (1, 1)
// through (0, 0) and (0.58, 1).
double easeOut(double t) {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return c;
  }();
  // The clamp keeps a time before the start at progress 0 instead of extrapolating the curve.
  return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

}  // namespace

KingdomBuildingLayer::Placement KingdomBuildingLayer::placement(KingdomRealmID realm,
                                                                KingdomBuildingStage shown) {
  const Base b = base(realm);
  return {QPointF(b.x, b.y) + shift(realm, shown), b.side, b.z};
}

double KingdomBuildingLayer::viewScale(const QSizeF& viewport) {
  // Written as a negated "both positive" so that a NaN side also falls back to 1.
  if (!(viewport.width() > 0 && viewport.height() > 0)) return 1;
  return KingdomMapProjection(viewport).scale();
}

QRectF KingdomBuildingLayer::viewSquare(const Placement& placement, const QSizeF& viewport) {
  const double side = placement.side * viewScale(viewport);
  QRectF square(0, 0, side, side);
  square.moveCenter(KingdomMapProjection(viewport).pointOrOrigin(placement.centre));
  return square;
}

KingdomBuildingLayer::Placement KingdomBuildingLayer::Sprite::placement() const {
  const double p = progress;
  // At progress 0.5 from level1 to level2, family's centre y is 462 + (512 - 462) * 0.5 = 487. The
  // stacking order isn't blended; it is the target's at once.
  return {from.centre + (to.centre - from.centre) * p, from.side + (to.side - from.side) * p, to.z};
}

KingdomBuildingLayer::KingdomBuildingLayer(StageResolver resolve) : resolve_(std::move(resolve)) {
  if (!resolve_) {
    resolve_ = [](KingdomRealmID realm, KingdomBuildingStage stage) {
      return KingdomBuildingAssetResolver::shared().resolvedStage(realm, stage);
    };
  }
}

void KingdomBuildingLayer::setLevel(qint64 tovikLevel, qint64 nowMs) {
  const bool first = sprites_.isEmpty();
  const QList<KingdomRealmID> realms = allCases<KingdomRealmID>();
  for (qsizetype i = 0; i < realms.size(); ++i) {
    const KingdomRealmID realm = realms[i];
    const KingdomBuildingStage shown = resolve_(
        realm, KingdomBuildingProgression::stage(KingdomBuildingAssetResolver::building(realm), tovikLevel));
    if (first) {
      const Placement at = placement(realm, shown);
      sprites_.append({realm, shown, std::nullopt, 1, at, at, nowMs});
      continue;
    }
    Sprite& sprite = sprites_[i];
    // Compares resolved stages, so earning a stage that resolves to the picture already shown
    // starts nothing and leaves a running evolution alone.
    if (sprite.displayedStage == shown) continue;
    // From whatever is in front now, and from where the square stands now.
    sprite.from = sprite.placement();
    // `from` has to be taken before this line, because placement() reads `to` and `progress`, both
    // overwritten here.
    sprite.to = placement(realm, shown);
    sprite.previousStage = sprite.displayedStage;
    sprite.displayedStage = shown;
    sprite.progress = 0;
    sprite.startMs = nowMs;
  }
}

void KingdomBuildingLayer::advance(qint64 nowMs) {
  for (Sprite& sprite : sprites_) {
    // Both are tested because the outgoing stage is cleared only once the full time has passed,
    // even if the eased value has already reached 1.
    if (sprite.progress >= 1 && !sprite.previousStage) continue;
    const double t = double(nowMs - sprite.startMs) / double(kEvolutionMs);
    if (t >= 1) {
      sprite.progress = 1;
      sprite.previousStage.reset();
      // With both ends equal the blend gives exactly the target, free of rounding.
      sprite.from = sprite.to;
    } else {
      sprite.progress = easeOut(t);
    }
  }
}

bool KingdomBuildingLayer::isEvolving() const {
  return std::any_of(sprites_.cbegin(), sprites_.cend(),
                     [](const Sprite& s) { return s.previousStage || s.progress < 1; });
}

QList<KingdomBuildingLayer::Sprite> KingdomBuildingLayer::paintOrder() const {
  // Sorts a copy: setLevel() finds a realm's sprite by its index, so sprites_ itself must not be
  // reordered.
  QList<Sprite> order = sprites_;
  std::stable_sort(order.begin(), order.end(),
                   [](const Sprite& a, const Sprite& b) { return a.to.z < b.to.z; });
  return order;
}
