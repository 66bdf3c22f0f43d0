/*
 * Plays the walk home from an expedition: `start` notes how it ended, and
 * `ExpeditionVigil::returnPose` then answers the base class's requests for a pose.
 */
#include "social/expeditions/expedition_return_sprite.h"

ExpeditionReturnSprite::ExpeditionReturnSprite(AnimationTick& tick, const Clock& clock,
                                               WalkSheetFrames& sheets, QObject* parent)
    : ExpeditionPosedSprite(tick, clock, sheets, parent) {}

void ExpeditionReturnSprite::start(std::optional<QString> assetName, Instant resolvedAt, bool retreat,
                                   double spriteSize, bool reduceMotion) {
  // Set before `begin`, since the pose, frame rate and resting time all depend on it.
  retreat_ = retreat;
  begin(std::move(assetName), resolvedAt, spriteSize, reduceMotion);
}

VigilPose ExpeditionReturnSprite::poseAfter(double seconds) const {
  return ExpeditionVigil::returnPose(seconds, retreat_);
}
