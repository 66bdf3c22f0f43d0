// One frame of the kingdom's screens while their motion runs: the tick
// steps 16 ms into a move caught mid-way, then the screen is drawn. Each
// iteration starts the move again (untimed) so that every frame measured is
// one of a moving screen. Target: 8 ms a frame.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QWindow>
#include <QRegion>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "calendar/controls/quick_add_preview.h"
#include "kingdom/journey/kingdom_journey_tracker_view.h"
#include "kingdom/shell/kingdom_immersive_navigation_bar.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"
#include "kingdom/taskmap/kingdom_task_map_view.h"
#include "kingdom/taskmap/kingdom_task_scope_panel.h"
#include "kingdom/taskmap/kingdom_task_zone_button.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(15, 0), kParis);

// The tick of the bench's own time.
struct Motion {
  Motion() {
    offscreenApp();
    DesktopMotion::overrideForTesting(true);
  }
  ~Motion() { DesktopMotion::overrideForTesting(std::nullopt); }
  void step(int ms) {
    nowMs += ms;
    tick.advance();
  }
  // The move under way ends, untimed, before the next one starts.
  void settle() {
    for (int i = 0; i < 80 && tick.isRunning(); ++i) step(AnimationTick::kIntervalMs);
  }

  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
};

// A household of 8 members with 160 open tasks, 40 of them in the focus
// district, some of them speaking.
KingdomTaskMapViewInputs household() {
  KingdomTaskMapInputs in;
  in.locale = QLocale(QLocale::French);
  for (int p = 0; p < 8; ++p)
    in.profiles.append({QStringLiteral("p%1").arg(p), QStringLiteral("Membre%1").arg(p), p % 3 == 0 ? "enfant" : ""});
  in.creditProfileId = QStringLiteral("p0");
  for (int t = 0; t < 160; ++t) {
    VaultSideQuest task;
    task.id = QStringLiteral("t%1").arg(t);
    task.title = QStringLiteral("Membre%1 ranger le dossier n°%2").arg(t % 8).arg(t);
    task.sourceRel = QStringLiteral("notes.md");
    task.xp = 20 + t % 90;
    if (t % 4 == 0) task.due = kNow.addSecs(3600 * (t % 30));
    in.tasks.append(task);
  }
  for (int e = 0; e < 6; ++e)
    in.activityEvents.append({QStringLiteral("e%1").arg(e), QStringLiteral("p%1").arg(e),
                              VaultActivityKind::taskCompleted, QStringLiteral("Tâche"), QStringLiteral("Fini !"),
                              kNow.addSecs(-60 * e)});
  KingdomTaskMapViewInputs inputs;
  inputs.model = KingdomTaskMapModel(in);
  inputs.model.zones[int(KingdomTaskZone::focus)].tasks = in.tasks.mid(0, 40);
  inputs.hasNestrovaFolder = true;
  inputs.rowContext = {RPGMode::comic, kNow, kParis, QStringLiteral("fr")};
  inputs.locale = QLocale(QLocale::French);
  return inputs;
}

// The task map at 1440 × 900 while a member's panel gives way to a
// district's (both drawn scaled and faded) and a district's hover card comes
// down. A frame repaints what moves: the two panels and the card
// (`state.range(0)` 1 repaints the whole map instead, for comparison).
void BM_TaskMapPanelSwitchFrame(benchmark::State& state) {
  const bool whole = state.range(0) != 0;
  Motion motion;
  ManualClock clock(kNow, kParis);
  ManualScheduler scheduler(clock);
  RecordingUrlOpener opener;
  KingdomTaskMapView view(scheduler, clock, opener);
  view.setAnimationTick(&motion.tick);
  view.resize(1440, 900);
  view.setInputs(household());
  view.show();
  // Exposed, so that a repaint paints.
  for (int i = 0; i < 5 && !view.windowHandle()->isExposed(); ++i) QCoreApplication::processEvents();
  state.counters["exposed"] = view.windowHandle()->isExposed() ? 1 : 0;
  bool toZone = true;
  for (auto _ : state) {
    state.PauseTiming();
    motion.settle();
    if (toZone) {
      view.selectZone(QStringLiteral("focus"));
    } else {
      view.selectProfile(QStringLiteral("p1"));
    }
    view.zoneButtons()[int(KingdomTaskZone::home)]->setHovering(toZone);
    toZone = !toZone;
    // The move's first frames, untimed: a frame in the middle of the move is
    // measured, the first paint of a panel just opened being the same
    // without motion.
    for (int i = 0; i < 2; ++i) {
      motion.step(AnimationTick::kIntervalMs);
      view.repaint();
    }
    QRegion moving;
    for (const QWidget* panel : view.findChildren<KingdomTaskScopePanel*>(Qt::FindDirectChildrenOnly))
      moving += panel->geometry();
    const KingdomTaskZoneButton* home = view.zoneButtons()[int(KingdomTaskZone::home)];
    moving += home->geometry().adjusted(0, -120, 0, 0);
    state.ResumeTiming();
    motion.step(AnimationTick::kIntervalMs);
    // Painted as the window's backing store paints a frame.
    view.repaint(whole ? QRegion(view.rect()) : moving);
  }
}
// The restart between frames costs far more than a frame: a fixed count.
BENCHMARK(BM_TaskMapPanelSwitchFrame)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);

