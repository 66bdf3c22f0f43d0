/*
 * Runs refresh passes one after another: start() enters loop(), which awaits refreshNow() and then
 * has the scheduler call it again. A pass goes from link status to pipeline to quest window, in
 * that order, because each step depends on what the one before brought. Between waits a QPointer
 * tells whether this object still exists.
 */
#include "services/connections/google_calendar_background_sync.h"

#include <QPointer>

#include "rules/core/instant.h"

GoogleCalendarBackgroundSync::GoogleCalendarBackgroundSync(GoogleCalendarStore& google,
                                                           IntegrationSources& pipeline, QuestStore& quests,
                                                           const Clock& clock, Scheduler& scheduler,
                                                           QObject* parent)
    : QObject(parent),
      google_(google),
      pipeline_(pipeline),
      quests_(quests),
      clock_(clock),
      scheduler_(scheduler) {}

void GoogleCalendarBackgroundSync::start() {
  if (started_) return;
  started_ = true;
  loop();
}

QCoro::Task<> GoogleCalendarBackgroundSync::loop() {
  QPointer<GoogleCalendarBackgroundSync> self(this);
  co_await refreshNow();
  // scheduler_ is a member, so it may be touched only once the object is known to be alive.
  if (!self) co_return;
  // Counted from the end of the pass; dropped with this object.
  scheduler_.after(kPause, this, [this] { loop(); });
}

QCoro::Task<> GoogleCalendarBackgroundSync::refreshNow() {
  QPointer<GoogleCalendarBackgroundSync> self(this);
  GoogleCalendarStore& google = google_;
  IntegrationSources& pipeline = pipeline_;
  QuestStore& quests = quests_;
  co_await google.refresh();
  // A failed status read also leaves the store unconnected, so it ends the pass here.
  if (!self || !google.isConnected()) co_return;
  co_await pipeline.refresh(true);
  if (!self) co_return;
  const QDateTime now = clock_.now();
  const Instant today = Instant::fromDateTime(now);
  const std::optional<DateInterval> window = quests.currentInterval();
  // Both ends count: a window that ends on 1 March at 00:00 still holds that instant. With no
  // window loaded the answer is false.
  const auto holds = [&](Instant at) { return window && window->start <= at && at <= window->end; };
  const std::optional<QDateTime> viewed = quests.viewedDate();
  if (holds(today) || (viewed && holds(Instant::fromDateTime(*viewed)))) {
    // The window on screen holds today, or the day the user turned to: the
    // same one, under its own label.
    const QString label = quests.currentLabel();
    co_await quests.load(*window, label);
  } else {
    co_await quests.ensureWindow(now, kHalfDays, kPreloadDays);
  }
}
