/*
 * Computes poses as pure functions of elapsed seconds, with no state between calls, so any moment
 * can be asked for in any order. `pose` splits a run into 20 laps: `lapPose` handles the first 19
 * on the corners from `constrainedFocusVertices`, and the last goes to the resting spot.
 * `returnPose` turns time into progress, then `pointOn` turns progress into a place on one of two
 * fixed paths.
 */
#include "social/expeditions/expedition_vigil.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace ExpeditionVigil {

namespace {

using Dir = PixelSpriteWalkDirection;

// Top, right, bottom, left: `lapPose` walks them in this order and closes the loop. Only the side
// corners are widened later.
constexpr Vertices kDiamond{QPointF(0.5, 0.34), QPointF(0.68, 0.5), QPointF(0.5, 0.67), QPointF(0.32, 0.5)};
// Each side of a lap begins with a pause of this share of its time.
constexpr double kPause = 0.32;

QPointF clampedInto(QPointF p, double margin) {
  return {std::clamp(p.x(), margin, 1 - margin), std::clamp(p.y(), margin, 1 - margin)};
}

QPointF lerp(QPointF from, QPointF to, double t) { return from + t * (to - from); }

// Progress along the retreat path and whether the character walks, t
// seconds after the retreat: two slow legs with a halt after each, then a
// quicker last one.
std::pair<double, bool> retreatProgress(double t) {
  // Each leg covers a third of the path: 4 / 12, 4 / 12, then 2 / 6. At 5 seconds the character
  // halts at 1/3; at 13 it walks at 2/3 + 1/6 = 5/6.
  if (t < 0) return {0, true};
  if (t < 4) return {t / 12, true};
  if (t < 6) return {1.0 / 3, false};
  if (t < 10) return {1.0 / 3 + (t - 6) / 12, true};
  if (t < 12) return {2.0 / 3, false};
  if (t < 14) return {2.0 / 3 + (t - 12) / 6, true};
  return {1, false};
}

}  // namespace

const QList<QPointF>& victoryPath() {
  static const QList<QPointF> path{{0.52, 0.86}, {0.6, 0.62}, {0.64, 0.42}};
  return path;
}

const QList<QPointF>& retreatPath() {
  static const QList<QPointF> path{{0.36, 0.86}, {0.42, 0.62}, {0.56, 0.42}};
  return path;
}

int completedLaps(double elapsed, double total) {
  // Written as a negated comparison so that NaN is caught too.
  if (!(total > 0) || !std::isfinite(total)) return 0;
  // NaN would pass through `max` and `min`, and converting it to int is undefined.
  if (std::isnan(elapsed)) return 0;
  const double clamped = std::min(std::max(elapsed, 0.0), total);
  return std::min(kLaps, int(std::floor(clamped / (total / kLaps))));
}

PixelSpriteWalkDirection direction(QPointF from, QPointF to, PixelSpriteWalkDirection fallback) {
  // Unit differences are tiny, so they are counted in thousandths: a move of 0.001 becomes 1.
  const QPointF delta = (to - from) * 1000;
  return PixelSpriteWalkDirections::from(QSizeF(delta.x(), delta.y()), fallback);
}

// Half-width 0.344 and sprite half size 0.06 give h = 0.404, so the side corners lie at 0.096 and
// 0.904.
Vertices constrainedFocusVertices(double exclusionHalfWidth, double spriteHalfSize) {
  // Staying under 0.5 leaves room between the two margins, so the clamps below have ordered
  // bounds.
  const double m = std::clamp(spriteHalfSize, 0.0, 0.49);
  // Never narrower than the plain diamond's 0.18, unless the view's edge requires it: the outer
  // `min` wins.
  const double h = std::min(std::max(exclusionHalfWidth + m, 0.18), 0.5 - m);
  Vertices v = kDiamond;
  v[1] = QPointF(0.5 + h, 0.5);
  v[3] = QPointF(0.5 - h, 0.5);
  for (QPointF& p : v) p = clampedInto(p, m);
  return v;
}

