#pragma once
// The character of an expedition screen, drawn where the time puts it: the
// pose comes from the clock at each frame of the shared tick, and the sprite
// asks its view to repaint only the squares it leaves and enters. Once it
// has nowhere left to go (or when the user asked for reduced motion) it
// stops following the tick.

#include <QObject>
#include <QRect>
#include <QSizeF>

#include "app/ui/directional_pixel_sprite.h"
#include "platform/clock/clock.h"
#include "rules/core/instant.h"
#include "social/expeditions/expedition_vigil.h"

class ExpeditionPosedSprite : public QObject {
  Q_OBJECT

 public:
  ExpeditionPosedSprite(AnimationTick& tick, const Clock& clock, WalkSheetFrames& sheets, QObject* parent);

  void setViewport(QSizeF size);
  VigilPose currentPose() const;
  // The square the sprite fills now, in the viewport's points.
  QRectF spriteRect() const;
  void paint(QPainter& painter);
  bool followsTick() const { return following_; }
  DirectionalPixelSprite& sprite() { return sprite_; }

 signals:
  void needsRepaint(const QRect& area);

 protected:
  // The pose `seconds` after the sprite's origin (start or result), and
  // whether it stays so from then on.
  virtual VigilPose poseAfter(double seconds) const = 0;
  virtual bool settledAfter(double seconds) const = 0;
  virtual double frameRate() const = 0;
  // The pose shown with reduced motion: where the walk ends.
  virtual double restingSeconds() const = 0;

  QSizeF viewportSize() const { return viewport_; }
  double spriteSize() const { return spriteSize_; }

  // Takes the look of a new walk and starts following the clock.
  void begin(std::optional<QString> assetName, Instant origin, double spriteSize, bool reduceMotion);

 private:
  double secondsNow() const;
  void onFrame();
  void applyPose(const VigilPose& pose);

  AnimationTick& tick_;
  const Clock& clock_;
  DirectionalPixelSprite sprite_;
  Instant origin_;
  QSizeF viewport_;
  double spriteSize_ = 84;
  bool reduceMotion_ = false;
  bool following_ = false;
  QRect shownRect_;
};
