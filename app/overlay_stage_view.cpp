/*
 * Turns the theater's current scene into pixels. Each sceneChanged signal rebuilds the one view
 * that fits the scene; while it lives, ticks call frame(), which marks areas for repaint, and Qt
 * later calls paintEvent() to draw them. Positions are computed from the theater's clock and scene
 * start, so a skipped tick costs smoothness but not timing. painted_ links the steps: it remembers
 * the area last marked, so the next update can clear it.
 */
#include "app/overlay_stage_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "app/griffon_flyby_view.h"
#include "app/overlay_theater.h"
#include "app/peon_scene_view.h"
#include "app/ui/animation_tick.h"

OverlayStageView::OverlayStageView(OverlayTheater& theater, AnimationTick& tick, QWidget* parent)
    : QWidget(parent), theater_(theater), tick_(tick) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(&theater_, &OverlayTheater::sceneChanged, this, &OverlayStageView::rebuild);
  // Covers a scene already playing when the stage is made; otherwise it just leaves the tick
  // unsubscribed.
  rebuild();
}

// Defined here, where both view classes are complete, as their unique_ptr members need for
// deletion.
OverlayStageView::~OverlayStageView() = default;

void OverlayStageView::rebuild() {
  // Both go first, so at most one view exists afterwards, which sceneRect() relies on.
  flyby_.reset();
  peon_.reset();
  const auto& scene = theater_.scene();
  if (scene) {
    const qreal ratio = devicePixelRatioF();
    if (scene->kind == OverlayScene::Kind::griffonFlyby) {
      const RPGMode mode = theater_.narrativeMode();
      flyby_ = std::make_unique<GriffonFlybyView>(scene->message, theater_.rider(), mode,
                                                  GriffonFlybyView::mountFrames(mode), ratio);
    } else {
      peon_ = std::make_unique<PeonSceneView>(scene->message, ratio);
    }
    // Zero lets the new scene's first tick through at once.
    nextFrameMs_ = 0;
    tick_.subscribe(this, [this](qint64 nowMs) { frame(nowMs); });
  } else {
    tick_.unsubscribe(this);
  }
  // What the last scene left, and where the new one stands.
  update(painted_);
  painted_ = sceneRect();
  update(painted_);
}

void OverlayStageView::frame(qint64 nowMs) {
  // The tick runs faster than the stage needs; frames are kept on a 30 a
  // second cadence.
  constexpr double kFrameMs = 1000 / kMaxFramesPerSecond;
  if (double(nowMs) < nextFrameMs_) return;
  nextFrameMs_ += kFrameMs;
  // After a gap the deadline restarts from now instead of catching up: at 5000 ms with a deadline
  // of 0, adding 33.3 is still behind, so the next frame is due at 5033.3.
  if (nextFrameMs_ < double(nowMs)) nextFrameMs_ = double(nowMs) + kFrameMs;
  const QRect now = sceneRect();
  // The union erases the old position and draws the new one in a single repaint.
  update(painted_ | now);
  painted_ = now;
}

double OverlayStageView::elapsed() const {
  return double(theater_.sceneStart().msecsTo(theater_.clock().now())) / 1000;
}

double OverlayStageView::seconds() const { return double(theater_.clock().now().toMSecsSinceEpoch()) / 1000; }

QRect OverlayStageView::sceneRect() const {
  QRectF rect;
  if (flyby_) rect = flyby_->paintedRect(size(), elapsed(), seconds());
  if (peon_) rect = peon_->paintedRect(size(), elapsed());
  // Rounds outwards, then adds a pixel each side for soft edges: a 5 by 5 rectangle at (10.4,
  // 20.6) becomes 8 by 8 at (9, 19), cut to the widget.
  return rect.toAlignedRect().adjusted(-1, -1, 1, 1) & this->rect();
}

void OverlayStageView::paintEvent(QPaintEvent*) {
  if (!flyby_ && !peon_) return;
  QPainter painter(this);
  if (flyby_) flyby_->paint(painter, size(), elapsed(), seconds());
  if (peon_) peon_->paint(painter, size(), elapsed(), seconds());
}
