#include <benchmark/benchmark.h>

#include <QCoroFuture>
#include <QCoroTask>
#include <QElapsedTimer>
#include <memory>

#include "data/kingdom_actor_identity_store.h"
#include "data/quest_store.h"
#include "data/world_quests_store.h"
#include "kingdom/core/kingdom_coordinator.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "offscreen_app.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/core/testing/paris_zone.h"

namespace {

const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 0), kParis);

// A loaded window as large as a busy user's: 3,000 quests over 40 calendars
// (one in ten all day, every tenth answered by nobody yet), 200 vault tasks
// of three profiles, 100 Todoist tasks, 150 issues and a few overrides. A
// larger count packs the quests closer, over the same 250 days.
KingdomSnapshotSources busyWindow(int questCount = 3000) {
  static const char* const titles[] = {"Réunion d'équipe", "Sport en famille", "Release ticket LIN-4",
                                       "Morning run",      "Dentiste",         "Deadline rendu dossier",
                                       "Sync perso",       "Courses",          "Point hebdo client",
                                       "Anniversaire Léa"};
  KingdomSnapshotSources s;
  s.now = kNow;
  s.zone = kParis;
  for (int c = 0; c < 40; ++c) {
    s.eventCalendars.append({QStringLiteral("cal-%1").arg(c), QStringLiteral("Calendrier %1").arg(c),
                             QStringLiteral("#%1").arg(0x102030 + c * 997, 6, 16, QLatin1Char('0'))});
  }
  s.hiddenCalendarIDs = {"cal-3", "cal-7"};
  const qint64 spacing = qint64(3000) * 3600 * 2 / questCount;
  for (int i = 0; i < questCount; ++i) {
    Quest q;
    q.id = QStringLiteral("quest_e%1").arg(i);
    q.rawTitle = QString::fromUtf8(titles[i % 10]);
    q.name = q.rawTitle;
    q.archetypeId = i % 10 == 7 ? QStringLiteral("courses") : QStringLiteral("reunion");
    q.threat.tier = 1 + i % 5;
    q.startDate = Instant::fromDateTime(kNow.addSecs(qint64(i - questCount / 2) * spacing));
    q.durationMin = 30 + i % 120;
    q.needsResponse = i % 10 == 0;
    DayEvent e;
    e.id = QStringLiteral("e%1").arg(i);
    e.title = q.rawTitle;
    e.startDate = q.startDate;
    e.endDate = q.startDate.addingSeconds(double(q.durationMin) * 60);
    e.calendarID = QStringLiteral("cal-%1").arg(i % 40);
    e.attendees = i % 3;
    e.location = QStringLiteral("Salle %1").arg(i % 12);
    e.notes = QStringLiteral("Ordre du jour et liens de la réunion numéro %1").arg(i);
    e.organizerLabel = QStringLiteral("Organisateur %1").arg(i % 20);
    s.dayEvents.insert(QuestStore::occurrenceKey(e.id, e.startDate), e);
    (i % 10 == 5 ? s.allDayQuests : s.quests).append(q);
  }
  for (int p = 0; p < 3; ++p)
    s.vaultProfiles.append({QStringLiteral("p%1").arg(p), QStringLiteral("Profil %1").arg(p), {}});
  s.vaultCreditProfileID = QStringLiteral("p0");
  for (int i = 0; i < 200; ++i) {
    s.vaultTasks.append({QStringLiteral("v%1").arg(i), QStringLiteral("Ranger la maison %1").arg(i),
                         kNow.addDays(i % 9 - 4), 10, 5, QStringLiteral("Profil %1/taches.md").arg(i % 3),
                         std::nullopt});
  }
  for (int i = 0; i < 100; ++i) {
    TodoistTask t;
    t.id = QStringLiteral("t%1").arg(i);
    t.title = QStringLiteral("Acheter du pain %1").arg(i);
    t.due = kNow.addDays(i % 7 - 3);
    if (i % 2) t.assigneeId = QStringLiteral("u%1").arg(i % 5);
    t.assigneeName = QStringLiteral("Personne %1").arg(i % 5);
    s.todoistTasks.append(t);
  }
  static const char* const states[] = {"backlog", "unstarted", "started", "completed", "canceled"};
  for (int i = 0; i < 150; ++i) {
    LinearIssue issue;
    issue.id = QStringLiteral("i%1").arg(i);
    issue.identifier = QStringLiteral("ENG-%1").arg(i);
    issue.title = QStringLiteral("Corriger le bug %1").arg(i);
    issue.stateType = QString::fromUtf8(states[i % 5]);
    issue.priority = i % 5;
    issue.assigneeID = QStringLiteral("m%1").arg(i % 8);
    issue.assigneeName = QStringLiteral("Membre %1").arg(i % 8);
    issue.creatorName = QStringLiteral("Membre %1").arg((i + 3) % 8);
    issue.dueDate = kNow.addDays(i % 11 - 5);
    for (int m = 0; m < 8; ++m)
      issue.teamMembers.append({QStringLiteral("m%1").arg(m), QStringLiteral("Membre %1").arg(m),
                                std::nullopt, QStringLiteral("m%1@example.com").arg(m)});
    s.linearIssues.append(issue);
    if (i % 5 == 3 && i < 60) s.linearRecentDoneIssues.append(issue);
  }
  for (int i = 0; i < 30; ++i) {
    SideQuest r;
    r.id = QStringLiteral("r%1").arg(i);
    r.title = QStringLiteral("Rappel %1").arg(i);
    r.due = kNow.addSecs(qint64(i - 15) * 3600 * 5);
    s.reminders.append(r);
  }
  s.overrides.set(QStringLiteral("tickets"), TerritoryOverride::Scope::calendar("cal-1"));
  s.overrides.set(QStringLiteral("family"), TerritoryOverride::Scope::quest("quest_e42"));
  s.identity.linearMemberID = QStringLiteral("m1");
  s.identity.displayName = QStringLiteral("Membre 1");
  s.guildMember = true;
  return s;
}

