#pragma once
// Turns two-finger horizontal trackpad scrolling over an area into a page
// turn: it watches the application's wheel events without taking any away
// (the views underneath still scroll), keeps those over its area's window
// and rectangle, locks a direction once the fingers travelled 6 points
// sideways, reports the progress, and at the end says whether the swipe
// turns the page.
//
// A swipe towards the left (the fingers moving left) is direction +1, the
// next surface. The gesture's phases come from the events where the
// platform gives them; momentum events and mouse wheels never turn a page.
// Where the platform gives no phases, a touchpad's events make a gesture
// that begins after 150 ms without scrolling and ends 150 ms after its last
// event.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/clock/scheduler.h"

class QWheelEvent;

// The gesture itself, from phases and deltas in points.
class KingdomSwipeRecognizer {
 public:
  struct Report {
    int direction = 0;
    double distance = 0;
    double width = 1;
    bool operator==(const Report&) const = default;
  };
  struct End {
    int direction = 0;
    double distance = 0;
    double width = 1;
    bool committed = false;
    bool operator==(const End&) const = default;
  };

  static constexpr double kLock = 6;
  static constexpr double kFlick = 18;
  static constexpr double kCommitCap = 110;
  static constexpr double kCommitShare = 0.18;

  void began();
  // Progress, when the swipe is locked.
  std::optional<Report> changed(double dx, double dy, double width);
  // The end, when the swipe was ever locked; the counters start again.
  std::optional<End> finish(bool cancelled, double width);

  int direction() const { return direction_; }

 private:
  double accumulatedX_ = 0;
  double peakDeltaX_ = 0;
  int direction_ = 0;
};

class KingdomHorizontalSwipeCatcher : public QObject {
  Q_OBJECT

 public:
  using OnChanged = std::function<void(int direction, double distance, double width)>;
  using OnEnded = std::function<void(int direction, double distance, double width, bool committed)>;

  static constexpr std::chrono::milliseconds kQuietGap{150};

  // Watches the wheel events over `area` until destroyed; `area` must
  // outlive the catcher or be destroyed with it.
  KingdomHorizontalSwipeCatcher(QWidget* area, Scheduler& scheduler, OnChanged onChanged, OnEnded onEnded,
                                QObject* parent = nullptr);
  ~KingdomHorizontalSwipeCatcher() override;

  void setCallbacks(OnChanged onChanged, OnEnded onEnded);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void handle(QObject* watched, QWheelEvent* event);
  void changed(double dx, double dy);
  void finish(bool cancelled);
  double width() const;

  QPointer<QWidget> area_;
  Scheduler& scheduler_;
  OnChanged onChanged_;
  OnEnded onEnded_;
  KingdomSwipeRecognizer recognizer_;
  // The gesture made of phaseless touchpad events, and its end to come.
  bool quietGesture_ = false;
  Scheduler::TaskId quietEnd_ = 0;
};