VigilPose lapPose(double fraction, const Vertices& v) {
  // The cap just below 4 keeps a fraction of 1 on side 3, at its end, instead of indexing a fifth
  // corner.
  const double q = std::clamp(fraction * 4, 0.0, 3.999999999);
  const int side = int(q);
  const double local = q - side;
  const QPointF from = v[side];
  const QPointF to = v[(side + 1) % 4];
  // Zero throughout the pause, then 0 to 1 over the remaining 0.68 of the side: a local 0.4 gives
  // 0.08 / 0.68, about 0.118.
  const double p = std::clamp((local - kPause) / (1 - kPause), 0.0, 1.0);
  return {lerp(from, to, p), direction(from, to, Dir::down), local >= kPause, 1};
}

VigilPose pose(double elapsed, double total, QSizeF viewportSize, double spriteSize) {
  if (!(total > 0)) return {kRestingSpot, Dir::up, false, 1};
  const double w = viewportSize.width();
  const double h = viewportSize.height();
  const double e = w < 1 ? 0.45 : std::min(kPanelHalfWidth / w, 0.45);
  // The sprite's half size as a share of the shorter side, so one margin serves both axes.
  const double s = std::max((spriteSize / 2) / std::max(w, 1.0), (spriteSize / 2) / std::max(h, 1.0));
  const double lap = total / kLaps;
  const Vertices v = constrainedFocusVertices(e, s);
  // With a total of 3000 a lap lasts 150 seconds, and this covers everything before second 2850.
  if (elapsed < (kLaps - 1) * lap) return lapPose(std::fmod(elapsed, lap) / lap, v);

  const QPointF start = v[0];
  // The walk down takes a fifth of a lap, 30 seconds of those 150: g is 0.5 at second 2865, and
  // the rest begins at 2880.
  const double g = (elapsed - (kLaps - 1) * lap) / (0.2 * lap);
  if (g < 1) {
    return {clampedInto(lerp(start, kRestingSpot, g), s), direction(start, kRestingSpot, Dir::down), g > 0,
            1};
  }
  return {clampedInto(kRestingSpot, s), Dir::up, false, 1};
}

QPointF pointOn(const QList<QPointF>& points, double progress) {
  if (points.size() < 2) return points.isEmpty() ? QPointF(0, 0) : points.last();
  // Up to eight segments are measured without a heap allocation.
  std::array<double, 8> stack{};
  QList<double> heap;
  const qsizetype segments = points.size() - 1;
  double* lengths = stack.data();
  if (segments > qsizetype(stack.size())) {
    heap.resize(segments);
    lengths = heap.data();
  }
  double total = 0;
  for (qsizetype i = 0; i < segments; ++i) {
    const QPointF d = points[i + 1] - points[i];
    lengths[i] = std::hypot(d.x(), d.y());
    total += lengths[i];
  }
  double distance = std::clamp(progress, 0.0, 1.0) * total;
  qsizetype i = 0;
  // Stops at the last segment, so rounding in the subtractions cannot run past the array.
  while (distance > lengths[i] && i < segments - 1) {
    distance -= lengths[i];
    ++i;
  }
  // Repeated points make a segment of length 0, which must not be divided by.
  const double t = lengths[i] > 0 ? distance / lengths[i] : 0;
  return lerp(points[i], points[i + 1], t);
}

VigilPose returnPose(double sinceResolved, bool retreat) {
  const QList<QPointF>& path = retreat ? retreatPath() : victoryPath();
  double progress = 0;
  bool walking = false;
  if (retreat) {
    std::tie(progress, walking) = retreatProgress(sinceResolved);
  } else {
    const double c = std::clamp(sinceResolved, 0.0, 10.0);
    progress = c / 10;
    walking = c < 10;
  }
  const QPointF position = pointOn(path, progress);
  const Dir facing =
      progress >= 1 ? Dir::up : direction(position, pointOn(path, std::min(progress + 0.001, 1.0)), Dir::up);
  // Size follows progress, not time, so it holds still during a halt; halfway along it is 0.875.
  return {position, facing, walking, 1 - 0.25 * progress};
}

}  // namespace ExpeditionVigil