// The build alone, on the calling thread, for a window of `state.range(0)`
// quests. Targets: 40 ms an iteration at 3,000 and 11,500 quests, 150 ms at
// 50,000 (it runs on the worker pool, never on the interface thread).
void BM_KingdomRealmSnapshotBuild(benchmark::State& state) {
  const KingdomSnapshotSources sources = busyWindow(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(KingdomRealmSnapshot::build(sources));
  state.counters["quests"] = double(sources.quests.size() + sources.allDayQuests.size());
}
BENCHMARK(BM_KingdomRealmSnapshotBuild)->Arg(3000)->Arg(11500)->Arg(50000)->Unit(benchmark::kMillisecond);

// Years of moves over a large window: 11,500 quests and 2,000 overrides (or
// none, to tell the overrides' share), one in twenty of them a whole
// calendar's (ten of the window's calendars, the others since removed), half
// of the quests' naming quests long past. Most quests have no override of
// their own, the costly case for a look-up. Target: the snapshot build's
// budget at this size (40 ms).
void BM_KingdomRealmSnapshotBuildWithManyOverrides(benchmark::State& state) {
  static const char* const realms[] = {"family", "personal", "tickets", "deadlines"};
  KingdomSnapshotSources sources = busyWindow(11500);
  TerritoryOverrides overrides;
  for (int i = 0; i < state.range(0); ++i) {
    const QString realm = QString::fromLatin1(realms[i % 4]);
    if (i % 20 == 0) {
      const QString calendar =
          i % 200 == 0 ? QStringLiteral("cal-%1").arg(i / 200) : QStringLiteral("cal-removed-%1").arg(i);
      overrides.set(realm, TerritoryOverride::Scope::calendar(calendar));
    } else if (i % 2) {
      overrides.set(realm, TerritoryOverride::Scope::quest(QStringLiteral("quest_e%1").arg(i * 5)));
    } else {
      overrides.set(realm, TerritoryOverride::Scope::quest(QStringLiteral("quest_past%1").arg(i)));
    }
  }
  sources.overrides = overrides;
  for (auto _ : state) benchmark::DoNotOptimize(KingdomRealmSnapshot::build(sources));
  state.counters["quests"] = double(sources.quests.size() + sources.allDayQuests.size());
  state.counters["overrides"] = double(overrides.overrides().size());
}
BENCHMARK(BM_KingdomRealmSnapshotBuildWithManyOverrides)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same window behind a bound coordinator, with today's world-quest
// board kept in its file: one rebuild without ingestion, from the request to
// its publication.
class BusySources final : public KingdomSourceAccess {
 public:
  KingdomSnapshotSources values = busyWindow();
  QCoro::Task<> loadWindow(QDateTime, int) override { co_return; }
  QCoro::Task<> reloadCurrentWindow() override { co_return; }
  QCoro::Task<> refreshReminders(bool) override { co_return; }
  QCoro::Task<> refreshVault() override { co_return; }
  QCoro::Task<> refreshLinear(bool) override { co_return; }
  QCoro::Task<> loadLinearTeamContexts(bool) override { co_return; }
  QCoro::Task<> refreshTodoist(bool) override { co_return; }
  QCoro::Task<> refreshPipeline(bool) override { co_return; }
  QCoro::Task<> refreshGuildSeason() override { co_return; }
  KingdomSnapshotSources collect(const TerritoryOverrides&, const QSet<QString>&, const KingdomActorIdentity&,
                                 const QDateTime&, const QTimeZone&) const override {
    return values;
  }
};

// A coordinator bound to the busy window of `questCount` quests, with
// today's world-quest board kept in its file.
struct BoundCoordinator {
  TemporaryAppFolders folders;
  ManualClock clock{kNow.toUTC(), kParis};
  ManualScheduler scheduler{clock};
  MemoryPreferences preferences;
  KingdomActorIdentityStore identity{preferences};
  KingdomTerritoryOverrideStore overrides{folders, clock};
  WorldQuestsStore worldQuests{folders, clock};
  KingdomWorldQuestsStoreStep worldQuestStep{worldQuests};
  BusySources sources;
  std::unique_ptr<KingdomCoordinator> coordinator;

  explicit BoundCoordinator(int questCount) {
    KingdomServices services{overrides, identity, {}};
    services.worldQuests = &worldQuestStep;
    coordinator = std::make_unique<KingdomCoordinator>(services, clock, scheduler);
    sources.values = busyWindow(questCount);
    coordinator->bind(sources, nullptr, nullptr, {});
    published();
  }
  // Until the newest rebuild asked for is published (the build runs on the
  // worker pool, the publication on this thread's event loop).
  void published() {
    while (coordinator->isRebuilding())
      QCoro::waitFor(
          [](QFuture<void> done) -> QCoro::Task<> { co_await done; }(coordinator->whenPublished()));
  }
};

// Targets, from the request to the publication: 40 ms at 3,000 and 11,500
// quests, 150 ms at 50,000. Of that, `interface_ms` is what the interface
// thread spends asking (reading the stores' values) per rebuild; the rest of
// its share is the steps after publication.
void BM_KingdomCoordinatorRebuild(benchmark::State& state) {
  offscreenApp();
  BoundCoordinator bound(int(state.range(0)));
  QElapsedTimer asking;
  qint64 askingNs = 0;
  for (auto _ : state) {
    asking.start();
    bound.coordinator->rebuildSnapshot(false);
    askingNs += asking.nsecsElapsed();
    bound.published();
  }
  state.counters["quests"] = double(bound.coordinator->snapshot()->quests.size());
  state.counters["interface_ms"] = benchmark::Counter(double(askingNs) / 1e6 / double(state.iterations()));
}
BENCHMARK(BM_KingdomCoordinatorRebuild)->Arg(3000)->Arg(11500)->Arg(50000)->Unit(benchmark::kMillisecond);

// The shell's 25-second loop over sources that answered as before: one
// auxiliary run, which finds nothing to rebuild. Target: well under the
// interface's 50 ms at any window size.
void BM_KingdomCoordinatorRefreshUnchanged(benchmark::State& state) {
  offscreenApp();
  BoundCoordinator bound(int(state.range(0)));
  const quint64 revision = bound.coordinator->snapshot()->revision;
  for (auto _ : state) bound.coordinator->refreshAuxiliary(false, false);
  bound.published();
  if (bound.coordinator->snapshot()->revision != revision) state.SkipWithError("an unchanged run rebuilt");
  state.counters["quests"] = double(bound.coordinator->snapshot()->quests.size());
}
BENCHMARK(BM_KingdomCoordinatorRefreshUnchanged)
    ->Arg(3000)
    ->Arg(11500)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
