/*
 * Sees wheel events through an application-wide event filter, gives each one gesture phases and
 * feeds its movement to the swipe detector. A step the detector reports goes to the callback
 * through a zero timer. The phaser and the detector both carry state from one event to the next,
 * so events have to be handled in the order they occur.
 */
#include "calendar/grid/horizontal_swipe_catcher.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

QList<SwipeDetector::Phase> WheelPhaser::phases(Qt::ScrollPhase qtPhase, bool hasPixelDelta,
                                                qint64 timestampMs) {
  using P = SwipeDetector::Phase;
  switch (qtPhase) {
    case Qt::ScrollBegin:
      // A reported phase clears the pause clock, so a later event without a phase starts a new
      // gesture.
      lastMs = -1;
      return {P::began};
    case Qt::ScrollUpdate:
      lastMs = -1;
      return {P::changed};
    case Qt::ScrollEnd:
      lastMs = -1;
      return {P::ended};
    case Qt::ScrollMomentum:
      return {P::other};
    case Qt::NoScrollPhase:
      break;
  }
  if (!hasPixelDelta) return {P::other};
  // Events at 40 and 500 ms are 460 apart and split; a gap of exactly 200 does not. A timestamp
  // that runs backwards also starts afresh.
  const bool fresh = lastMs < 0 || timestampMs - lastMs > gapMs || timestampMs < lastMs;
  lastMs = timestampMs;
  if (fresh) return {P::began, P::changed};
  return {P::changed};
}

HorizontalSwipeCatcher::HorizontalSwipeCatcher(std::function<void(int)> onSwipe, QObject* parent)
    : QObject(parent), onSwipe_(std::move(onSwipe)) {}

HorizontalSwipeCatcher::~HorizontalSwipeCatcher() { remove(); }

void HorizontalSwipeCatcher::install() {
  remove();
  if (auto* app = QCoreApplication::instance()) {
    app->installEventFilter(this);
    installed_ = true;
  }
}

void HorizontalSwipeCatcher::remove() {
  if (installed_)
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
  installed_ = false;
}

bool HorizontalSwipeCatcher::eventFilter(QObject* watched, QEvent* event) {
  // A wheel event travels from the window to the widget under the pointer
  // and up its parents; only its first delivery counts.
  if (event->type() == QEvent::Wheel && watched->isWindowType()) handle(*static_cast<QWheelEvent*>(event));
  return false;
}

void HorizontalSwipeCatcher::handle(const QWheelEvent& event) {
  const bool pixels = !event.pixelDelta().isNull();
  // Angle deltas come in eighths of a degree, so this yields degrees.
  const QPointF delta = pixels ? QPointF(event.pixelDelta()) : QPointF(event.angleDelta()) / 8.0;
  for (const auto phase : phaser_.phases(event.phase(), pixels, qint64(event.timestamp()))) {
    const auto step = detector_.feed(delta.x(), delta.y(), phase);
    if (!step) continue;
    // With this as the context, Qt drops the call if the catcher is destroyed first. The callback
    // is read when the timer fires, so one set in the meantime is used.
    QTimer::singleShot(0, this, [this, s = *step] {
      if (onSwipe_) onSwipe_(s);
    });
  }
}
