/*
 * Times the household task map in two parts: building its model from raw inputs, and painting the
 * whole view into an image. Both draw on one generator whose values derive from loop indexes and a
 * fixed instant, so each run measures the same work. The first benchmark builds a model of all
 * 2,000 tasks per iteration. The second prepares a smaller model once, fills one zone by hand,
 * opens that zone's panel, and then repeats the render alone.
 */
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/offscreen_app.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"
#include "kingdom/taskmap/kingdom_task_map_view.h"
#include "kingdom/taskmap/kingdom_task_scope_panel.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(15, 0), kParis);

// A household of 10 with 2,000 open tasks spread over folders, titles and
// lists, 12 events and 30 lists.
KingdomTaskMapInputs household() {
  static const char* const words[] = {"Acheter", "Payer la facture", "Bain", "Réviser", "Ménage", "Appeler",
                                      "Préparer", "Ranger", "Dossier", "Linge"};
  KingdomTaskMapInputs in;
  in.locale = QLocale(QLocale::French);
  for (int p = 0; p < 10; ++p) {
    in.profiles.append({QStringLiteral("p%1").arg(p), QStringLiteral("Membre%1").arg(p), p % 3 == 0 ? "enfant" : ""});
  }
  in.creditProfileId = QStringLiteral("p0");
  for (int l = 0; l < 30; ++l) {
    in.taskLists.append({QStringLiteral("02 - Maison/Listes/Liste%1.md").arg(l), QStringLiteral("Liste %1").arg(l)});
  }
  for (int t = 0; t < 2000; ++t) {
    VaultSideQuest task;
    task.id = QStringLiteral("t%1").arg(t);
    // Owners run up to Membre12 while the profiles stop at Membre9, so tasks whose t % 13 is 10,
    // 11 or 12 name nobody in the household.
    const QString owner = QStringLiteral("Membre%1").arg(t % 13);
    task.title = (t % 2 ? owner + QLatin1Char(' ') : QString()) + QString::fromUtf8(words[t % 10]) +
                 QStringLiteral(" n°%1").arg(t);
    // The first branch sees multiples of 5 only, so its t % 30 is 0, 5, 10, 15, 20 or 25: 400
    // tasks share six of the 30 lists.
    task.sourceRel = t % 5 == 0   ? QStringLiteral("02 - Maison/Listes/Liste%1.md").arg(t % 30)
                     : t % 5 == 1 ? QStringLiteral("01 - Enfants/%1/Tâches récurrentes.md").arg(owner)
                                  : QStringLiteral("notes.md");
    // Due times fall 0 to 45 hours after kNow in steps of three (t = 51 gives 3 hours), so none is
    // overdue.
    if (t % 3 == 0) task.due = kNow.addSecs(3600 * (t % 48));
    task.xp = 20 + t % 120;
    in.tasks.append(task);
  }
  for (int e = 0; e < 12; ++e) {
    // Events 3, 7 and 11 carry no profile, and each event is a minute older than the one before.
    in.activityEvents.append({QStringLiteral("e%1").arg(e),
                              e % 4 == 3 ? std::nullopt : std::optional<QString>(QStringLiteral("p%1").arg(e % 10)),
                              e % 2 ? VaultActivityKind::listItemRemoved : VaultActivityKind::taskCompleted,
                              QStringLiteral("Tâche"), QStringLiteral("Fini !"), kNow.addSecs(-60 * e)});
  }
  return in;
}

// Target: 3 ms.
void BM_KingdomTaskMapModel(benchmark::State& state) {
  const KingdomTaskMapInputs in = household();
  for (auto _ : state) {
    KingdomTaskMapModel model(in);
    benchmark::DoNotOptimize(model.taskTotal);
  }
}
BENCHMARK(BM_KingdomTaskMapModel)->Unit(benchmark::kMillisecond);

// One paint of the whole map at 1440 × 900: the picture, the districts, 10
// members with their bubbles, and a district's panel of 50 tasks. Target:
// 8 ms.
void BM_KingdomTaskMapPaint(benchmark::State& state) {
  // Qt needs its application object before a widget is constructed.
  offscreenApp();
  ManualClock clock(kNow, kParis);
  ManualScheduler scheduler(clock);
  RecordingUrlOpener opener;
  KingdomTaskMapViewInputs inputs;
  KingdomTaskMapInputs household_ = household();
  household_.tasks = household_.tasks.mid(0, 250);
  // Built from 250 tasks before the focus zone is overwritten, so figures such as taskTotal are
  // not recomputed for the 50.
  inputs.model = KingdomTaskMapModel(household_);
  // The district's panel holds 50 tasks, of every kind of row.
  inputs.model.zones[int(KingdomTaskZone::focus)].tasks = household_.tasks.mid(0, 50);
  inputs.hasNestrovaFolder = true;
  inputs.rowContext = {RPGMode::comic, kNow, kParis, QStringLiteral("fr")};
  inputs.locale = QLocale(QLocale::French);
  KingdomTaskMapView view(scheduler, clock, opener);
  view.resize(1440, 900);
  view.setInputs(inputs);
  // Comes after setInputs so that the zone already has its tasks; the counter then reads the panel
  // opened here.
  view.selectZone(QStringLiteral("focus"));
  state.counters["panelTasks"] = double(view.scopePanel()->model().visibleTasks().size());
  QImage frame(1440, 900, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_KingdomTaskMapPaint)->Unit(benchmark::kMillisecond);

}  // namespace
