// The kingdom's living week.
//
// - BM_KingdomWeekGridModel/0 and /1: the grid model of a week and of a
//   month from a snapshot of 3,000 quests over 120 days in 12 calendars.
//   Target: 3 ms each.
// - BM_KingdomWeekLiveModel: the living week over 150 quests of the week,
//   each with attendees, against 80 map actors. Target: 3 ms.
// - BM_KingdomWeekFrame: one frame of the screen at 1920 × 1080 (map,
//   slots, player, banner, strip). Target: 8 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/offscreen_app.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"

namespace {

const QTimeZone kWeekParis("Europe/Paris");
const QDateTime kWeekNow(QDate(2025, 3, 12), QTime(10, 0), kWeekParis);

Quest benchQuest(int i, const QDateTime& start) {
  Quest quest;
  quest.id = QStringLiteral("q%1").arg(i);
  quest.name = QStringLiteral("Atelier %1 avec Léa").arg(i % 41);
  quest.rawTitle = i % 7 ? QStringLiteral("Point client %1").arg(i % 29) : QStringLiteral("Sport du soir");
  quest.startDate = Instant::fromDateTime(start);
  quest.durationMin = 30 + i % 4 * 15;
  return quest;
}

KingdomRealmSnapshot busySnapshot() {
  KingdomRealmSnapshot snapshot;
  for (int c = 0; c < 12; ++c) {
    snapshot.calendars.append({QStringLiteral("c%1").arg(c), QStringLiteral("Calendrier %1").arg(c % 9),
                               QStringLiteral("#4A78B8"), c == 11});
  }
  for (int i = 0; i < 3000; ++i) {
    const Quest quest = benchQuest(i, kWeekNow.addSecs(qint64(i % 2880 - 1440) * 3600 + i % 60 * 60));
    snapshot.quests.append(quest);
    snapshot.calendarTitlesByQuestID.insert(quest, QStringLiteral("Calendrier %1").arg(i % 9));
    if (i % 5 == 0) snapshot.questsByRealm[KingdomRealmID::personal].append(quest);
  }
  return snapshot;
}

void BM_KingdomWeekGridModel(benchmark::State& state) {
  const KingdomRealmSnapshot snapshot = busySnapshot();
  const KingdomCalendarGridSpan span = state.range(0) ? KingdomCalendarGridSpan::month : KingdomCalendarGridSpan::week;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        KingdomWeekCalendarMapModel::fromSnapshot(kWeekNow, snapshot, span, kWeekParis, Qt::Monday).days.size());
  }
}
BENCHMARK(BM_KingdomWeekGridModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

struct BusyWeek {
  KingdomWeekCalendarMapModel base;
  QList<KingdomWeekActorRef> actors;
  EventTable events;
};

BusyWeek busyWeek() {
  QList<Quest> quests;
  EventTable events;
  for (int i = 0; i < 150; ++i) {
    const Quest quest = benchQuest(i, kWeekNow.addSecs(qint64(i % 7 - 2) * 86400 + i % 10 * 3600));
    quests.append(quest);
    DayEvent event;
    event.attendeeEmails = {QStringLiteral("p%1@exemple.fr").arg(i % 90), QStringLiteral("x%1@ailleurs.fr").arg(i)};
    event.attendeeLabels = {QStringLiteral("Personne %1 Nom").arg(i % 60), QStringLiteral("Invité %1").arg(i % 13)};
    event.notes = QStringLiteral("Ordre du jour\n👥 Marie, Paul %1").arg(i % 5);
    events.insert(quest.id, event);
  }
  QList<KingdomWeekActorRef> actors;
  for (int a = 0; a < 80; ++a) {
    actors.append({QStringLiteral("Personne%1 Nom").arg(a), QStringLiteral("tovik_comic_erudit"),
                   {QStringLiteral("email:p%1@exemple.fr").arg(a)}});
  }
  return {KingdomWeekCalendarMapModel(kWeekNow, quests, {}, {}, {}, std::nullopt, nullptr, nullptr,
                                      KingdomCalendarGridSpan::week, kWeekParis, Qt::Monday),
          actors, events};
}

void BM_KingdomWeekLiveModel(benchmark::State& state) {
  const BusyWeek week = busyWeek();
  const auto dayEvent = [&week](const Quest& quest) -> std::optional<DayEvent> {
    const auto found = week.events.constFind(quest.id);
    return found == week.events.cend() ? std::nullopt : std::optional<DayEvent>(*found);
  };
  for (auto _ : state) {
    const KingdomWeekLiveModel model(week.base, KingdomWeekCalendarScope::all, dayEvent, week.actors, std::nullopt,
                                     kWeekNow);
    benchmark::DoNotOptimize(model.attendeesByQuestID.size());
  }
}
BENCHMARK(BM_KingdomWeekLiveModel)->Unit(benchmark::kMillisecond);

void BM_KingdomWeekFrame(benchmark::State& state) {
  offscreenApp();
  const BusyWeek week = busyWeek();
  const auto dayEvent = [&week](const Quest& quest) -> std::optional<DayEvent> {
    const auto found = week.events.constFind(quest.id);
    return found == week.events.cend() ? std::nullopt : std::optional<DayEvent>(*found);
  };
  ManualClock clock(kWeekNow.toUTC(), kWeekParis);
  ManualScheduler scheduler(clock);
  KingdomWeekLiveView view(
      KingdomWeekLiveModel(week.base, KingdomWeekCalendarScope::all, dayEvent, week.actors, std::nullopt, kWeekNow),
      {}, {clock, scheduler});
  view.resize(1920, 1080);
  QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&frame);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_KingdomWeekFrame)->Unit(benchmark::kMillisecond);

}  // namespace
