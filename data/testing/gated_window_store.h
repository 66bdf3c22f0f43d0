#pragma once
// A calendar whose reads of more than a week wait at a gate, so that a jump
// or a turn can be asked for while a window is read; a read told to stop
// answers nothing, as the folder store does.

#include <QCoreApplication>
#include <QSemaphore>
#include <atomic>

#include "data/testing/quest_store_fixture.h"
#include "platform/event_store/fake_event_store.h"

class GatedWindowStore : public FakeEventStore {
 public:
  QSemaphore reading;
  QSemaphore gate;
  std::atomic<int> stopped = 0;

  // Put in place of the fixture's calendars, as one calendar "Travail"
  // holding `events`, before its store is made.
  static GatedWindowStore& over(QuestStoreFixture& f, const QList<StoreEvent>& events) {
    auto* gated = new GatedWindowStore;
    f.calendars.reset(gated);
    gated->setCalendars({calendarNamed("work", "Travail")});
    gated->setEvents(events);
    return *gated;
  }

  // Runs the events until a read of a window has come to the gate.
  void awaitWindowRead() {
    while (!reading.tryAcquire(1, 10)) QCoreApplication::processEvents();
  }

  QList<StoreEvent> events(const QDateTime& start, const QDateTime& end,
                           const std::optional<QStringList>& calendarIds = std::nullopt,
                           const std::atomic<bool>* cancelled = nullptr) override {
    if (start.daysTo(end) > 7) {
      reading.release();
      gate.acquire();
    }
    if (cancelled && cancelled->load()) {
      ++stopped;
      return {};
    }
    return FakeEventStore::events(start, end, calendarIds, cancelled);
  }
};
