#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "kingdom/reminders/kingdom_reminders_map_view.h"
#include "kingdom/reminders/reminder_scope_panel.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/url_opener/recording_url_opener.h"

namespace {

const QTimeZone kParis("Europe/Paris");
const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 0), kParis);

// 2,000 open reminders over a month either side, a tenth without date,
// with notes, places and lists on some.
QList<SideQuest> manyReminders() {
  QList<SideQuest> out;
  for (int i = 0; i < 2000; ++i) {
    SideQuest r;
    r.id = QStringLiteral("r%1").arg(i);
    r.title = QStringLiteral("Rappel %1").arg(i % 41);
    if (i % 10) r.due = kNow.addSecs(qint64(i % 61 - 30) * 86400 + (i % 24) * 3600);
    r.priority = SideQuests::Priority(i % 3);
    if (i % 4 == 0) r.notes = QStringLiteral("Ne pas oublier le reçu %1").arg(i);
    if (i % 5 == 0) r.listTitle = QStringLiteral("Maison");
    if (i % 7 == 0) r.location = QStringLiteral("Boulangerie");
    out.append(r);
  }
  return out;
}

// Target: at most 8 ms for the grouping and one frame with the open zone's
// card (its first rows built, as the list builds them lazily).
void BM_KingdomRemindersTowerFrame(benchmark::State& state) {
  offscreenApp();
  ManualClock clock(kNow, kParis);
  ManualScheduler scheduler(clock);
  AnimationTick tick([&clock] { return clock.now().toMSecsSinceEpoch(); });
  RecordingUrlOpener opener;
  KingdomRemindersMapView map({manyReminders(), true, {}, QStringLiteral("tovik_heroicPapa_gardien"), {}},
                              {[] {}, [](const SideQuest&) {}},
                              {clock, scheduler, tick, opener, [] { return RPGMode::heroicPapa; }, {},
                               [] { return true; }});
  map.resize(1440, 900);
  map.show();
  QImage frame(1440, 900, QImage::Format_ARGB32_Premultiplied);
  map.render(&frame);  // the map picture decoded once, as on screen
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.model().groups());
    QPainter painter(&frame);
    map.render(&painter);
  }
  state.counters["rows"] = double(map.scopePanel() ? map.scopePanel()->rows().size() : 0);
}
BENCHMARK(BM_KingdomRemindersTowerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
