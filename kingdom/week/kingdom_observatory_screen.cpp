#include "kingdom/week/kingdom_observatory_screen.h"

#include <QWidget>
#include <chrono>

#include "kingdom/week/kingdom_week_calendar_banner.h"

namespace KingdomObservatoryScreen {

namespace {

constexpr std::chrono::milliseconds kMinute{60'000};

}  // namespace

void prepare(QWidget* screen, const QString& objectName) {
  screen->setObjectName(objectName);
  // The map covers every pixel: the window colour under it would be painted for nothing.
  screen->setAttribute(Qt::WA_OpaquePaintEvent);
  screen->setFocusPolicy(Qt::StrongFocus);
}

void connectBanner(KingdomWeekCalendarBanner* banner, const std::function<void()>& previous,
                   const std::function<void()>& today, const std::function<void()>& next,
                   const std::function<void(std::optional<QString>)>& activateSet) {
  const auto calling = [](const std::function<void()>& action) {
    return [&action] {
      if (action) action();
    };
  };
  banner->onPrevious = calling(previous);
  banner->onToday = calling(today);
  banner->onNext = calling(next);
  banner->onActivateSet = [&activateSet](std::optional<QString> id) {
    if (activateSet) activateSet(std::move(id));
  };
}

MinuteTimer::MinuteTimer(Scheduler& scheduler, QObject* context, std::function<void()> onMinute)
    : scheduler_(scheduler), context_(context), onMinute_(std::move(onMinute)) {}

MinuteTimer::~MinuteTimer() { stop(); }

void MinuteTimer::start() {
  if (!task_) task_ = scheduler_.every(kMinute, context_, [this] { onMinute_(); });
}

void MinuteTimer::stop() {
  if (task_) scheduler_.cancel(task_);
  task_ = 0;
}

}  // namespace KingdomObservatoryScreen
