#pragma once
// A calendar store whose next call of the kind a test names, made on a
// worker, waits for the store's end (see EndWatch): a quit while the to-dos
// are read or an answer is written.

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>

#include "platform/event_store/fake_event_store.h"
#include "platform/threads/testing/end_watch.h"

class QuitMidWorkStore : public FakeEventStore {
 public:
  enum class Call { none, reminders, completeReminder, events, save };

  ~QuitMidWorkStore() override {
    watch_->going();
    // What every store does first: the work inside ends before it goes.
    closeGate();
    watch_->gone();
  }

  // The next `call` on a worker waits for the store's end.
  void holdNext(Call call) { held_ = call; }
  std::shared_ptr<const EndWatch> watch() const { return watch_; }
  bool awaitHeld() { return watch_->awaitReached(); }

  QList<StoreReminder> reminders(bool includeCompleted = false, qsizetype* unreadFiles = nullptr) override {
    if (!carriesOn(Call::reminders)) return {};
    return FakeEventStore::reminders(includeCompleted, unreadFiles);
  }
  void completeReminder(const QString& identifier, const QDateTime& completedAt) override {
    if (!carriesOn(Call::completeReminder)) return;
    FakeEventStore::completeReminder(identifier, completedAt);
  }
  QList<StoreEvent> events(const QDateTime& start, const QDateTime& end,
                           const std::optional<QStringList>& calendarIds = std::nullopt,
                           const std::atomic<bool>* cancelled = nullptr) override {
    if (!carriesOn(Call::events)) return {};
    return FakeEventStore::events(start, end, calendarIds, cancelled);
  }
  QString save(const StoreEvent& event, EventSpan span) override {
    if (!carriesOn(Call::save)) return {};
    return FakeEventStore::save(event, span);
  }

 private:
  bool carriesOn(Call call) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) return true;
    Call expected = call;
    if (!held_.compare_exchange_strong(expected, Call::none)) return true;
    // Taken while the store surely lives: the call is made to it.
    const std::shared_ptr<EndWatch> watch = watch_;
    return watch->carriesOn();
  }

  std::atomic<Call> held_ = Call::none;
  const std::shared_ptr<EndWatch> watch_ = std::make_shared<EndWatch>();
};
