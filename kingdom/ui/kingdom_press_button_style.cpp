/*
 * Drives a button's press effect from one number, press_, which runs from 0 to 1. The pressed and
 * released signals call follow(), which moves that number by animation or at once, and each change
 * asks for a repaint. Painting turns it into a scale and an opacity, then lets the face draw
 * itself under both.
 */
#include "kingdom/ui/kingdom_press_button_style.h"

#include <QPainter>

#include "platform/color_scheme/desktop_motion.h"

// Linear between the two ends: a press of 0.5 gives 1 - 0.03 * 0.5 = 0.985.
double KingdomPressButtonStyle::scale(double press, bool reduceMotion) {
  if (reduceMotion) return 1;
  return 1 + (kPressedScale - 1) * press;
}

double KingdomPressButtonStyle::opacity(double press) { return 1 + (kPressedOpacity - 1) * press; }

// The motion setting is read once here and kept for the button's life.
KingdomPressButton::KingdomPressButton(QSize size, Face face, QWidget* parent)
    : QAbstractButton(parent), size_(size), face_(std::move(face)),
      reduceMotion_(!DesktopMotion::animationsEnabled()) {
  setFixedSize(size);
  setCursor(Qt::PointingHandCursor);
  pressAnimation_.setDuration(KingdomPressButtonStyle::kPressMs);
  pressAnimation_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&pressAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    press_ = value.toDouble();
    update();
  });
  connect(this, &QAbstractButton::pressed, this, [this] { follow(true); });
  connect(this, &QAbstractButton::released, this, [this] { follow(false); });
}

double KingdomPressButton::drawnScale() const { return KingdomPressButtonStyle::scale(press_, reduceMotion_); }

double KingdomPressButton::drawnOpacity() const { return KingdomPressButtonStyle::opacity(press_); }

void KingdomPressButton::setFace(Face face) {
  face_ = std::move(face);
  update();
}

void KingdomPressButton::follow(bool pressed) {
  const double target = pressed ? 1 : 0;
  pressAnimation_.stop();
  if (KingdomPressButtonStyle::durationMs(reduceMotion_) == 0) {
    press_ = target;
    update();
    return;
  }
  // Starts from where the face is now, so a release halfway through a press does not jump.
  pressAnimation_.setStartValue(press_);
  pressAnimation_.setEndValue(target);
  pressAnimation_.start();
}

void KingdomPressButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(drawnOpacity());
  const QPointF centre = QRectF(rect()).center();
  const double s = drawnScale();
  // Moving the origin to the centre and back makes the face shrink towards its middle, not its top
  // left corner.
  painter.translate(centre);
  painter.scale(s, s);
  painter.translate(-centre);
  // Calling an empty std::function would throw, so a button without a face paints nothing.
  if (face_) face_(painter, QRectF(rect()), *this);
}
