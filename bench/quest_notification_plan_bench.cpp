// One scheduling pass of the quest notifications over a loaded window of 500
// quests (target: at most 1 ms), with what an earlier pass left pending (the
// store schedules again after every load), and the first pass of a run.
#include <benchmark/benchmark.h>

#include <QTimeZone>

#include "data/quest_notification_plan.h"

namespace {

QuestNotificationPlan::Input windowOf(int count) {
  QuestNotificationPlan::Input input;
  const QDateTime monday(QDate(2025, 3, 17), QTime(8, 0), QTimeZone("Europe/Paris"));
  input.now = monday.addSecs(3 * 3600).toUTC();
  input.coverage = DateInterval{Instant::fromDateTime(monday), Instant::fromDateTime(monday.addDays(7))};
  for (int i = 0; i < count; ++i) {
    Quest q;
    q.id = QStringLiteral("quest_evt-%1").arg(i);
    q.name = QStringLiteral("La quête n°%1").arg(i);
    q.emoji = QStringLiteral("🗡️");
    q.threat.label = QStringLiteral("Gobelin");
    q.rawTitle = QStringLiteral("Réunion %1").arg(i);
    q.baseXp = 40;
    // Every 20 minutes across the week, some already past.
    q.startDate = Instant::fromDateTime(monday.addSecs(qint64(i) * 20 * 60));
    if (i % 4 == 0) input.offsetsByQuest.insert(q.id, {30, 5});
    if (i % 3 == 0) input.joinURLs.insert(q.id, QUrl(QStringLiteral("https://meet.example/%1").arg(i)));
    if (i % 10 == 0) input.delivered.insert(QuestNotificationPlan::reminderId(q.id, 10));
    input.quests.append(q);
  }
  // What the previous pass scheduled.
  const QuestNotificationPlan::Pass earlier = QuestNotificationPlan::plan(input);
  input.pending = earlier.requests;
  return input;
}

void BM_QuestNotificationPass500(benchmark::State& state) {
  const QuestNotificationPlan::Input input = windowOf(500);
  for (auto _ : state) {
    QuestNotificationPlan::Pass pass = QuestNotificationPlan::plan(input);
    benchmark::DoNotOptimize(pass);
  }
}
BENCHMARK(BM_QuestNotificationPass500)->Unit(benchmark::kMicrosecond);

// The first pass of a run: nothing pending yet, every notice written anew.
void BM_QuestNotificationFirstPass500(benchmark::State& state) {
  QuestNotificationPlan::Input input = windowOf(500);
  input.pending.clear();
  for (auto _ : state) {
    QuestNotificationPlan::Pass pass = QuestNotificationPlan::plan(input);
    benchmark::DoNotOptimize(pass);
  }
}
BENCHMARK(BM_QuestNotificationFirstPass500)->Unit(benchmark::kMicrosecond);

// The same window with a whole day's reminder among its quests: the quests of
// whole days are told apart without a key made for every quest.
void BM_QuestNotificationPass500WithAWholeDay(benchmark::State& state) {
  QuestNotificationPlan::Input input = windowOf(500);
  input.zone = QTimeZone("Europe/Paris");
  const Quest& day = input.quests.at(100);
  input.wholeDays.insert(QuestNotificationPlan::occurrenceKey(day));
  input.offsetsByQuest.insert(day.id, {155});
  for (auto _ : state) {
    QuestNotificationPlan::Pass pass = QuestNotificationPlan::plan(input);
    benchmark::DoNotOptimize(pass);
  }
}
BENCHMARK(BM_QuestNotificationPass500WithAWholeDay)->Unit(benchmark::kMicrosecond);

}  // namespace
