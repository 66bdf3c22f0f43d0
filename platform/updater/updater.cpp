/*
 * Runs update checks from two sources, the user's request and a daily timer, which meet in begin:
 * it marks the updater busy, stores the start time, re-arms the timer and only then lets the
 * subclass work. The delay is derived from the stored date, so a restart keeps the daily rhythm.
 * Until the first answer from the event loop, no timer is armed and no check can start.
 */
#include "platform/updater/updater.h"

#include <algorithm>

Updater::Updater(Services services, bool hasFeed, QObject* parent)
    : QObject(parent), services_(services), hasFeed_(hasFeed) {}

void Updater::start() {
  if (started_) return;
  started_ = true;
  connect(&services_.preferences, &Preferences::changed, this, [this](const QString& key) {
    if (key == QLatin1String(kLastCheckKey)) emit lastUpdateCheckDateChanged();
    if (key == QLatin1String(kLastCheckKey) || key == QLatin1String(kAutomaticChecksKey)) reschedule();
  });
  services_.scheduler.after(Scheduler::Duration(0), this, [this] {
    answered_ = true;
    publish();
    reschedule();
  });
}

bool Updater::canCheckForUpdates() const { return answered_ && hasFeed_ && !busy_; }

void Updater::checkForUpdates() {
  if (canCheckForUpdates()) begin(CheckTrigger::user);
}

bool Updater::automaticallyChecksForUpdates() const {
  return services_.preferences.boolValue(QLatin1String(kAutomaticChecksKey)).value_or(true);
}

void Updater::setAutomaticallyChecksForUpdates(bool on) {
  services_.preferences.set(QLatin1String(kAutomaticChecksKey), on);
}

std::optional<QDateTime> Updater::lastUpdateCheckDate() const {
  std::optional<QDateTime> last = services_.preferences.dateValue(QLatin1String(kLastCheckKey));
  // A stored but unreadable date counts as no check, which makes the next automatic one due at
  // once.
  if (last && !last->isValid()) return std::nullopt;
  return last;
}

void Updater::setBusy(bool busy) {
  busy_ = busy;
  publish();
  if (!busy_ && dueWhileBusy_) {
    dueWhileBusy_ = false;
    reschedule();
  }
}

void Updater::begin(CheckTrigger trigger) {
  // Busy comes before runCheck, so a subclass that finishes inside that call can clear it without
  // being overwritten afterwards.
  setBusy(true);
  // Writing the date starts the next day of automatic checks.
  services_.preferences.set(QLatin1String(kLastCheckKey), services_.clock.now());
  // Harmless if the preference's change signal already re-armed the timer: the pending task is
  // cancelled first.
  reschedule();
  runCheck(trigger);
}

void Updater::reschedule() {
  if (dailyCheck_) services_.scheduler.cancel(dailyCheck_);
  dailyCheck_ = 0;
  if (!answered_ || !hasFeed_ || !automaticallyChecksForUpdates()) return;
  using std::chrono::milliseconds;
  const milliseconds interval = kCheckInterval;
  milliseconds delay(0);
  // A check 20 hours ago leaves 4 hours to wait; one 30 hours ago gives -6 hours, raised to 0.
  if (const std::optional<QDateTime> last = lastUpdateCheckDate()) {
    // A last check in the future (the clock went back) waits one day at most.
    delay = std::clamp(milliseconds(services_.clock.now().msecsTo(last->addMSecs(interval.count()))),
                       milliseconds(0), interval);
  }
  dailyCheck_ = services_.scheduler.after(delay, this, [this] {
    dailyCheck_ = 0;
    if (busy_) {
      // No timer is armed from here on; setBusy(false) sees the flag and reschedules, which reads
      // the setting again.
      dueWhileBusy_ = true;
      return;
    }
    begin(CheckTrigger::scheduled);
  });
}

void Updater::publish() {
  const bool can = canCheckForUpdates();
  if (can == published_) return;
  published_ = can;
  emit canCheckForUpdatesChanged(can);
}
