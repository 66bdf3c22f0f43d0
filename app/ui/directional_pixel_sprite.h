#pragma once
// A pixel-art character walking in one of four directions.
//
// Its walk sheet "<name>_walk_4dir" holds 4 rows of 9 frames: rows from the
// top are down, left, right, up; column 0 is the standing pose. A sheet is
// cut once per name for the whole process (a sheet too small to cut is
// remembered too, and never read again). While walking, the frame shown is
// the shared tick's time in seconds times the frame rate (never below 0.1 a
// second), so every sprite of one rate steps together and a sprite that
// comes back resumes where the clock is; the sprite says `frameChanged` only
// when the frame it shows changes. Standing, or with reduced motion: frame 0,
// and no tick is followed. Without a sheet: the still sprite of the name, or
// the emoji.

#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/ui/pixel_sprite_walk_direction.h"

class AnimationTick;
class QPainter;

// The frames cut from the walk sheets, by name and direction.
class WalkSheetFrames {
 public:
  // The sheet of that name, absent when there is none.
  using Loader = std::function<std::optional<QImage>(const QString& sheetName)>;

  static constexpr int kColumns = 9;
  static constexpr int kRows = 4;
  static constexpr int kMinWidth = 432;
  static constexpr int kMinHeight = 192;

  // None: the sheets compiled into the app, looked up among the sprites.
  explicit WalkSheetFrames(Loader loader = {});
  // The one the app's sprites share.
  static WalkSheetFrames& shared();

  // The nine frames of one direction; empty when the sheet is missing or
  // too small.
  const QList<QImage>& frames(const QString& baseName, PixelSpriteWalkDirection direction);
  // The shared sheets read and cut the sheet on the worker pool, unless it
  // is kept or on its way: a sprite named a while before its first paint
  // does not decode on the interface thread. Others do nothing (a loader
  // given is only called from `frames`).
  void prepare(const QString& baseName);
  // Whether the sheet's frames are kept (for tests).
  bool holds(const QString& baseName);

  // One direction's frames: the sheet in 9 × 4 cells (integer divisions,
  // the pixels left over at the right and bottom left out); none under
  // 432 × 192.
  static QList<QImage> cut(const QImage& sheet, PixelSpriteWalkDirection direction);

 private:
  WalkSheetFrames(Loader loader, bool preparesOnPool);
  // Keeps the four rows cut from `sheet` unless another thread kept them first.
  void keep(const QString& baseName, const std::optional<QImage>& sheet);

  Loader loader_;
  bool preparesOnPool_ = false;
  // Entries are never removed and their lists never move: a reference handed
  // out stays good while other threads add sheets.
  QMutex lock_;
  QHash<QString, std::shared_ptr<const QList<QImage>>> cache_;  // "<name>_walk_4dir_<row>"
  QSet<QString> preparing_;
};

class DirectionalPixelSprite : public QObject {
  Q_OBJECT

 public:
  static constexpr double kMinFrameRate = 0.1;

  DirectionalPixelSprite(AnimationTick& tick, WalkSheetFrames& sheets = WalkSheetFrames::shared(),
                         QObject* parent = nullptr);

  void setAssetName(std::optional<QString> assetName, QString fallbackEmoji);
  void setDirection(PixelSpriteWalkDirection direction);
  // Whether it walks, at how many frames a second, and whether the user
  // asked for reduced motion.
  void setMotion(bool walking, double frameRate, bool reduceMotion);

  // Draws the frame fitted into the square `rect`, hard pixels.
  void paint(QPainter& painter, const QRectF& rect);

  // The frame shown now (0 when standing or without a sheet).
  int shownFrame();
  bool followsTick() const { return following_; }
  bool hasSheet();

  // The frame of the walk cycle at `nowMs` on the shared tick.
  static int frameIndexAt(qint64 nowMs, double frameRate, int frameCount);

 signals:
  void frameChanged();

 private:
  const QList<QImage>* currentFrames();
  void updateFollowing();
  void onFrame(qint64 nowMs);

  AnimationTick& tick_;
  WalkSheetFrames& sheets_;
  std::optional<QString> assetName_;
  QString fallbackEmoji_;
  PixelSpriteWalkDirection direction_ = PixelSpriteWalkDirection::down;
  bool walking_ = false;
  double frameRate_ = 10;
  bool reduceMotion_ = false;
  bool following_ = false;
  int frameIndex_ = 0;
};
