#pragma once
// A mount drawn as pixel art that walks: while its rider moves it plays the
// four frames of the facing direction, cut from the mount's walk sheet (a
// 4 × 4 grid, rows from the top down, left, right, up); standing, it shows
// the mount's still sprite, or "🐴" when that is missing.
//
// All mounts step together, one frame every 0.14 s of the shared tick's
// clock, hopping one point up on frames 0 and 2. The tick is followed only
// while the mount walks, has frames and motion is not reduced; a mount that
// stops shows frame 0 again.

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/ui/pixel_sprite_walk_direction.h"

class AnimationTick;
class QPainter;

// The frames cut from the mounts' walk sheets, by sheet and direction, for
// the whole run: a sheet missing or under 4 × 4 pixels is remembered as
// having no frames and never read again.
class MountWalkFrames {
 public:
  using Loader = std::function<std::optional<QImage>(const QString& sheetName)>;

  static constexpr int kGrid = 4;

  // None: the sheets compiled into the app, looked up among the sprites.
  explicit MountWalkFrames(Loader loader = {});
  static MountWalkFrames& shared();

  // Empty without a sheet name (nothing is remembered then).
  const QList<QImage>& frames(const std::optional<QString>& sheetName, PixelSpriteWalkDirection direction);
  // The four cells of one row: width / 4 by height / 4 pixels, the leftover
  // pixels at the right and bottom unused.
  static QList<QImage> cut(const QImage& sheet, PixelSpriteWalkDirection direction);
  qsizetype cachedCount() const { return cache_.size(); }

 private:
  Loader loader_;
  QHash<QString, QList<QImage>> cache_;  // "<sheet>_<raw direction>"
};

class MountedPixelSprite : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kFrameMs = 140;
  static constexpr const char* kFallbackEmoji = "🐴";

  MountedPixelSprite(AnimationTick& tick, MountWalkFrames& sheets = MountWalkFrames::shared(),
                     QObject* parent = nullptr);
  ~MountedPixelSprite() override;

  void setMount(QString fallbackAssetName, std::optional<QString> walkSheetName);
  void setDirection(PixelSpriteWalkDirection direction);
  void setMotion(bool walking, bool reduceMotion);

  // Draws into the square `rect`, raised a point on the hopping frames.
  void paint(QPainter& painter, const QRectF& rect);

  bool isAnimating();
  int frameIndex() const { return frameIndex_; }
  // The vertical move of the drawing: -1 on even frames while animating.
  double hop();
  bool followsTick() const { return following_; }

 signals:
  void frameChanged();

 private:
  const QList<QImage>& currentFrames();
  void update();
  void onFrame(qint64 nowMs);

  AnimationTick& tick_;
  MountWalkFrames& sheets_;
  QString fallbackAssetName_;
  std::optional<QString> walkSheetName_;
  PixelSpriteWalkDirection direction_ = PixelSpriteWalkDirection::down;
  bool walking_ = false;
  bool reduceMotion_ = false;
  bool following_ = false;
  int frameIndex_ = 0;
  qint64 lastStep_ = 0;
};
