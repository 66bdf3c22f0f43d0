#pragma once
// Keeps the cloud sources fresh while the app runs. A pass reads Google
// Calendar's status and, only when Google Calendar is then linked, forces a
// refresh of the integration pipeline and reloads the quest window, so that
// the calendar items the pipeline brings reach the quests.
//
// Once started, a pass runs at once and each later one 60 seconds after the
// previous one ended (a slow pass delays the next), on the scheduler, until
// the process ends. refreshNow() runs one more pass (the app becoming
// active); it may overlap a pass of the loop, which the stores absorb: a
// second status read is dropped and a second forced pipeline refresh becomes
// one more fetch of the running one.
//
// The stores, the clock and the scheduler must outlive it.

#include <QCoroTask>
#include <QObject>
#include <chrono>

#include "data/integration_sources.h"
#include "data/quest_store.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "services/connections/google_calendar_store.h"

class GoogleCalendarBackgroundSync : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kPause{60};
  // The quest window a pass makes sure of when the user is not looking at
  // a window that holds today.
  static constexpr int kHalfDays = 120;
  static constexpr int kPreloadDays = 35;

  GoogleCalendarBackgroundSync(GoogleCalendarStore& google, IntegrationSources& pipeline, QuestStore& quests,
                               const Clock& clock, Scheduler& scheduler, QObject* parent = nullptr);

  // Starts the loop; nothing once it runs.
  void start();
  bool isRunning() const { return started_; }
  // One pass, now; returns when it has finished.
  QCoro::Task<> refreshNow();

 private:
  QCoro::Task<> loop();

  GoogleCalendarStore& google_;
  IntegrationSources& pipeline_;
  QuestStore& quests_;
  const Clock& clock_;
  Scheduler& scheduler_;
  bool started_ = false;
};
