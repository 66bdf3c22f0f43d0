/*
 * Moves a panel's width, and its opacity if asked, between hidden and whole. setShown() records
 * the goal and the starting point, frame() turns tick time into progress, and apply() draws that
 * progress or, once nothing runs, the clean final state.
 */
#include "calendar/screen/panel_slide.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

PanelSlide::PanelSlide(QWidget& panel, int width, int durationMs, bool fade, AnimationTick& tick,
                       QObject* parent)
    : QObject(parent),
      panel_(&panel),
      width_(width),
      durationMs_(durationMs),
      fade_(fade),
      tick_(tick),
      shown_(!panel.isHidden()),
      progress_(shown_ ? 1.0 : 0.0) {}

double PanelSlide::eased(double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
  return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

void PanelSlide::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (!panel_) return;
  if (!DesktopMotion::animationsEnabled()) {
    // No motion: the panel is whole or hidden at once.
    if (running_) tick_.unsubscribe(this);
    running_ = false;
    progress_ = shown_ ? 1.0 : 0.0;
    apply();
    return;
  }
  // From wherever the panel is now, for the share of the time left.
  from_ = progress_;
  startMs_ = tick_.now();
  running_ = true;
  if (fade_ && !effect_) {
    effect_ = new QGraphicsOpacityEffect(panel_);
    panel_->setGraphicsEffect(effect_);
  }
  // The first frame's width is set before show(), so a hidden panel does not flash at full width.
  apply();
  panel_->show();
  tick_.subscribe(this, [this](qint64 nowMs) { frame(nowMs); });
}

void PanelSlide::frame(qint64 nowMs) {
  const double target = shown_ ? 1.0 : 0.0;
  const double span = std::abs(target - from_);
  // The duration shrinks with the distance: a 200 ms slide turned back at 0.4 towards hidden takes
  // 80 ms. A span of 0, from two toggles before any frame, ends at once instead of dividing by
  // zero.
  const double elapsed = span > 0 ? double(nowMs - startMs_) / (durationMs_ * span) : 1.0;
  if (elapsed >= 1.0) {
    progress_ = target;
    running_ = false;
    tick_.unsubscribe(this);
  } else {
    progress_ = from_ + (target - from_) * eased(elapsed);
  }
  apply();
}

void PanelSlide::apply() {
  if (!panel_) return;
  if (!running_) {
    // The last frame: whole or hidden, with nothing of the slide left.
    if (effect_) {
      panel_->setGraphicsEffect(nullptr);  // deletes the effect
      effect_ = nullptr;
    }
    // The full width comes back even when the panel ends hidden.
    panel_->setFixedWidth(width_);
    panel_->setVisible(shown_);
    return;
  }
  panel_->setFixedWidth(std::max(0, int(std::lround(width_ * progress_))));
  if (effect_) effect_->setOpacity(progress_);
}
