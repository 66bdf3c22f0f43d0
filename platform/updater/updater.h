#pragma once
// What the app's update model and the settings' updates tab rely on: a check
// the user asks for, whether a check may start now, the automatic-check
// setting and the date of the last check; and the daily check itself.
//
// The two settings are preferences: "updates.automaticChecks" (true when
// absent) and "updates.lastCheck" (the moment the last check started). While
// automatic checks are on, a check starts one day after the last one (at
// once when there was none, or when that day is over); every check, asked for
// or not, starts the day again. Nothing is checked in a build without an
// update feed.
//
// canCheckForUpdates is false until the updater has answered once (from the
// event loop, after start), in a build without a feed, and while a check or a
// download runs. Subclasses do the checking: runCheck starts one, and
// setBusy(false) says it ended. Everything runs on the main thread.

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/preferences/preferences.h"

class Updater : public QObject {
  Q_OBJECT

 public:
  struct Services {
    Preferences& preferences;
    const Clock& clock;
    Scheduler& scheduler;
  };
  enum class CheckTrigger { user, scheduled };

  static constexpr const char* kAutomaticChecksKey = "updates.automaticChecks";
  static constexpr const char* kLastCheckKey = "updates.lastCheck";
  static constexpr std::chrono::seconds kCheckInterval{86400};

  Updater(Services services, bool hasFeed, QObject* parent = nullptr);

  // Answers canCheckForUpdates from the event loop and starts the daily
  // checks. Once.
  void start();

  bool hasFeed() const { return hasFeed_; }
  bool canCheckForUpdates() const;
  // A check the user asked for; nothing while canCheckForUpdates is false.
  void checkForUpdates();

  bool automaticallyChecksForUpdates() const;
  void setAutomaticallyChecksForUpdates(bool on);
  // Absent before the first check.
  std::optional<QDateTime> lastUpdateCheckDate() const;

 signals:
  void canCheckForUpdatesChanged(bool can);
  void lastUpdateCheckDateChanged();

 protected:
  // Starts one check; the updater is busy until the subclass calls
  // setBusy(false).
  virtual void runCheck(CheckTrigger trigger) = 0;
  // A check or a download under way: no check may start.
  void setBusy(bool busy);
  bool busy() const { return busy_; }

 private:
  void begin(CheckTrigger trigger);
  void reschedule();
  void publish();

  Services services_;
  bool hasFeed_;
  bool started_ = false;
  bool answered_ = false;
  bool busy_ = false;
  bool published_ = false;
  // The daily check fell due while busy: it starts when the work ends.
  bool dueWhileBusy_ = false;
  Scheduler::TaskId dailyCheck_ = 0;
};
