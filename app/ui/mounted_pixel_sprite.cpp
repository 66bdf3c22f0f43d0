#include "app/ui/mounted_pixel_sprite.h"

#include <QPainter>

#include "app/ui/animation_tick.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/sprite_resources.h"
#include "rules/core/numeric.h"

namespace {

std::optional<QImage> loadSheet(const QString& sheetName) {
  return SpriteResources::load(sheetName, SpriteResources::spriteFolders());
}

qint64 stepAt(qint64 nowMs) { return Numeric::floorDiv(nowMs, MountedPixelSprite::kFrameMs); }

}  // namespace

MountWalkFrames::MountWalkFrames(Loader loader) : loader_(loader ? std::move(loader) : loadSheet) {}

MountWalkFrames& MountWalkFrames::shared() {
  static MountWalkFrames frames;
  return frames;
}

QList<QImage> MountWalkFrames::cut(const QImage& sheet, PixelSpriteWalkDirection direction) {
  if (sheet.isNull() || sheet.width() < kGrid || sheet.height() < kGrid) return {};
  const int width = sheet.width() / kGrid;
  const int height = sheet.height() / kGrid;
  const int y = PixelSpriteWalkDirections::rawValue(direction) * height;
  QList<QImage> frames;
  for (int column = 0; column < kGrid; ++column) {
    const QImage frame = sheet.copy(column * width, y, width, height);
    if (!frame.isNull()) frames.append(frame);
  }
  return frames;
}

const QList<QImage>& MountWalkFrames::frames(const std::optional<QString>& sheetName,
                                             PixelSpriteWalkDirection direction) {
  static const QList<QImage> none;
  if (!sheetName) return none;
  const QString key = *sheetName + u'_' + QString::number(PixelSpriteWalkDirections::rawValue(direction));
  if (const auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
  const std::optional<QImage> sheet = loader_(*sheetName);
  return *cache_.insert(key, sheet ? cut(*sheet, direction) : QList<QImage>());
}

MountedPixelSprite::MountedPixelSprite(AnimationTick& tick, MountWalkFrames& sheets, QObject* parent)
    : QObject(parent), tick_(tick), sheets_(sheets) {}

MountedPixelSprite::~MountedPixelSprite() { tick_.unsubscribe(this); }

const QList<QImage>& MountedPixelSprite::currentFrames() { return sheets_.frames(walkSheetName_, direction_); }

bool MountedPixelSprite::isAnimating() { return walking_ && !reduceMotion_ && !currentFrames().isEmpty(); }

double MountedPixelSprite::hop() { return isAnimating() && frameIndex_ % 2 == 0 ? -1 : 0; }

void MountedPixelSprite::setMount(QString fallbackAssetName, std::optional<QString> walkSheetName) {
  if (fallbackAssetName_ == fallbackAssetName && walkSheetName_ == walkSheetName) return;
  fallbackAssetName_ = std::move(fallbackAssetName);
  walkSheetName_ = std::move(walkSheetName);
  update();
}

void MountedPixelSprite::setDirection(PixelSpriteWalkDirection direction) {
  if (direction_ == direction) return;
  // The frame number carries over and is taken in the new row.
  direction_ = direction;
  update();
}

void MountedPixelSprite::setMotion(bool walking, bool reduceMotion) {
  if (walking_ == walking && reduceMotion_ == reduceMotion) return;
  walking_ = walking;
  reduceMotion_ = reduceMotion;
  update();
}

void MountedPixelSprite::update() {
  const bool animate = isAnimating();
  if (animate != following_) {
    following_ = animate;
    if (animate) {
      lastStep_ = stepAt(tick_.now());
      tick_.subscribe(this, [this](qint64 nowMs) { onFrame(nowMs); });
    } else {
      tick_.unsubscribe(this);
      frameIndex_ = 0;
    }
  }
  emit frameChanged();
}

void MountedPixelSprite::onFrame(qint64 nowMs) {
  const qint64 step = stepAt(nowMs);
  if (step == lastStep_) return;
  lastStep_ = step;
  const int count = int(currentFrames().size());
  if (count == 0) return;
  frameIndex_ = (frameIndex_ + 1) % count;
  emit frameChanged();
}

void MountedPixelSprite::paint(QPainter& painter, const QRectF& rect) {
  const QRectF moved = rect.translated(0, hop());
  if (!isAnimating()) {
    PixelSprite::paint(painter, moved, std::optional<QString>(fallbackAssetName_), QString::fromUtf8(kFallbackEmoji));
    return;
  }
  const QList<QImage>& frames = currentFrames();
  const QImage& frame = frames.at(frameIndex_ % frames.size());
  const QSizeF fitted = QSizeF(frame.size()).scaled(moved.size(), Qt::KeepAspectRatio);
  const QRectF target(moved.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
  PixelSprite::paint(painter, target, std::optional<QImage>(frame), QString::fromUtf8(kFallbackEmoji));
}
