#include <benchmark/benchmark.h>

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/clock/manual_clock.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/calendar/integration_pipeline_response.h"
#include "rules/core/testing/paris_zone.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/testing/fake_integration_pipeline_client.h"

namespace {

const QDateTime kStart(QDate(2025, 3, 3), QTime(8, 0), Qt::UTC);

// 2,000 items of six services over eight weeks; every third one a calendar
// event of a linked Google or Outlook calendar, the others tasks.
QByteArray answerOf2000Items() {
  const char* providers[] = {"linear", "todoist", "notion", "asana", "microsoft-todo"};
  QJsonArray items;
  for (int i = 0; i < 2000; ++i) {
    const bool calendar = i % 3 == 0;
    const QDateTime start = kStart.addSecs(qint64(i) * 1693);
    QJsonObject item{
        {QStringLiteral("id"), QStringLiteral("item-%1").arg(i)},
        {QStringLiteral("provider"),
         calendar ? (i % 2 ? QStringLiteral("microsoft-calendar") : QStringLiteral("google-calendar"))
                  : QString::fromLatin1(providers[i % 5])},
        {QStringLiteral("providerItemId"), QStringLiteral("p-%1").arg(i)},
        {QStringLiteral("kind"), calendar ? QStringLiteral("calendar") : QStringLiteral("task")},
        {QStringLiteral("title"), QStringLiteral("Revue du plan de charge de l'équipe %1").arg(i)},
        {QStringLiteral("notes"), QStringLiteral("Ordre du jour : points bloquants, priorités, questions.")},
        {QStringLiteral("url"), QStringLiteral("https://app.example.com/items/%1").arg(i)},
        {QStringLiteral("status"), calendar ? QStringLiteral("scheduled") : QStringLiteral("open")},
        {QStringLiteral("priority"), i % 4},
        {QStringLiteral("labels"), QJsonArray{QStringLiteral("équipe"), QStringLiteral("q%1").arg(i % 4)}},
        {QStringLiteral("updatedAt"), start.addDays(-2).toString(Qt::ISODateWithMs)},
        {QStringLiteral("sourceLabel"),
         calendar ? QStringLiteral("Agenda %1").arg(i % 4) : QStringLiteral("Projet")},
        {QStringLiteral("automationScore"), i % 100},
        {QStringLiteral("placements"),
         QJsonArray{calendar ? QStringLiteral("calendar.grid") : QStringLiteral("calendar.sideQuests")}},
        {QStringLiteral("rpg"), QJsonObject{{QStringLiteral("realm"), QStringLiteral("forge")},
                                            {QStringLiteral("sprite"), QStringLiteral("knight")},
                                            {QStringLiteral("threat"), QStringLiteral("medium")},
                                            {QStringLiteral("xp"), 20},
                                            {QStringLiteral("gold"), 5}}},
        {QStringLiteral("actions"),
         QJsonArray{QJsonObject{
             {QStringLiteral("kind"), QStringLiteral("complete")},
             {QStringLiteral("method"), QStringLiteral("POST")},
             {QStringLiteral("href"), QStringLiteral("/api/integrations/items/%1/complete").arg(i)},
             {QStringLiteral("label"), QStringLiteral("Terminer")}}}},
    };
    if (calendar) {
      item.insert(QStringLiteral("startsAt"), start.toString(Qt::ISODate));
      item.insert(QStringLiteral("endsAt"), start.addSecs(2700).toString(Qt::ISODate));
      item.insert(QStringLiteral("calendarEvent"),
                  QJsonObject{{QStringLiteral("calendarId"), QStringLiteral("primary")},
                              {QStringLiteral("eventId"), QStringLiteral("ev-%1").arg(i)},
                              {QStringLiteral("iCalUID"), QStringLiteral("ev-%1@google.com").arg(i)},
                              {QStringLiteral("myResponseStatus"), QStringLiteral("accepted")}});
    } else {
      item.insert(QStringLiteral("dueAt"), start.date().toString(Qt::ISODate));
      item.insert(QStringLiteral("durationMin"), 30);
      item.insert(QStringLiteral("projectName"), QStringLiteral("Lancement"));
    }
    items.append(item);
  }
  const QJsonObject answer{
      {QStringLiteral("providers"), QJsonArray{}},
      {QStringLiteral("items"), items},
      {QStringLiteral("errors"), QJsonArray{}},
      {QStringLiteral("summary"), QJsonObject{{QStringLiteral("total"), 2000},
                                              {QStringLiteral("open"), 2000},
                                              {QStringLiteral("dueSoon"), 40},
                                              {QStringLiteral("overdue"), 3},
                                              {QStringLiteral("highThreat"), 12}}},
      {QStringLiteral("syncedAt"), kStart.toString(Qt::ISODate)},
  };
  return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// Target: 40 ms per answer, decoded on the main thread as it arrives.
void BM_DecodePipelineAnswerOf2000Items(benchmark::State& state) {
  const QByteArray bytes = answerOf2000Items();
  for (auto _ : state) {
    IntegrationPipelineResponse answer = IntegrationPipelineResponse::decode(bytes, kParis);
    benchmark::DoNotOptimize(answer);
  }
  state.SetLabel(QStringLiteral("%1 KiB").arg(bytes.size() / 1024).toStdString());
}
BENCHMARK(BM_DecodePipelineAnswerOf2000Items)->Unit(benchmark::kMillisecond);

// A pipeline store over a client that answers the 2,000 items at once, and
// the third week of them with one of its pseudo-calendars hidden.
struct WeekOverTheAnswer {
  FakeIntegrationPipelineClient client;
  ManualClock clock{kStart, kParis};
  MemoryPreferences preferences;
  IntegrationPipelineStore store{client, clock, preferences};
  const DateInterval week{Instant::fromDateTime(kStart.addDays(14)),
                          Instant::fromDateTime(kStart.addDays(21))};
  const QSet<QString> hidden{QStringLiteral("integration:google-calendar:Agenda 2")};

  WeekOverTheAnswer() { client.answer = IntegrationPipelineResponse::decode(answerOf2000Items(), kParis); }
  // The fake answers at once: the refresh has ended when this returns.
  bool refresh() { return store.refresh(true).isReady(); }
};

// Target: 2 ms for a week's window, which every quest-window load asks.
void BM_CalendarItemsOfAWeek(benchmark::State& state) {
  WeekOverTheAnswer over;
  if (!over.refresh()) state.SkipWithError("the refresh did not end");
  qsizetype found = 0;
  for (auto _ : state) {
    found = over.store.calendarItems(over.week, over.hidden).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(QStringLiteral("%1 items in the week").arg(found).toStdString());
}
BENCHMARK(BM_CalendarItemsOfAWeek)->Unit(benchmark::kMicrosecond);

// The same for the first window load after each answer, which indexes the
// answer's calendar items.
void BM_CalendarItemsOfAWeekAfterEachAnswer(benchmark::State& state) {
  WeekOverTheAnswer over;
  qsizetype found = 0;
  for (auto _ : state) {
    if (!over.refresh()) state.SkipWithError("the refresh did not end");
    found = over.store.calendarItems(over.week, over.hidden).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(QStringLiteral("%1 items in the week").arg(found).toStdString());
}
BENCHMARK(BM_CalendarItemsOfAWeekAfterEachAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
