#pragma once
// The griffon flyby: the mount of the narrative mode (else a griffon)
// crosses the screen from left to right in 9 s, bobbing, towing a parchment
// banner with the message, the user's character riding it.
//
// Where everything stands is a function of the time since the scene began
// (`elapsed`), the clock's time in seconds (`t`, which drives the bobbing
// and the wing frames) and the stage's size.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/overlay_parchment.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/rpg_mode.h"

class QPainter;

class GriffonFlybyView {
 public:
  static constexpr double kDuration = 9;
  static constexpr double kSpriteSize = 144;
  static constexpr double kFramePeriod = 0.22;
  static constexpr double kRopeWidth = 34;
  static constexpr double kRopeHeight = 3;

  // Whether a sprite image exists under a name.
  using ImageExists = std::function<bool(const QString& assetName)>;

  // The mount's frames for the mode: its own numbered frames that exist,
  // else the numbered griffon frames when more than one exists, else the
  // single "overlay_griffon_fly". By default looked up in the sprite cache.
  static QStringList mountFrames(RPGMode mode, const ImageExists& exists = {});

  // 0 at the start, 1 after the duration and from then on.
  static double progress(double elapsed);
  // The rig's top-left corner: from off the left edge to off the right edge
  // as progress goes, 22 % down the stage, bobbing 9 points every 1.7 s.
  static QPointF rigOrigin(double progress, double t, QSizeF stage, double spriteSize = kSpriteSize);
  // The frame shown at `t`: a new one every 0.22 s, cycling.
  static int frameIndex(double t, qsizetype frameCount);

  struct Layout {
    QRectF banner;
    QRectF rope;
    QRectF mount;
    std::optional<QRectF> rider;
  };
  // Banner, rope and mount side by side from `origin`, centred on one line;
  // the rider, smaller, behind the mount and up to its left.
  static Layout layout(QPointF origin, QSizeF bannerSize, bool hasRider, double spriteSize = kSpriteSize);

  GriffonFlybyView(const QString& message, const std::optional<TovikSyncPayload>& rider, RPGMode mode,
                   const QStringList& frames, qreal pixelRatio = 1);

  void paint(QPainter& painter, QSizeF stage, double elapsed, double t) const;
  // What painting that frame touches.
  QRectF paintedRect(QSizeF stage, double elapsed, double t) const;

 private:
  Layout layoutAt(QSizeF stage, double elapsed, double t) const;

  OverlayParchment banner_;
  QList<QImage> frames_;
  std::optional<QImage> rider_;
};
