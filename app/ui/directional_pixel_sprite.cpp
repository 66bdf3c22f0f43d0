/*
 * Cuts walk sheets into frames, keeps them under a lock, and draws the frame that the shared clock
 * picks. Naming a sprite may start a read on the worker pool; the first caller to need frames that
 * are not kept yet reads the sheet itself. Each setter ends by deciding anew whether the sprite
 * follows the tick, and painting only reads the state this leaves. An empty list of frames stands
 * for an unusable sheet and leads to the still sprite or the emoji.
 */
#include "app/ui/directional_pixel_sprite.h"

#include <QPainter>
#include <cmath>

#include "app/ui/animation_tick.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/sprite_resources.h"
#include "platform/threads/worker_pool.h"

namespace {

std::optional<QImage> loadSheet(const QString& sheetName) {
  return SpriteResources::load(sheetName, SpriteResources::spriteFolders());
}

QString cacheKey(const QString& baseName, PixelSpriteWalkDirection direction) {
  return baseName + QStringLiteral("_walk_4dir_") +
         QString::number(PixelSpriteWalkDirections::rawValue(direction));
}

}  // namespace

WalkSheetFrames::WalkSheetFrames(Loader loader) : loader_(loader ? std::move(loader) : loadSheet) {}

WalkSheetFrames::WalkSheetFrames(Loader loader, bool preparesOnPool)
    : loader_(std::move(loader)), preparesOnPool_(preparesOnPool) {}

WalkSheetFrames& WalkSheetFrames::shared() {
  // Never destroyed: a sheet read ahead may still be on its way at exit.
  static auto* frames = new WalkSheetFrames(loadSheet, true);
  return *frames;
}

// The down row alone tells whether a sheet is kept, because keep() inserts all four rows under one
// lock.
void WalkSheetFrames::prepare(const QString& baseName) {
  if (!preparesOnPool_) return;
  {
    const QMutexLocker locker(&lock_);
    if (cache_.contains(cacheKey(baseName, PixelSpriteWalkDirection::down)) || preparing_.contains(baseName))
      return;
    preparing_.insert(baseName);
  }
  // The task holds a bare `this`, which is sound because only the shared object, which is never
  // destroyed, gets past the first check.
  WorkerPool::start([this, baseName] { keep(baseName, loader_(baseName + QStringLiteral("_walk_4dir"))); });
}

bool WalkSheetFrames::holds(const QString& baseName) {
  const QMutexLocker locker(&lock_);
  return cache_.contains(cacheKey(baseName, PixelSpriteWalkDirection::down));
}

// Cuts before taking the lock, so that threads asking for other sheets do not wait on the copying.
// A missing sheet is kept as four empty lists, which stops it being looked up again.
void WalkSheetFrames::keep(const QString& baseName, const std::optional<QImage>& sheet) {
  QList<std::pair<QString, std::shared_ptr<const QList<QImage>>>> rows;
  for (int raw = 0; raw < kRows; ++raw) {
    const PixelSpriteWalkDirection d = *PixelSpriteWalkDirections::fromRawValue(raw);
    rows.append({cacheKey(baseName, d),
                 std::make_shared<const QList<QImage>>(sheet ? cut(*sheet, d) : QList<QImage>())});
  }
  const QMutexLocker locker(&lock_);
  preparing_.remove(baseName);
  // Replacing an entry would free a list that frames() has already handed out by reference, so the
  // first one kept stays.
  if (cache_.contains(rows.front().first)) return;
  for (const auto& [key, frames] : rows) cache_.insert(key, frames);
}

QList<QImage> WalkSheetFrames::cut(const QImage& sheet, PixelSpriteWalkDirection direction) {
  if (sheet.isNull() || sheet.width() < kMinWidth || sheet.height() < kMinHeight) return {};
  const int width = sheet.width() / kColumns;
  const int height = sheet.height() / kRows;
  const int row = PixelSpriteWalkDirections::rawValue(direction);
  QList<QImage> frames;
  for (int column = 0; column < kColumns; ++column) {
    const QImage frame = sheet.copy(column * width, row * height, width, height);
    if (!frame.isNull()) frames.append(frame);
  }
  return frames;
}

const QList<QImage>& WalkSheetFrames::frames(const QString& baseName, PixelSpriteWalkDirection direction) {
  const QString key = cacheKey(baseName, direction);
  {
    const QMutexLocker locker(&lock_);
    if (const auto it = cache_.constFind(key); it != cache_.constEnd()) return **it;
  }
  // The sheet is read once and all four rows cut from it (a sheet on its way
  // from the pool is read here too: the paint does not wait).
  keep(baseName, loader_(baseName + QStringLiteral("_walk_4dir")));
  // The entry is there by now: keep() has either inserted it or found the sheet kept by another
  // thread.
  const QMutexLocker locker(&lock_);
  return **cache_.constFind(key);
}

