#pragma once

#include "social/expeditions/expedition_posed_sprite.h"

// The walk home, shrinking as it goes: 10 frames a second after a victory,
// 5 after a retreat.
class ExpeditionReturnSprite : public ExpeditionPosedSprite {
  Q_OBJECT

 public:
  ExpeditionReturnSprite(AnimationTick& tick, const Clock& clock,
                         WalkSheetFrames& sheets = WalkSheetFrames::shared(), QObject* parent = nullptr);
  void start(std::optional<QString> assetName, Instant resolvedAt, bool retreat, double spriteSize,
             bool reduceMotion);

 protected:
  VigilPose poseAfter(double seconds) const override;
  bool settledAfter(double seconds) const override { return seconds >= restingSeconds(); }
  double frameRate() const override { return retreat_ ? 5 : 10; }
  double restingSeconds() const override { return retreat_ ? 14 : 10; }

 private:
  bool retreat_ = false;
};
