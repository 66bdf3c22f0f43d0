/*
 * Plays a boss's idle frames on the shared animation tick and paints the current one. start()
 * takes the frames from a process-wide cache, decides whether to animate, and joins or leaves the
 * tick. A wake goes to onFrame(), which recomputes the counter and asks for a repaint if the
 * picture changed; paint() reads that counter through shownFrame().
 */
#include "app/ui/animated_boss_sprite.h"

#include <QHash>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/sprite_resources.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

AnimatedBossSprite::Lookup& lookup() {
  static AnimatedBossSprite::Lookup find = [](const QString& name) {
    return SpriteResources::find(name, SpriteResources::spriteFolders());
  };
  return find;
}

QHash<QString, QList<QImage>>& cache() {
  static QHash<QString, QList<QImage>> frames;
  return frames;
}

// With 120 ms steps, 1000 gives 8 and -1 gives -1; plain division would give 0 for -1 and make
// step 0 twice as long.
qint64 stepOf(qint64 nowMs) {
  // Floor division: a clock before its origin still steps on the boundaries.
  return nowMs >= 0 ? nowMs / AnimatedBossSprite::kFrameMs
                    : -((-nowMs + AnimatedBossSprite::kFrameMs - 1) / AnimatedBossSprite::kFrameMs);
}

}  // namespace

AnimatedBossSprite::AnimatedBossSprite(QString assetName, QString fallbackEmoji, AnimationTick* tick,
                                       std::function<void()> repaint, QObject* parent)
    : QObject(parent),
      assetName_(std::move(assetName)),
      fallbackEmoji_(std::move(fallbackEmoji)),
      tick_(tick),
      repaint_(std::move(repaint)) {
  start();
}

void AnimatedBossSprite::setAsset(const QString& assetName, const QString& fallbackEmoji) {
  if (assetName == assetName_ && fallbackEmoji == fallbackEmoji_) return;
  // A new emoji alone repaints but does not restart the loop.
  const bool sameFrames = assetName == assetName_;
  assetName_ = assetName;
  fallbackEmoji_ = fallbackEmoji;
  if (!sameFrames) start();
  if (repaint_) repaint_();
}

void AnimatedBossSprite::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  start();
}

void AnimatedBossSprite::start() {
  frames_ = frames(assetName_);
  counter_ = 0;
  animating_ = tick_ && shown_ && frames_.size() > 1 && DesktopMotion::animationsEnabled();
  if (!tick_) return;
  if (!animating_) {
    tick_->unsubscribe(this);
    return;
  }
  // The step under way counts as frame 0, so that frame may be short: started at 1000, in step 8,
  // it gives way at 1080.
  firstStep_ = stepOf(tick_->now());
  // The tick wakes for the next picture alone.
  tick_->subscribeAt(this, tick_->now(), [this](qint64 now) {
    onFrame(now);
    return (stepOf(now) + 1) * kFrameMs;
  });
}

void AnimatedBossSprite::onFrame(qint64 nowMs) {
  // Derived from the clock rather than incremented, so a late tick skips frames instead of slowing
  // the loop.
  const qint64 counter = stepOf(nowMs) - firstStep_;
  if (counter == counter_) return;
  const int before = shownFrame();
  counter_ = counter;
  // A jump of a whole loop changes the counter but not the picture, and asks for no repaint.
  if (shownFrame() != before && repaint_) repaint_();
}

int AnimatedBossSprite::shownFrame() const {
  if (!animating_ || frames_.isEmpty()) return 0;
  const qint64 n = frames_.size();
  // The second modulo keeps the index in range if the clock runs back: with 8 frames, counter -1
  // gives 7.
  return int(((counter_ % n) + n) % n);
}

void AnimatedBossSprite::paint(QPainter& painter, const QRectF& rect) const {
  if (frames_.isEmpty()) {
    PixelSprite::paint(painter, rect, std::optional<QString>(assetName_), fallbackEmoji_);
    return;
  }
  const QImage& frame = frames_.at(shownFrame());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(rect, frame, QRectF(frame.rect()));
  painter.restore();
}

QList<QImage> AnimatedBossSprite::frames(const QString& assetName) {
  if (const auto it = cache().constFind(assetName); it != cache().constEnd()) return *it;
  QList<QImage> found;
  for (int i = 0; i < kMaxFrames; ++i) {
    const auto path = lookup()(assetName + QStringLiteral("_idle_") + QString::number(i));
    if (!path) break;
    QImage image;
    if (image.load(*path) && !image.isNull()) found.append(image);
  }
  // An empty result is kept too, so a name without frames is not looked up again.
  cache().insert(assetName, found);
  return found;
}

void AnimatedBossSprite::setLookupForTesting(Lookup find) {
  lookup() = find ? std::move(find) : [](const QString& name) {
    return SpriteResources::find(name, SpriteResources::spriteFolders());
  };
  cache().clear();
}
