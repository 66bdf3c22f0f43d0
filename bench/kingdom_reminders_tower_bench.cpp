#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "kingdom/reminders/kingdom_reminders_map_view.h"
#include "kingdom/reminders/reminder_scope_panel.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"

namespace {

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

struct Tower {
  ManualClock clock{kNow, kParis};
  ManualScheduler scheduler{clock};
  AnimationTick tick{[this] { return clock.now().toMSecsSinceEpoch(); }};
  RecordingUrlOpener opener;
  KingdomRemindersMapView map{
      {manyReminders(), true, {}, QStringLiteral("tovik_heroicPapa_gardien"), {}},
      {[] {}, {}},
      {clock, scheduler, tick, opener, [] { return RPGMode::heroicPapa; }, {}, [] { return true; }}};
  QImage frame{1440, 900, QImage::Format_ARGB32_Premultiplied};

  Tower() {
    map.resize(1440, 900);
    map.show();
    map.render(&frame);  // the map picture decoded once, as on screen
  }
};

// Target: at most 8 ms for the grouping and one frame with the open zone's
// card (its first rows built, as the list builds them lazily), as while the
// character walks.
void BM_KingdomRemindersTowerFrame(benchmark::State& state) {
  offscreenApp();
  Tower tower;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tower.map.model().groups());
    QPainter painter(&tower.frame);
    tower.map.render(&painter);
  }
  ReminderScopePanel* panel = tower.map.scopePanel();
  state.counters["rows"] = double(panel ? panel->rows().size() : 0);
}
BENCHMARK(BM_KingdomRemindersTowerFrame)->Unit(benchmark::kMillisecond);

// The frame after a click on another reminder: the card builds its details
// again and draws everything once.
void BM_KingdomRemindersTowerFrameAfterSelection(benchmark::State& state) {
  offscreenApp();
  Tower tower;
  ReminderScopePanel* panel = tower.map.scopePanel();
  const QString first = panel->group().reminders.at(0).id;
  const QString second = panel->group().reminders.at(1).id;
  bool other = false;
  for (auto _ : state) {
    other = !other;
    panel->selectReminder(other ? second : first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    benchmark::DoNotOptimize(tower.map.model().groups());
    QPainter painter(&tower.frame);
    tower.map.render(&painter);
  }
}
BENCHMARK(BM_KingdomRemindersTowerFrameAfterSelection)->Unit(benchmark::kMillisecond);

}  // namespace
