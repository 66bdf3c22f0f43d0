/*
 * Feeds the application's wheel events to a recognizer that adds up sideways movement and decides
 * whether a swipe turns the page. Events that carry phases open, extend and close the gesture
 * directly, while phaseless touchpad events share one gesture closed by a scheduled task. Both
 * routes meet in changed() and finish(), which pass the recognizer's answers to the callbacks.
 * Movement counts from began(), and a gesture that never locked ends without a callback.
 */
#include "kingdom/shell/kingdom_horizontal_swipe_catcher.h"

#include <QApplication>
#include <QInputDevice>
#include <QWheelEvent>
#include <cmath>

void KingdomSwipeRecognizer::began() {
  accumulatedX_ = 0;
  peakDeltaX_ = 0;
  direction_ = 0;
}

std::optional<KingdomSwipeRecognizer::Report> KingdomSwipeRecognizer::changed(double dx, double dy, double width) {
  // Until a direction is locked only mostly horizontal movement counts, so
  // that a vertical scroll never starts a page turn.
  if (direction_ == 0 && !(std::abs(dy) < std::abs(dx))) return std::nullopt;
  accumulatedX_ += dx;
  // The peak is the largest single event, not a sum: finish() commits on one event of 18 points
  // even when the total travel is short.
  if (std::abs(dx) >= peakDeltaX_) peakDeltaX_ = std::abs(dx);
  // Falling back under the lock distance stops the reports but keeps direction_, so finish() still
  // reports an end.
  if (std::abs(accumulatedX_) < kLock) return std::nullopt;
  // Taken from the total's sign each time, so a swipe can turn round: +10 then -20 totals -10 and
  // changes the direction from -1 to 1.
  direction_ = accumulatedX_ < 0 ? 1 : -1;
  const double w = std::max(width, 1.0);
  return Report{direction_, std::min(w, std::abs(accumulatedX_)), w};
}

std::optional<KingdomSwipeRecognizer::End> KingdomSwipeRecognizer::finish(bool cancelled, double width) {
  if (direction_ == 0) return std::nullopt;
  const double w = std::max(width, 1.0);
  const double distance = std::min(w, std::abs(accumulatedX_));
  // A width of 400 needs 72 points (0.18 * 400); a width of 1000 would need 180, so the cap of 110
  // applies.
  const bool committed =
      !cancelled && (distance >= std::min(kCommitShare * w, kCommitCap) || peakDeltaX_ >= kFlick);
  const End end{direction_, distance, w, committed};
  // Resets after the end is built, because began() clears the direction and the total.
  began();
  return end;
}

KingdomHorizontalSwipeCatcher::KingdomHorizontalSwipeCatcher(QWidget* area, Scheduler& scheduler, OnChanged onChanged,
                                                             OnEnded onEnded, QObject* parent)
    : QObject(parent), area_(area), scheduler_(scheduler), onChanged_(std::move(onChanged)),
      onEnded_(std::move(onEnded)) {
  qApp->installEventFilter(this);
}

KingdomHorizontalSwipeCatcher::~KingdomHorizontalSwipeCatcher() {
  if (quietEnd_ != 0) scheduler_.cancel(quietEnd_);
}

void KingdomHorizontalSwipeCatcher::setCallbacks(OnChanged onChanged, OnEnded onEnded) {
  onChanged_ = std::move(onChanged);
  onEnded_ = std::move(onEnded);
}

bool KingdomHorizontalSwipeCatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) handle(watched, static_cast<QWheelEvent*>(event));
  // Never consumed: the views under the pointer scroll as usual.
  return false;
}

double KingdomHorizontalSwipeCatcher::width() const { return area_ ? std::max(1, area_->width()) : 1.0; }

void KingdomHorizontalSwipeCatcher::handle(QObject* watched, QWheelEvent* event) {
  auto* target = qobject_cast<QWidget*>(watched);
  if (!area_ || !target || target->window() != area_->window()) return;
  // A wheel event is delivered to each parent in turn while ignored: only
  // its first delivery, to the deepest widget under the pointer, counts.
  if (target->childAt(event->position().toPoint())) return;
  const QPoint local = area_->mapFromGlobal(event->globalPosition().toPoint());
  if (!area_->rect().contains(local)) return;

  QPointF delta = event->pixelDelta();
  // Without pixel deltas, an angle step of 120 counts as 15 points.
  if (delta.isNull()) delta = QPointF(event->angleDelta()) * (15.0 / 120.0);
  // The fingers' own movement, whichever way the desktop scrolls: moving
  // left is negative.
  if (!event->inverted()) delta = -delta;

  switch (event->phase()) {
    case Qt::ScrollBegin:
      recognizer_.began();
      return;
    case Qt::ScrollUpdate:
      return changed(delta.x(), delta.y());
    case Qt::ScrollEnd:
      return finish(false);
    case Qt::ScrollMomentum:
      return;
    case Qt::NoScrollPhase:
      break;
  }
  const QInputDevice* device = event->device();
  if (!device || device->type() != QInputDevice::DeviceType::TouchPad) return;
  if (!quietGesture_) {
    quietGesture_ = true;
    recognizer_.began();
  }
  changed(delta.x(), delta.y());
  if (quietEnd_ != 0) scheduler_.cancel(quietEnd_);
  // Each event replaces the pending end, so the gap is measured from the latest one.
  quietEnd_ = scheduler_.after(kQuietGap, this, [this] {
    // The task has run, so its id must not be cancelled later.
    quietEnd_ = 0;
    quietGesture_ = false;
    finish(false);
  });
}

void KingdomHorizontalSwipeCatcher::changed(double dx, double dy) {
  const auto report = recognizer_.changed(dx, dy, width());
  if (report && onChanged_) onChanged_(report->direction, report->distance, report->width);
}

void KingdomHorizontalSwipeCatcher::finish(bool cancelled) {
  const auto end = recognizer_.finish(cancelled, width());
  if (end && onEnded_) onEnded_(end->direction, end->distance, end->width, end->committed);
}
