// The menu-bar clock's 30-second refresh over a loaded window of 10,000
// quests (target: at most 2 ms): the next quest, the herald with the phone's
// snapshot present, the daily counts and a flyby search with the ménagerie
// on over the reminders the notifications took (a stored table of reminder
// offsets, and calendar alarms), the stage refusing every scene so that each
// refresh searches anew.
#include <benchmark/benchmark.h>

#include <QCoroFuture>

#include "app/menu_bar_model.h"
#include "bench/offscreen_app.h"
#include "data/rpg_reminder_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/kingdom/tovik_sync_payload.h"

namespace {

struct RefusingStage : OverlayStage {
  bool play(const OverlayScene&) override { return false; }
};

struct Window {
  ManualClock clock{QDateTime::fromString(QStringLiteral("2025-03-17T10:00:00+01:00"), Qt::ISODate),
                    QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  FakeEventStore calendars;
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  NoIntegrationSources integrations;
  SilentQuestNotifier notifier;
  std::unique_ptr<QuestStore> store;
  RefusingStage stage;
  std::unique_ptr<MenuBarModel> model;

  explicit Window(int count) {
    offscreenApp();
    store = std::make_unique<QuestStore>(
        QuestStore::Services{calendars, preferences, cloud, clock, scheduler, integrations, notifier});
    // 120 days on each side of today, evenly spread, read as the app reads
    // them: the quests, then the reminders of their notifications.
    const QDateTime from = clock.now().addDays(-120);
    const qint64 step = 241LL * 86'400 / count;
    QList<StoreEvent> events;
    for (int i = 0; i < count; ++i) {
      StoreEvent e;
      e.identifier = QStringLiteral("evt-%1").arg(i);
      e.calendarId = QStringLiteral("work");
      e.uid = e.identifier + QStringLiteral("@bench");
      e.title = QStringLiteral("Réunion n°%1").arg(i);
      e.start = from.addSecs(i * step);
      e.end = e.start.addSecs((30 + (i % 4) * 15) * 60);
      e.occurrenceDate = e.start;
      // Some events carry offsets of their own, others alarms of the calendar.
      if (i % 50 == 0) RPGReminderStore::set(preferences, {5, 15, 60}, e.identifier);
      if (i % 50 == 25) e.alarms = {EventAlarm::fromStart(-20 * 60)};
      events.append(e);
    }
    StoreCalendar work;
    work.id = QStringLiteral("work");
    work.title = QStringLiteral("Travail");
    work.writable = true;
    calendars.setCalendars({work});
    calendars.setEvents(events);
    QCoro::waitFor(
        store->ensureWindow(clock.now(), MenuBarModel::kWindowHalfDays, MenuBarModel::kWindowPreloadDays));
    for (int round = 0; round < 20 && !store->whenIdle().isFinished(); ++round) {
      QCoro::waitFor([](QFuture<void> tail) -> QCoro::Task<> { co_await tail; }(store->whenIdle()));
      QCoreApplication::processEvents();
    }
    preferences.set(QStringLiteral("menagerieEnabled"), true);
    cloud.set(QStringLiteral("snapshot.v1"), QByteArray("{}"));
    TovikSyncPayload character;
    character.name = QStringLiteral("Aldo");
    character.lastReplayDateISO = QStringLiteral("2025-03-16");
    cloud.set(QStringLiteral("tovik.v1"), Json::serialize(toJson(character)));
    model = std::make_unique<MenuBarModel>(*store);
    model->setStage(&stage);
  }
};

void BM_MenuBarRefresh10000(benchmark::State& state) {
  Window window(10'000);
  // The window's edges leave a few out.
  if (window.store->quests().size() < 9'900 || !window.store->upcomingReminders())
    state.SkipWithError("the window or its reminders were not read");
  for (auto _ : state) {
    window.model->refresh();
    benchmark::DoNotOptimize(window.model->subtitle());
  }
}
BENCHMARK(BM_MenuBarRefresh10000)->Unit(benchmark::kMicrosecond);

}  // namespace
