/*
 * Turns press and release into one value, press_, from 0 to 1, and paints the base class's face
 * scaled and faded by it. Both signals go through follow(), which runs the animation or jumps to
 * its end; each change asks for a repaint, which reads the value back.
 */
#include "app/ui/calendar_home_mode_toggle_button.h"

#include <QPainter>

#include "platform/color_scheme/desktop_motion.h"

CalendarHomeModeToggleButton::CalendarHomeModeToggleButton(const QString& title, const QString& systemImage,
                                                           bool disabled, std::function<void()> action,
                                                           QWidget* parent)
    : RoundIconButton(systemImage, {Theme::cardElevated, Theme::primary, 13}, parent),
      animated_(DesktopMotion::animationsEnabled()) {
  // Only the symbol is drawn; the title is what the pointer and a screen
  // reader are told.
  setToolTip(title);
  setAccessibleName(title);
  setEnabled(!disabled);
  press_animation_.setDuration(kPressMs);
  press_animation_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&press_animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    press_ = value.toDouble();
    update();
  });
  connect(this, &QAbstractButton::pressed, this, [this] { follow(true); });
  connect(this, &QAbstractButton::released, this, [this] { follow(false); });
  if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// Starts from the present press_, so a release halfway through a press goes back from there
// without a jump. The old run is stopped first because start() does nothing on a running
// animation.
void CalendarHomeModeToggleButton::follow(bool pressed) {
  const double target = pressed ? 1 : 0;
  press_animation_.stop();
  if (!animated_) {
    press_ = target;
    update();
    return;
  }
  press_animation_.setStartValue(press_);
  press_animation_.setEndValue(target);
  press_animation_.start();
}

double CalendarHomeModeToggleButton::drawnScale() const {
  return animated_ ? 1 - (1 - kPressedScale) * press_ : 1;
}

// The two fades multiply: disabled while fully pressed gives 0.64 * 0.86, about 0.55.
double CalendarHomeModeToggleButton::drawnOpacity() const {
  const double pressed = 1 - (1 - kPressedOpacity) * press_;
  return isEnabled() ? pressed : kDisabledOpacity * pressed;
}

void CalendarHomeModeToggleButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setOpacity(drawnOpacity());
  const QPointF c = QRectF(rect()).center();
  const double scale = drawnScale();
  // Puts the centre at the origin for the scaling, so that the face shrinks in place.
  p.translate(c);
  p.scale(scale, scale);
  p.translate(-c);
  paintFace(p);
}
