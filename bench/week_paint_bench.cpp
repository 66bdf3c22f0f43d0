// Painting the week grid with a busy week (150 quests) offscreen at
// 1440 × 900, the whole view (day header, scrolled hour grid, now line) into
// one image; the budget is 8 ms a frame.
//
// - BM_PaintWeekRepaint/<zones>: a repaint of an unchanged page, the frame
//   of scrolling, selection and the minute tick, with 0 or 2 secondary time
//   zones. Caches are warm: text already laid out, sprites and block cards
//   already rasterised.
// - BM_PaintWeekAfterContentChange: setContent with quests of new names,
//   then one frame: the page is rebuilt (placement, all-day lists) and every
//   block's text and card is laid out and rasterised anew (sprites and the
//   grid's backdrop, which do not depend on the quests, are kept).
// - BM_PaintWeekAfterOneChange: setContent with the same quests but one
//   renamed, as when a sync or an edit lands, then one frame: the page is
//   rebuilt and only that block is drawn anew.
// - BM_PaintWeekAfterResize: the view one point narrower or wider, then one
//   frame, as while the window's edge is dragged: the backdrop, every block
//   card and every elided line are drawn anew.
// - BM_PaintWeekCrowdedAfterContentChange: as after a content change, with
//   40 more quests at 09:00 on Wednesday, which its column shows as the
//   lanes that fit and a "+N" block.
// - BM_PaintWeekScrubber: the page shown (offscreen) with 2 zones and the
//   pointer moving down the grid by 5 minutes a frame: what the screen
//   really repaints while the scrubber follows the pointer, the strips under
//   the old and the new line.
// - BM_PaintWeekWhileDragging/<zones>: a block held by the pointer and
//   moved a few points, then one frame: the lifted block and its ghost are
//   drawn straight, the rest from the kept pictures.
// - BM_PaintWeekWithMeetingsAndBurst: besides the 150 quests, 40 meetings of
//   a connected calendar that no quest stands for, and the forge burst
//   playing on a block (its halo and its label both moving): one frame of
//   the tick, the whole view rendered.
#include <benchmark/benchmark.h>

#include <QImage>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "calendar/grid/week_calendar_view.h"
#include "platform/clock/manual_scheduler.h"

namespace {

const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

// 150 quests over the week of 10 March 2025; each `variant` names them anew.
QList<Quest> busyWeek(int variant) {
  QList<Quest> quests;
  const char* names[] = {"Sommet d'Équipe", "Dépose Crèche", "Rituel Dentiste", "Sprint des Derniers Mètres",
                         "Marché, l'Heure Dorée"};
  for (int i = 0; i < 150; ++i) {
    Quest q;
    q.id = QStringLiteral("quest_%1").arg(i);
    q.name = QString::fromUtf8(names[i % 5]);
    if (variant > 0) q.name += QStringLiteral(" %1").arg(variant);
    q.emoji = QStringLiteral("⚔️");
    const QDate day = QDate(2025, 3, 10).addDays(i % 7);
    q.startDate = Instant::fromDateTime(QDateTime(day, QTime(7 + (i * 5) % 13, (i % 4) * 15), paris()));
    q.durationMin = 30 + (i % 4) * 30;
    quests.append(q);
  }
  return quests;
}

// A view on Wednesday 12 March 2025 at 10:15, scrolled as a user first sees it.
const QList<SecondaryZone>& twoZones() {
  static const QList<SecondaryZone> zones = {{QTimeZone("America/New_York"), QStringLiteral("New York")},
                                             {QTimeZone("Asia/Tokyo"), QStringLiteral("Tokyo")}};
  return zones;
}

struct Page {
  QApplication& app = offscreenApp();
  WeekCalendarView view{paris(), [] { return QDateTime(QDate(2025, 3, 12), QTime(10, 15), paris()); }};
  QImage frame{1440, 900, QImage::Format_ARGB32_Premultiplied};
  Page() {
    view.resize(1440, 900);
    view.setContent(busyWeek(0), {}, {});
    QCoreApplication::processEvents();  // the scroll to the first hour of interest
  }
  void paint() {
    view.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
};

void BM_PaintWeekRepaint(benchmark::State& state) {
  Page page;
  page.view.setSecondaryZones(twoZones().mid(0, state.range(0)));
  page.paint();
  if (qEnvironmentVariableIsSet("GP_DUMP")) {
    page.paint();
    page.frame.save(qEnvironmentVariable("GP_DUMP"));
  }
  for (auto _ : state) page.paint();
}
BENCHMARK(BM_PaintWeekRepaint)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PaintWeekAfterContentChange(benchmark::State& state) {
  Page page;
  int variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QList<Quest> quests = busyWeek(++variant);
    state.ResumeTiming();
    page.view.setContent(std::move(quests), {}, {});
    page.paint();
  }
}
BENCHMARK(BM_PaintWeekAfterContentChange)->Unit(benchmark::kMillisecond);

void BM_PaintWeekAfterOneChange(benchmark::State& state) {
  Page page;
  QList<Quest> quests = busyWeek(0);
  int variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Monday's 07:00 quest, on screen; the list detaches from the one shown.
    quests[0].name = QStringLiteral("Sommet d'Équipe %1").arg(++variant);
    state.ResumeTiming();
    page.view.setContent(quests, {}, {});
    page.paint();
  }
}
BENCHMARK(BM_PaintWeekAfterOneChange)->Unit(benchmark::kMillisecond);

