/*
 * Computes where the peon and its bubble stand at a given moment and draws them there. centre()
 * gives the position, layout() splits it into two rectangles, and both paint() and paintedRect()
 * go through this pair, so the area reported matches what is drawn. Nothing changes after
 * construction: the images are rendered once and each frame depends on its arguments alone.
 */
#include "app/peon_scene_view.h"

#include <QEasingCurve>
#include <QPainter>
#include <cmath>

#include "app/overlay_sprite.h"
#include "app/ui/spring_easing.h"

namespace {

const QString kPeonEmoji = QStringLiteral("⛏️");
constexpr Spring kRise{0.5, 0.65};
constexpr double kStageHeight = 1.6;  // sprites above the bottom edge

double easeIn(double x) {
  // The standard ease-in: a cubic Bézier through (0.42, 0) and (1, 1).
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return c;
  }();
  // The clamp holds the curve at its ends, so the peon stays hidden once the exit is over.
  return curve.valueForProgress(std::clamp(x, 0.0, 1.0));
}

}  // namespace

// On a stage 1080 high with a 128 sprite, y goes from 1208 (hidden) to 875.2 (shown). The exit
// begins at 7 - 0.6 = 6.4 s and is complete at 6.85 s.
QPointF PeonSceneView::centre(double elapsed, QSizeF stage, double spriteSize) {
  const double hidden = stage.height() + spriteSize;
  const double shown = stage.height() - kStageHeight * spriteSize;
  const double exitAt = kDuration - kExitLead;
  const auto rise = [&](double seconds) {
    return hidden + (shown - hidden) * kRise.value(std::max(0.0, seconds));
  };
  // The rise is frozen at the exit time, so the spring no longer moves the point the exit starts
  // from.
  double y = rise(std::min(elapsed, exitAt));
  // The exit starts wherever the rise has brought it.
  if (elapsed > exitAt) y += (hidden - y) * easeIn((elapsed - exitAt) / kExitDuration);
  return {0.82 * stage.width(), y};
}

// At t = 0.4 the quotient floors to 1 (down), at 0.8 to 2 (up). The count needs 64 bits because t
// is in seconds since the epoch.
bool PeonSceneView::striking(double t) { return qint64(std::floor(t / kFramePeriod)) % 2 != 0; }

// With a centre at y = 875 and a bubble 60 high, the pair is 60 + 10 + 128 = 198 high: bubble from
// 776 to 836, sprite from 846 to 974.
PeonSceneView::Layout PeonSceneView::layout(QPointF centre, QSizeF bubbleSize, double spriteSize) {
  const double height = bubbleSize.height() + kSpacing + spriteSize;
  const double top = centre.y() - height / 2;
  Layout out;
  out.bubble = QRectF(QPointF(centre.x() - bubbleSize.width() / 2, top), bubbleSize);
  out.sprite = QRectF(centre.x() - spriteSize / 2, out.bubble.bottom() + kSpacing, spriteSize, spriteSize);
  return out;
}

PeonSceneView::PeonSceneView(const QString& message, qreal pixelRatio)
    : bubble_(message, OverlayParchment::bubble(), pixelRatio),
      raise_(
          OverlaySprite::render(QStringLiteral("overlay_peon_raise"), kPeonEmoji, kSpriteSize, pixelRatio)),
      strike_(OverlaySprite::render(QStringLiteral("overlay_peon_strike"), kPeonEmoji, kSpriteSize,
                                    pixelRatio)) {}

void PeonSceneView::paint(QPainter& painter, QSizeF stage, double elapsed, double t) const {
  const Layout at = layout(centre(elapsed, stage), bubble_.size());
  bubble_.paint(painter, at.bubble.topLeft());
  painter.drawImage(at.sprite.topLeft(), striking(t) ? strike_ : raise_);
}

QRectF PeonSceneView::paintedRect(QSizeF stage, double elapsed) const {
  const Layout at = layout(centre(elapsed, stage), bubble_.size());
  // The hammer needs no time here, since both frames use the same sprite rectangle.
  return bubble_.paintedRect(at.bubble.topLeft()) | at.sprite;
}
