#pragma once
// Turns the day and week pages on a two-finger sideways swipe. While it
// exists it watches every wheel event of the application (it only observes:
// the scrolled view still scrolls) and feeds each one to a SwipeDetector,
// which recognises at most one page turn per gesture.

#include <QList>
#include <QObject>
#include <functional>

#include "rules/calendar/swipe_detector.h"

class QWheelEvent;

// The gesture phase of a wheel event. Qt reports phases where the platform
// gives them; a touchpad whose events arrive without phases (smooth pixel
// deltas only) is split into gestures by a pause of more than `gapMs`
// between events. Plain wheels (angle steps only) and momentum scrolling
// never take part in a gesture. The first event of such a gesture both
// starts it and moves it, so it yields two phases.
struct WheelPhaser {
  static constexpr qint64 gapMs = 200;
  qint64 lastMs = -1;

  QList<SwipeDetector::Phase> phases(Qt::ScrollPhase qtPhase, bool hasPixelDelta, qint64 timestampMs);
};

class HorizontalSwipeCatcher : public QObject {
  Q_OBJECT

 public:
  // The step (+1 next page, -1 previous) reaches onSwipe on a later turn of
  // the event loop, after the wheel event has gone on to its target.
  explicit HorizontalSwipeCatcher(std::function<void(int)> onSwipe, QObject* parent = nullptr);
  ~HorizontalSwipeCatcher() override;

  void setOnSwipe(std::function<void(int)> onSwipe) { onSwipe_ = std::move(onSwipe); }
  // Watches the application's wheel events; installing twice keeps one watch.
  void install();
  void remove();
  bool installed() const { return installed_; }

  // One wheel event as the watch sees it (public so the rule can be tested
  // without a windowing system).
  void handle(const QWheelEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int)> onSwipe_;
  SwipeDetector detector_{50};
  WheelPhaser phaser_;
  bool installed_ = false;
};