void BM_PaintWeekCrowdedAfterContentChange(benchmark::State& state) {
  Page page;
  int variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QList<Quest> quests = busyWeek(++variant);
    for (int i = 0; i < 40; ++i) {
      Quest q = quests.at(i);
      q.id = QStringLiteral("crowd_%1").arg(i);
      q.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, 12), QTime(9, 0), paris()));
      q.durationMin = 60;
      quests.append(q);
    }
    state.ResumeTiming();
    page.view.setContent(std::move(quests), {}, {});
    page.paint();
  }
  if (page.view.overflowBlocks().isEmpty()) state.SkipWithError("no \"+N\" block on Wednesday");
}
BENCHMARK(BM_PaintWeekCrowdedAfterContentChange)->Unit(benchmark::kMillisecond);

void BM_PaintWeekAfterResize(benchmark::State& state) {
  Page page;
  int step = 0;
  for (auto _ : state) {
    page.view.resize(1440 - (++step % 100), 900);
    page.paint();
  }
}
BENCHMARK(BM_PaintWeekAfterResize)->Unit(benchmark::kMillisecond);

void BM_PaintWeekScrubber(benchmark::State& state) {
  Page page;
  page.view.setSecondaryZones(twoZones());
  page.view.show();
  QCoreApplication::processEvents();
  int minute = 0;
  for (auto _ : state) {
    minute = (minute + 5) % (24 * 60);
    page.view.hoverGrid(QPointF(600, WeekGrid::minuteOffset(minute) + 1));
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_PaintWeekScrubber)->Unit(benchmark::kMillisecond);

void BM_PaintWeekWhileDragging(benchmark::State& state) {
  Page page;
  page.view.setSecondaryZones(twoZones().mid(0, state.range(0)));
  // Monday's 07:00 quest, taken by its body.
  const QPointF press(page.view.columns().dayLeft(0) + 20, 7 * WeekGrid::hourHeight + 10);
  page.view.pressGrid(press);
  page.view.dragGrid(press + QPointF(0, 10));
  if (!page.view.drag()) return state.SkipWithError("no block under the press");
  page.paint();
  int step = 0;
  for (auto _ : state) {
    ++step;
    page.view.dragGrid(press + QPointF(3 * (step % 90), 10 + 2 * (step % 60)));
    page.paint();
  }
  page.view.releaseGrid(press);
}
BENCHMARK(BM_PaintWeekWhileDragging)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// 40 meetings over the week, at times the quests do not take.
QList<IntegrationPipelineItem> meetings() {
  QList<IntegrationPipelineItem> items;
  for (int i = 0; i < 40; ++i) {
    IntegrationPipelineItem item;
    item.id = QStringLiteral("meeting-%1").arg(i);
    item.provider = QStringLiteral("google-calendar");
    item.providerItemId = item.id;
    item.kind = QStringLiteral("calendar");
    item.status = QStringLiteral("scheduled");
    item.title = QStringLiteral("Synchro %1").arg(i);
    item.sourceLabel = QStringLiteral("Travail");
    const QDateTime start(QDate(2025, 3, 10).addDays(i % 7), QTime(8 + (i * 3) % 12, 10), paris());
    item.startsAt = start;
    item.endsAt = start.addSecs(60 * (30 + (i % 3) * 30));
    item.url = QStringLiteral("https://calendar.example.com/event?eid=") + item.id;
    item.placements = {QStringLiteral("calendar.grid")};
    items.append(item);
  }
  return items;
}

void BM_PaintWeekWithMeetingsAndBurst(benchmark::State& state) {
  Page page;
  qint64 ms = 0;
  ManualClock clock(QDateTime(QDate(2025, 3, 12), QTime(10, 15), paris()), paris());
  ManualScheduler scheduler(clock);
  AnimationTick tick([&ms] { return ms; });
  page.view.setEffects(scheduler, tick);
  page.view.setPipelineItems(meetings(), RPGMode::heroicPapa);
  if (page.view.fallbackBlocks(2).isEmpty()) return state.SkipWithError("no meeting on Wednesday");
  // Monday's 07:00 quest, its label already rising with its halo.
  page.view.setForge(QStringLiteral("quest_0"), 1, questForgedLabel(RPGMode::heroicPapa));
  scheduler.advance(std::chrono::milliseconds(ForgeBurst::labelDelayMs));
  page.paint();
  for (auto _ : state) {
    ms = (ms + AnimationTick::kIntervalMs) % ForgeBurst::haloMs;
    tick.advance();
    page.paint();
  }
}
BENCHMARK(BM_PaintWeekWithMeetingsAndBurst)->Unit(benchmark::kMillisecond);

}  // namespace
