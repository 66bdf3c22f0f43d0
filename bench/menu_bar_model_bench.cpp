// The menu-bar clock's 30-second refresh over a loaded window of 10,000
// quests (target: at most 2 ms): the next quest, the herald with the phone's
// snapshot present, the daily counts and a flyby search with the ménagerie
// on and a stored table of reminder offsets, the stage refusing every scene
// so that each refresh searches anew.
#include <benchmark/benchmark.h>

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
    // 120 days on each side of today, evenly spread.
    const QDateTime from = clock.now().addDays(-120);
    const qint64 step = 241LL * 86'400 / count;
    QList<Quest> quests;
    for (int i = 0; i < count; ++i) {
      Quest q;
      q.id = QStringLiteral("quest_evt-%1").arg(i);
      q.name = QStringLiteral("La quête n°%1").arg(i);
      q.emoji = QStringLiteral("🗡️");
      q.startDate = Instant::fromDateTime(from.addSecs(i * step));
      q.durationMin = 30 + (i % 4) * 15;
      quests.append(q);
      // Some events carry offsets of their own.
      if (i % 50 == 0) RPGReminderStore::set(preferences, {5, 15, 60}, QStringLiteral("evt-%1").arg(i));
    }
    store->setQuests(quests);
    store->setSource(QuestSource::agenda);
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
  for (auto _ : state) {
    window.model->refresh();
    benchmark::DoNotOptimize(window.model->subtitle());
  }
}
BENCHMARK(BM_MenuBarRefresh10000)->Unit(benchmark::kMicrosecond);

}  // namespace
