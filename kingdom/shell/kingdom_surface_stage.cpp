/*
 * Keeps one child widget for the open surface and puts grabbed pictures in its place while
 * something moves. A show() with a direction and an old screen runs a timed slide between two
 * pictures, while preview() follows the progress it is given until endPreview(). Painting looks at
 * the preview first, then the slide, and otherwise leaves just the base colour under the live
 * child.
 */
#include "kingdom/shell/kingdom_surface_stage.h"

#include <QPainter>

#include "app/ui/eased_value.h"
#include "app/ui/keyboard_focus_ring.h"
#include "app/ui/theme.h"
#include "kingdom/ui/kingdom_surface_transition.h"

KingdomSurfaceStage::KingdomSurfaceStage(AnimationTick* tick, QWidget* parent)
    : QWidget(parent), transition_(new EasedValue(tick, kTransitionMs, QEasingCurve::InOutQuad, 1, this)) {
  setObjectName(QStringLiteral("kingdom-surface-stage"));
  connect(transition_, &EasedValue::moved, this, [this] {
    // While the value moves, each step only asks for a repaint; once it rests, the pictures are
    // freed and the live widget returns.
    if (!transition_->moving()) {
      transitioning_ = false;
      outgoing_ = incoming_ = QImage();
      if (widget_) widget_->show();
    }
    update();
  });
}

void KingdomSurfaceStage::setSurfaceFactory(SurfaceFactory factory) {
  factory_ = std::move(factory);
  // Before the first show() there is nothing to build again, so the factory is only stored.
  if (!surface_) return;
  endPreview();
  delete widget_;
  widget_ = build(*surface_);
  widget_->show();
}

void KingdomSurfaceStage::rebuild() {
  if (!surface_) return;
  endPreview();
  if (widget_) {
    // deleteLater() leaves the old screen alive for a while, so it is hidden now to keep it from
    // overlapping the new one.
    widget_->hide();
    widget_->deleteLater();
  }
  widget_ = build(*surface_);
  widget_->show();
}

QWidget* KingdomSurfaceStage::build(const KingdomNavigationSurface& surface) {
  // With no factory, or one that returns null, a blank widget stands in and lets the mouse through
  // to the stage, so callers can use the result unchecked.
  QWidget* widget = factory_ ? factory_(surface, this) : nullptr;
  if (!widget) {
    widget = new QWidget(this);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  widget->setObjectName(QStringLiteral("kingdom-surface-") + surface.id());
  // A surface takes the keyboard for its own keys (the arrows, Escape); its
  // elements wear the ring.
  KeyboardFocusRing::markScreenWide(widget);
  // No layout manages the child, and grab() needs it at full size before it is ever shown.
  widget->setGeometry(rect());
  return widget;
}

QImage KingdomSurfaceStage::grab(QWidget* widget) const {
  QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatioF());
  // Only the children's drawing is rendered below, so this fill gives every pixel a value and
  // keeps the picture opaque, as the swipe frame's linear mixing requires. A null widget yields
  // plain base colour.
  image.fill(Theme::color(Theme::base, this));
  if (widget) widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

void KingdomSurfaceStage::show(const KingdomNavigationSurface& surface, std::optional<int> direction,
                               bool reduceMotion) {
  if (surface_ == surface && widget_) return;
  endPreview();
  // Must come before the delete. A null picture means a swap without a slide. If a slide is still
  // running, the new one starts from its target's full picture, not from the position reached.
  QImage before = direction && widget_ ? grab(widget_) : QImage();
  delete widget_;
  surface_ = surface;
  widget_ = build(surface);
  if (before.isNull()) {
    widget_->show();
    update();
    return;
  }
  outgoing_ = std::move(before);
  incoming_ = grab(widget_);
  // Children paint over their parent, so a visible widget would cover the slide.
  widget_->hide();
  transitioning_ = true;
  fadeOnly_ = reduceMotion;
  transitionDirection_ = *direction;
  // The value rests at 1 after a slide, so it has to go back to 0 to have a way to run.
  transition_->jumpTo(0);
  transition_->moveTo(1);
}

void KingdomSurfaceStage::preview(const KingdomNavigationSurface& destination, double progress, int direction,
                                  const QColor& accent) {
  // Building and grabbing happen only when the destination changes; further calls just move the
  // progress.
  if (!previewing_ || previewDestination_ != destination) {
    delete previewWidget_;
    previewWidget_ = build(destination);
    previewWidget_->hide();
    layers_ = KingdomSwipeLayers::from(grab(widget_), grab(previewWidget_));
    previewDestination_ = destination;
    previewing_ = true;
    if (widget_) widget_->hide();
  }
  progress_ = progress;
  direction_ = direction;
  accent_ = accent;
  update();
}

void KingdomSurfaceStage::endPreview() {
  if (!previewing_) return;
  previewing_ = false;
  previewDestination_.reset();
  delete previewWidget_;
  layers_ = {};
  frame_ = QImage();
  // During a slide the widget stays hidden; the transition's handler shows it at the end.
  if (widget_ && !transitioning_) widget_->show();
  update();
}

void KingdomSurfaceStage::resizeEvent(QResizeEvent*) {
  if (widget_) widget_->setGeometry(rect());
}

void KingdomSurfaceStage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF area = rect();
  if (previewing_) {
    // Composed in a picture of its own, where the frame is drawn straight
    // on the pixels, then shown as it is.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // The buffer is reused until the pixel size changes. Its format and full coverage let
    // KingdomSwipeFrame::paint write straight to the pixels.
    if (frame_.size() != pixels) frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    frame_.setDevicePixelRatio(ratio);
    {
      // The inner block ends this painter before the picture is drawn on the stage.
      QPainter composer(&frame_);
      KingdomSwipeFrame::paint(composer, area, layers_, progress_, direction_, accent_,
                               Theme::color(Theme::base, this));
    }
    painter.drawImage(QPointF(), frame_);
    return;
  }
  painter.fillRect(area, Theme::color(Theme::base, this));
  if (!transitioning_) return;
  const KingdomSurfaceTransition motion = KingdomSurfaceTransition::forDirection(transitionDirection_, fadeOnly_);
  const double t = transition_->value();
  auto layer = [&](const QImage& image, const KingdomSurfaceTransitionModifier& from,
                   const KingdomSurfaceTransitionModifier& to) {
    // Linear between both ends: an opacity going from 1 to 0 is 0.75 at t = 0.25. Easing is
    // already in t.
    painter.setOpacity(from.opacity + (to.opacity - from.opacity) * t);
    painter.drawImage(area.translated(from.offsetX + (to.offsetX - from.offsetX) * t, 0), image);
  };
  layer(outgoing_, motion.removalFrom, motion.removalTo);
  layer(incoming_, motion.insertionFrom, motion.insertionTo);
}
