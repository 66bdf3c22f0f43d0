#pragma once

#include "social/expeditions/expedition_posed_sprite.h"

// The vigil around the focus panel, 10 frames a second, at full size.
class ExpeditionVigilSprite : public ExpeditionPosedSprite {
  Q_OBJECT

 public:
  ExpeditionVigilSprite(AnimationTick& tick, const Clock& clock,
                        WalkSheetFrames& sheets = WalkSheetFrames::shared(), QObject* parent = nullptr);
  // `total`: the run's length in seconds.
  void start(std::optional<QString> assetName, Instant startedAt, double total, double spriteSize,
             bool reduceMotion);

 protected:
  VigilPose poseAfter(double seconds) const override;
  bool settledAfter(double seconds) const override { return seconds >= total_; }
  double frameRate() const override { return 10; }
  double restingSeconds() const override { return total_; }

 private:
  double total_ = 0;
};