// The journey tracker over a 1440 × 900 backdrop while its card and folded
// button replace each other.
void BM_JourneyTrackerFoldFrame(benchmark::State& state) {
  Motion motion;
  ManualClock clock(kNow, kParis);
  MemoryPreferences prefs;
  const Journey::Candidate main{"ticket:ENG-1", WorldQuests::Realm::tickets,
                                Journey::CandidateKind::ticketInProgress, "Corriger l'export des factures", {}, 30,
                                8};
  QWidget host;
  host.resize(1440, 900);
  auto* tracker = new KingdomJourneyTrackerView(prefs, clock, {main, false, {main}, {}, std::nullopt}, {},
                                                &motion.tick, &host);
  tracker->move(20, 20);
  QImage frame(1440, 900, QImage::Format_ARGB32_Premultiplied);
  bool fold = true;
  for (auto _ : state) {
    state.PauseTiming();
    motion.settle();
    tracker->model().setCollapsed(fold);
    fold = !fold;
    motion.step(48);
    state.ResumeTiming();
    motion.step(AnimationTick::kIntervalMs);
    host.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_JourneyTrackerFoldFrame)->Unit(benchmark::kMillisecond);

// The navigation bar over a 1440 × 900 backdrop while the strip rises and
// sinks and the folded button grows and shrinks.
void BM_NavigationBarFoldFrame(benchmark::State& state) {
  Motion motion;
  QWidget host;
  host.resize(1440, 900);
  auto* bar = new KingdomImmersiveNavigationBar(&motion.tick, {}, {}, {}, &host);
  bar->setSelection({{KingdomRealmID::personal, 3, 1}, {KingdomRealmID::tickets, 5, 2},
                     {KingdomRealmID::deadlines, 1, 0}, {KingdomRealmID::family, 4, 4}},
                    KingdomRealmID::tickets, false);
  bar->move(600, 820);
  host.show();
  QImage frame(1440, 900, QImage::Format_ARGB32_Premultiplied);
  bool unfold = true;
  for (auto _ : state) {
    state.PauseTiming();
    motion.settle();
    bar->setExpanded(unfold);
    unfold = !unfold;
    motion.step(48);
    state.ResumeTiming();
    motion.step(AnimationTick::kIntervalMs);
    host.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_NavigationBarFoldFrame)->Unit(benchmark::kMillisecond);

// The quick-add preview while its date rolls, its place cross-fades and a
// new title comes in.
void BM_QuickAddPreviewRollFrame(benchmark::State& state) {
  Motion motion;
  QuickAddPreview preview;
  preview.setAnimationTick(&motion.tick);
  ParsedEvent sport;
  sport.title = QStringLiteral("Sport");
  sport.start = QDateTime(QDate(2026, 3, 12), QTime(15, 0), kParis);
  sport.location = QStringLiteral("Lyon");
  ParsedEvent moved = sport;
  moved.title = QStringLiteral("Sport collectif");
  moved.start = QDateTime(QDate(2026, 3, 13), QTime(16, 30), kParis);
  moved.location = QStringLiteral("Paris");
  QImage frame(QuickAddPreview::cardWidth, 400, QImage::Format_ARGB32_Premultiplied);
  bool toMoved = true;
  for (auto _ : state) {
    state.PauseTiming();
    motion.settle();
    preview.setContent(toMoved ? moved : sport, std::nullopt, QStringLiteral("Travail"), {}, kNow, kParis);
    toMoved = !toMoved;
    motion.step(48);
    state.ResumeTiming();
    motion.step(AnimationTick::kIntervalMs);
    preview.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_QuickAddPreviewRollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
