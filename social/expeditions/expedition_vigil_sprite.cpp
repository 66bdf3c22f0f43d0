/*
 * Plays the watch during a run by passing elapsed seconds, the run's length and the view's current
 * size to `ExpeditionVigil::pose`.
 */
#include "social/expeditions/expedition_vigil_sprite.h"

#include <algorithm>

ExpeditionVigilSprite::ExpeditionVigilSprite(AnimationTick& tick, const Clock& clock, WalkSheetFrames& sheets,
                                             QObject* parent)
    : ExpeditionPosedSprite(tick, clock, sheets, parent) {}

void ExpeditionVigilSprite::start(std::optional<QString> assetName, Instant startedAt, double total,
                                  double spriteSize, bool reduceMotion) {
  // Stored before `begin`, because the pose and the settling time both read it.
  total_ = total;
  begin(std::move(assetName), startedAt, spriteSize, reduceMotion);
}

VigilPose ExpeditionVigilSprite::poseAfter(double seconds) const {
  // Time outside the run shows its first or last pose; the inner `max` keeps the clamp's bounds in
  // order for a negative total.
  return ExpeditionVigil::pose(std::clamp(seconds, 0.0, std::max(total_, 0.0)), total_, viewportSize(),
                               spriteSize());
}
