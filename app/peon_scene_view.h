#pragma once
// The peon: a worker rises from below the bottom edge near the right side of
// the screen with a springy step, hammers (two frames in turn) under a
// speech bubble holding the message, and sinks back before the 7 s are up.
//
// Where it stands is a function of the time since the scene began
// (`elapsed`), the clock's time in seconds (`t`, which drives the hammer)
// and the stage's size.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "app/overlay_parchment.h"

class QPainter;

class PeonSceneView {
 public:
  static constexpr double kDuration = 7;
  static constexpr double kSpriteSize = 128;
  static constexpr double kFramePeriod = 0.35;
  static constexpr double kSpacing = 10;
  // It starts sinking this long before the end, for this long.
  static constexpr double kExitLead = 0.6;
  static constexpr double kExitDuration = 0.45;

  // The centre of the bubble and sprite: 82 % across; below the bottom edge
  // (hidden), springing up to 1.6 sprites above it, then easing back down.
  static QPointF centre(double elapsed, QSizeF stage, double spriteSize = kSpriteSize);
  // Whether the hammer is down at `t`: every other 0.35 s.
  static bool striking(double t);

  struct Layout {
    QRectF bubble;
    QRectF sprite;
  };
  // The bubble above the sprite, 10 points apart, the pair centred on
  // `centre`.
  static Layout layout(QPointF centre, QSizeF bubbleSize, double spriteSize = kSpriteSize);

  explicit PeonSceneView(const QString& message, qreal pixelRatio = 1);

  void paint(QPainter& painter, QSizeF stage, double elapsed, double t) const;
  QRectF paintedRect(QSizeF stage, double elapsed) const;

 private:
  OverlayParchment bubble_;
  QImage raise_;
  QImage strike_;
};
