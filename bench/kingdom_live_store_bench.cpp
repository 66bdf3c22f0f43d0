// One rebuild's ingestion by the live store: 3,000 quests (40 meetings
// today), 500 Linear tickets, 300 Todoist tasks, 300 pipeline items and 12
// household activities, every source already primed. Rebuilds alternate
// between two reads that differ by a few finished tasks and moved tickets, so
// each pass compares and announces. Budget: 3 ms.

#include <benchmark/benchmark.h>

#include "data/kingdom_actor_identity_store.h"
#include "kingdom/live/kingdom_live_store.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"

namespace {

const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC);

KingdomRealmSnapshot liveRead(bool later) {
  KingdomRealmSnapshot snap;
  for (int n = 0; n < 3000; ++n) {
    const bool meeting = n < 40;
    // The meetings are under way; the other quests spread over two months.
    const QDateTime start = meeting ? kNow.addSecs(-60 * n) : kNow.addSecs(3600 * (n - 1500));
    DayEvent event;
    event.id = QStringLiteral("ev%1").arg(n);
    event.startDate = Instant::fromDateTime(start);
    event.endDate = event.startDate.addingSeconds(meeting ? 7200 : 1800);
    if (meeting || n % 3 == 0)
      event.attendeeEmails = {QStringLiteral("moi@x.fr"), QStringLiteral("p%1@x.fr").arg(n % 25),
                              QStringLiteral(" P%1@X.fr ").arg((n + 7) % 25)};
    Quest quest;
    quest.id = QStringLiteral("quest_ev%1").arg(n);
    quest.name = QStringLiteral("Quête %1").arg(n);
    quest.startDate = event.startDate;
    snap.dayEventsByQuestID.insert(quest, event);
    snap.quests.append(quest);
  }
  for (int n = 0; n < 500; ++n) {
    LinearIssue issue;
    issue.id = QStringLiteral("issue-%1").arg(n);
    issue.identifier = QStringLiteral("ENG-%1").arg(n);
    issue.title = QStringLiteral("Ticket %1").arg(n);
    issue.assigneeID = QStringLiteral("member-%1").arg(n % 30);
    issue.assigneeName = QStringLiteral("Membre %1").arg(n % 30);
    const bool moved = later && n % 100 == 0;
    issue.stateID = moved ? QStringLiteral("done") : QStringLiteral("doing");
    issue.stateName = moved ? QStringLiteral("Terminé") : QStringLiteral("En cours");
    issue.stateType = moved ? QStringLiteral("completed") : QStringLiteral("started");
    if (n % 4 == 0) issue.comments.append(LinearIssueComment{});
    snap.linearIssues.append(issue);
  }
  for (int n = 0; n < 300; ++n) {
    if (later && n % 100 == 0) continue;
    TodoistTask task;
    task.id = QString::number(n);
    task.title = QStringLiteral("Tâche %1").arg(n);
    task.projectName = n % 2 ? QStringLiteral("Client Alpha") : QStringLiteral("Maison");
    task.labels = {QStringLiteral("courses")};
    task.updatedAt = kNow.addSecs(-n);
    snap.todoistTasks.append(task);
    IntegrationPipelineItem item;
    item.provider = n % 2 ? QStringLiteral("notion") : QStringLiteral("asana");
    item.providerItemId = QString::number(n);
    item.title = QStringLiteral("Élément %1").arg(n);
    snap.productiveTaskItems.append(item);
  }
  for (int n = 0; n < 12; ++n)
    snap.vaultActivityEvents.append({QStringLiteral("act-%1").arg(n), QStringLiteral("p%1").arg(n % 3),
                                     VaultActivityKind::taskCompleted, QStringLiteral("Ranger"),
                                     QStringLiteral("Ranger fait."), kNow.addSecs(-60 * n)});
  return snap;
}

void BM_KingdomLiveStoreIngest(benchmark::State& state) {
  ManualClock clock(kNow, QTimeZone::utc());
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  KingdomActorIdentityStore identity(preferences);
  identity.setEmailAliasesText(QStringLiteral("moi@x.fr"));
  KingdomLiveStore store(clock, scheduler, identity);
  const KingdomRealmSnapshot reads[] = {liveRead(false), liveRead(true)};
  store.ingest(reads[0]);  // primes every source and sends the meetings
  int pass = 1;
  for (auto _ : state) {
    store.ingest(reads[pass++ % 2]);
    benchmark::DoNotOptimize(store.mapSignals().size());
  }
  state.counters["events"] = double(store.events().size());
}
BENCHMARK(BM_KingdomLiveStoreIngest)->Unit(benchmark::kMillisecond);

}  // namespace