DirectionalPixelSprite::DirectionalPixelSprite(AnimationTick& tick, WalkSheetFrames& sheets, QObject* parent)
    : QObject(parent), tick_(tick), sheets_(sheets) {}

// At 1234 ms and 10 frames a second, 12 whole steps have passed, which is frame 3 of 9. A rate
// that is infinite or not a number gives frame 0.
int DirectionalPixelSprite::frameIndexAt(qint64 nowMs, double frameRate, int frameCount) {
  if (frameCount <= 0) return 0;
  const double rate = std::max(frameRate, kMinFrameRate);
  const double steps = std::floor(double(nowMs) / 1000.0 * rate);
  if (!std::isfinite(steps)) return 0;
  return int(std::fmod(std::fabs(steps), double(frameCount)));
}

const QList<QImage>* DirectionalPixelSprite::currentFrames() {
  if (!assetName_) return nullptr;
  const QList<QImage>& frames = sheets_.frames(*assetName_, direction_);
  return frames.isEmpty() ? nullptr : &frames;
}

bool DirectionalPixelSprite::hasSheet() { return currentFrames() != nullptr; }

void DirectionalPixelSprite::setAssetName(std::optional<QString> assetName, QString fallbackEmoji) {
  if (assetName_ == assetName && fallbackEmoji_ == fallbackEmoji) return;
  // Asked for before updateFollowing(), which in a walking sprite needs the frames at once and
  // reads them on this thread.
  if (assetName) sheets_.prepare(*assetName);
  assetName_ = std::move(assetName);
  fallbackEmoji_ = std::move(fallbackEmoji);
  updateFollowing();
  emit frameChanged();
}

void DirectionalPixelSprite::setDirection(PixelSpriteWalkDirection direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  updateFollowing();
  emit frameChanged();
}

void DirectionalPixelSprite::setMotion(bool walking, double frameRate, bool reduceMotion) {
  if (walking_ == walking && frameRate_ == frameRate && reduceMotion_ == reduceMotion) return;
  // Taken before the fields change, so that a change of motion that leaves the same frame on show
  // is not announced.
  const int before = shownFrame();
  walking_ = walking;
  frameRate_ = frameRate;
  reduceMotion_ = reduceMotion;
  updateFollowing();
  if (shownFrame() != before) emit frameChanged();
}

void DirectionalPixelSprite::updateFollowing() {
  // hasSheet() comes last on purpose: it may read the sheet on this thread, and a standing sprite
  // has no need of that yet.
  const bool follow = walking_ && !reduceMotion_ && hasSheet();
  if (follow == following_) return;
  following_ = follow;
  if (follow) {
    // Takes the clock's step at once, so a sprite that starts walking is in
    // step with the others from its first frame.
    frameIndex_ = frameIndexAt(tick_.now(), frameRate_, int(currentFrames()->size()));
    tick_.subscribe(this, [this](qint64 nowMs) { onFrame(nowMs); });
  } else {
    tick_.unsubscribe(this);
  }
}

void DirectionalPixelSprite::onFrame(qint64 nowMs) {
  const QList<QImage>* frames = currentFrames();
  if (!frames) return;
  const int index = frameIndexAt(nowMs, frameRate_, int(frames->size()));
  if (index == frameIndex_) return;
  frameIndex_ = index;
  emit frameChanged();
}

// frameIndex_ keeps its last value once the tick is dropped, so following_ decides whether it
// counts.
int DirectionalPixelSprite::shownFrame() {
  const QList<QImage>* frames = currentFrames();
  if (!frames || !following_) return 0;
  // A direction whose sheet lost frames in cutting shows its last one.
  return std::min(int(frames->size()) - 1, frameIndex_);
}

void DirectionalPixelSprite::paint(QPainter& painter, const QRectF& rect) {
  const QList<QImage>* frames = currentFrames();
  if (!frames) {
    PixelSprite::paint(painter, rect, assetName_, fallbackEmoji_);
    return;
  }
  const QImage& frame = frames->at(shownFrame());
  // A 55 × 50 frame in a 48 × 48 square is drawn 48 wide and about 43.6 high, centred.
  QSizeF fitted = QSizeF(frame.size()).scaled(rect.size(), Qt::KeepAspectRatio);
  const QRectF target(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, frame, QRectF(frame.rect()));
  painter.restore();
}
