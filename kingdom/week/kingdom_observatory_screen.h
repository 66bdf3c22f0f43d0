#pragma once
// What the living week and the month table share as screens of the
// kingdom's observatory: a map that paints every pixel and takes the
// keyboard, a banner whose buttons call the screen's actions when it has
// them, and a task that moves the screen on every minute while it is shown.

#include <QString>
#include <functional>
#include <optional>

#include "platform/clock/scheduler.h"

class KingdomWeekCalendarBanner;
class QObject;
class QWidget;

namespace KingdomObservatoryScreen {

// Names the screen, spares it the window colour under its map and lets it
// take the keyboard.
void prepare(QWidget* screen, const QString& objectName);

// The banner's previous, today and next buttons and its set menu call these,
// as they stand at the moment of the click, when they are set. They belong
// to the screen, which outlives its banner.
void connectBanner(KingdomWeekCalendarBanner* banner, const std::function<void()>& previous,
                   const std::function<void()>& today, const std::function<void()>& next,
                   const std::function<void(std::optional<QString>)>& activateSet);

// Runs `onMinute` every minute between start() and stop(); its owner's
// going stops it.
class MinuteTimer {
 public:
  MinuteTimer(Scheduler& scheduler, QObject* context, std::function<void()> onMinute);
  ~MinuteTimer();
  MinuteTimer(const MinuteTimer&) = delete;
  MinuteTimer& operator=(const MinuteTimer&) = delete;

  // Starting a running timer changes nothing.
  void start();
  void stop();

 private:
  Scheduler& scheduler_;
  QObject* context_;
  std::function<void()> onMinute_;
  Scheduler::TaskId task_ = 0;
};

}  // namespace KingdomObservatoryScreen
