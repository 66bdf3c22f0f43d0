/*
 * Places a walking character from the time elapsed since its origin, not from the previous frame,
 * so a late or missed tick shifts nothing. begin() sets the origin and runs the first frame;
 * onFrame() then asks the subclass for the pose, applies it, and decides whether to keep following
 * the tick. The pose's position is a share of the viewport, so setViewport() is needed before the
 * sprite lands where it should.
 */
#include "social/expeditions/expedition_posed_sprite.h"

#include <QPainter>
#include <algorithm>

#include "app/ui/animation_tick.h"

namespace {

const QString kFallbackEmoji = QStringLiteral("🧙");

}  // namespace

ExpeditionPosedSprite::ExpeditionPosedSprite(AnimationTick& tick, const Clock& clock, WalkSheetFrames& sheets,
                                             QObject* parent)
    : QObject(parent), tick_(tick), clock_(clock), sprite_(tick, sheets) {
  // The drawing can change while the square stays put, a case in which applyPose() asks for no
  // repaint.
  connect(&sprite_, &DirectionalPixelSprite::frameChanged, this, [this] {
    if (!shownRect_.isEmpty()) emit needsRepaint(shownRect_);
  });
}

double ExpeditionPosedSprite::secondsNow() const {
  if (reduceMotion_) return restingSeconds();
  return Instant::fromDateTime(clock_.now()).secondsSince(origin_);
}

VigilPose ExpeditionPosedSprite::currentPose() const { return poseAfter(secondsNow()); }

void ExpeditionPosedSprite::begin(std::optional<QString> assetName, Instant origin, double spriteSize,
                                  bool reduceMotion) {
  origin_ = origin;
  spriteSize_ = spriteSize;
  reduceMotion_ = reduceMotion;
  sprite_.setAssetName(std::move(assetName), kFallbackEmoji);
  onFrame();
}

void ExpeditionPosedSprite::setViewport(QSizeF size) {
  if (viewport_ == size) return;
  viewport_ = size;
  applyPose(currentPose());
}

// The pose's position is the centre of the square: at (0.5, 0.5) in 800 × 600, a side of 84 puts
// the corner at (358, 258).
QRectF ExpeditionPosedSprite::spriteRect() const {
  const VigilPose pose = currentPose();
  const double side = spriteSize_ * pose.scale;
  const QPointF centre(pose.position.x() * viewport_.width(), pose.position.y() * viewport_.height());
  return {centre - QPointF(side / 2, side / 2), QSizeF(side, side)};
}

void ExpeditionPosedSprite::applyPose(const VigilPose& pose) {
  sprite_.setDirection(pose.direction);
  sprite_.setMotion(pose.walking && !reduceMotion_, frameRate(), reduceMotion_);
  const QRect now = spriteRect().toAlignedRect();
  if (now != shownRect_) {
    // Covers the old square as well, or the character would leave its last image behind.
    const QRect dirty = shownRect_.united(now);
    shownRect_ = now;
    emit needsRepaint(dirty);
  }
}

void ExpeditionPosedSprite::onFrame() {
  const double seconds = secondsNow();
  applyPose(poseAfter(seconds));
  // The pose is applied before this test, so the final one is shown before the tick is dropped. A
  // later begin() can subscribe again.
  const bool follow = !reduceMotion_ && !settledAfter(seconds);
  if (follow == following_) return;
  following_ = follow;
  if (follow) {
    tick_.subscribe(this, [this](qint64) { onFrame(); });
  } else {
    tick_.unsubscribe(this);
  }
}

void ExpeditionPosedSprite::paint(QPainter& painter) {
  // Drawn where the clock says now, so a repaint between two frames agrees
  // with the square it asked for.
  const QRectF rect = spriteRect();
  shownRect_ = rect.toAlignedRect();
  sprite_.paint(painter, rect);
}
