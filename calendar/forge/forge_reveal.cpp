/*
 * Fades widgets in through a temporary opacity effect that owns its animation, and hides them at
 * once.
 */
#include "calendar/forge/forge_reveal.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace ForgeReveal {

void show(QWidget* widget, int durationMs, QEasingCurve curve) {
  // A widget already shown returns here, so repeated calls do not restart a fade in progress.
  if (widget->isVisibleTo(widget->parentWidget())) return;
  auto* fade = new QGraphicsOpacityEffect(widget);
  fade->setOpacity(0);
  widget->setGraphicsEffect(fade);
  auto* animation = new QPropertyAnimation(fade, "opacity", fade);
  animation->setDuration(durationMs);
  animation->setEasingCurve(curve);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  // The effect goes once whole: it would keep painting through a pixmap.
  QObject::connect(animation, &QPropertyAnimation::finished, widget,
                   [widget] { widget->setGraphicsEffect(nullptr); });
  widget->show();
  animation->start();
}

void setShown(QWidget* widget, bool shown, int durationMs, QEasingCurve curve) {
  if (shown) {
    show(widget, durationMs, std::move(curve));
  } else {
    // Removing the effect deletes it together with its animation, so the next show() starts again
    // from zero.
    widget->setGraphicsEffect(nullptr);
    widget->hide();
  }
}

}  // namespace ForgeReveal
