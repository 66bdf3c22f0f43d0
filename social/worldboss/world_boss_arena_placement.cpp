/*
 * Turns an arena's size into geometry with pure functions that keep no state. At 836 × 418 place()
 * puts the boss at about (418, 211), each axis by its own ratio, and draws its art at 0.444, the
 * smaller one.
 */
#include "social/worldboss/world_boss_arena_placement.h"

#include <algorithm>

namespace WorldBossArenaPlacement {

double scale(QSizeF size) { return std::min(size.width() / kMapWidth, size.height() / kMapHeight); }

QPointF point(QPointF mapPoint, QSizeF size) {
  return {mapPoint.x() * size.width() / kMapWidth, mapPoint.y() * size.height() / kMapHeight};
}

Placement place(QSizeF size) {
  const double s = scale(size);
  return {s,
          point(kBossPoint, size),
          point(kContributionPoint, size),
          point(kRankingPoint, size),
          point(kBannerPoint, size),
          point(kVigilPoint, size),
          kBossSprite * s,
          kHealthBarWidth * s,
          kMarkerIcon * s,
          kHoverLabelLift * s};
}

QRectF square(QPointF centre, double side) {
  return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

BossStack bossStack(QPointF centre, double spriteSide, QSizeF pill, double barWidth) {
  // The gaps and the bar's height do not scale, so callers pass the other sizes already scaled. A
  // 178 sprite over a 26 pill makes 178 + 5 + 26 + 5 + 20 = 234, so centred on 475 the stack
  // starts at 358.
  const double height =
      spriteSide + kBossStackSpacing + pill.height() + kBossStackSpacing + kHealthBarHeight;
  double top = centre.y() - height / 2;
  BossStack stack;
  stack.sprite = QRectF(centre.x() - spriteSide / 2, top, spriteSide, spriteSide);
  top += spriteSide + kBossStackSpacing;
  stack.pill = QRectF(centre.x() - pill.width() / 2, top, pill.width(), pill.height());
  top += pill.height() + kBossStackSpacing;
  stack.bar = QRectF(centre.x() - barWidth / 2, top, barWidth, kHealthBarHeight);
  return stack;
}

}  // namespace WorldBossArenaPlacement
