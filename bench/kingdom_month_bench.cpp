// The kingdom's month table.
//
// - BM_KingdomMonthFrame/0: one frame of the screen at 1920 × 1080 (map,
//   banner, stone plate, 42 day cells of 6 quests each, bastion), today in
//   the month and a day selected. Target: 8 ms.
// - BM_KingdomMonthFrame/1: the same after a change of scope, which gives
//   every stone new lines to paint (the refresh counted in).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/offscreen_app.h"
#include "kingdom/week/kingdom_month_calendar_view.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"

namespace {

const QTimeZone kMonthParis("Europe/Paris");
// March 2026 starts on a Sunday: six rows from Monday 23 February.
const QDateTime kMonthNow(QDate(2026, 3, 18), QTime(10, 0), kMonthParis);

KingdomWeekCalendarMapModel busyMonth() {
  QList<Quest> quests;
  QSet<QString> personal;
  const QDate first(2026, 2, 23);
  for (int day = 0; day < 42; ++day) {
    for (int i = 0; i < 6; ++i) {
      Quest quest;
      quest.id = QStringLiteral("q%1-%2").arg(day).arg(i);
      quest.name = QStringLiteral("Atelier %1 avec l'équipe").arg(i);
      quest.rawTitle = i % 2 ? QStringLiteral("Point client %1").arg(day) : QStringLiteral("Sport du soir");
      quest.startDate =
          Instant::fromDateTime(QDateTime(first.addDays(day), QTime(8 + 2 * i, 0), kMonthParis));
      quest.durationMin = 30 + i % 3 * 30;
      if (i % 2 == 0) personal.insert(quest.id);
      quests.append(quest);
    }
  }
  QList<KingdomCalendarSource> calendars;
  for (int c = 0; c < 6; ++c)
    calendars.append({QStringLiteral("c%1").arg(c), QStringLiteral("Calendrier %1").arg(c),
                      QStringLiteral("#4A78B8"), c == 5});
  return KingdomWeekCalendarMapModel(kMonthNow, quests, personal, calendars, {}, std::nullopt, nullptr,
                                     nullptr, KingdomCalendarGridSpan::month, kMonthParis, Qt::Monday);
}

void BM_KingdomMonthFrame(benchmark::State& state) {
  offscreenApp();
  ManualClock clock(kMonthNow.toUTC(), kMonthParis);
  ManualScheduler scheduler(clock);
  KingdomMonthCalendarView view(busyMonth(), {}, {clock, scheduler});
  view.resize(1920, 1080);
  view.selectDay(QStringLiteral("2026-03-12"));
  if (view.cells().size() != 42) state.SkipWithError("the month should show 42 days");
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  const bool rescope = state.range(0) != 0;
  bool personal = false;
  for (auto _ : state) {
    if (rescope) {
      personal = !personal;
      view.selectScope(personal ? KingdomWeekCalendarScope::personal : KingdomWeekCalendarScope::all);
    }
    QPainter painter(&frame);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_KingdomMonthFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
