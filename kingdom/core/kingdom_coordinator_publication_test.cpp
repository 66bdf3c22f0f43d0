#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "data/quest_store.h"
#include "kingdom/core/kingdom_coordinator.h"
#include "kingdom/core/kingdom_occurrence_key.h"
#include "kingdom/core/kingdom_store_access.h"
#include "kingdom/core/testing/kingdom_coordinator_bed.h"
#include "kingdom/live/kingdom_live_store.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "platform/threads/worker_pool.h"
#include "rules/quest/quest_engine.h"

namespace {

const QTimeZone kParis("Europe/Paris");

// What each quest list of a snapshot holds, by occurrence key.
QStringList keysOf(const KingdomQuestSelection& quests) {
  QStringList keys;
  for (const Quest& quest : quests) keys.append(KingdomOccurrenceKey::of(quest));
  return keys;
}

// The event and calendar title of each of the snapshot's quests, as the
// fields a screen reads of them.
QStringList eventsOf(const KingdomRealmSnapshot& snapshot) {
  QStringList out;
  for (const Quest& quest : snapshot.quests) {
    const DayEvent* event = snapshot.dayEvent(quest);
    const QString* calendarTitle = snapshot.calendarTitlesByQuestID.find(quest);
    out.append(KingdomOccurrenceKey::of(quest) + " " +
               (event ? event->id + " " + event->title + " " + event->calendarID.value_or("-") : "-") + " " +
               (calendarTitle ? *calendarTitle : "-"));
  }
  return out;
}

// Every field of the two snapshots but the revision, which only the
// coordinator gives.
void expectSameSnapshot(const KingdomRealmSnapshot& published, const KingdomRealmSnapshot& built) {
  EXPECT_EQ(keysOf(published.quests), keysOf(built.quests));
  for (auto it = built.questsByRealm.cbegin(); it != built.questsByRealm.cend(); ++it)
    EXPECT_EQ(keysOf(published.questsByRealm.value(it.key())), keysOf(it.value())) << int(it.key());
  EXPECT_EQ(published.questsByRealm.keys(), built.questsByRealm.keys());
  EXPECT_EQ(keysOf(published.deadlineResolverQuests), keysOf(built.deadlineResolverQuests));
  EXPECT_EQ(eventsOf(published), eventsOf(built));
  EXPECT_EQ(published.calendarIDsByQuestPosition, built.calendarIDsByQuestPosition);
  EXPECT_EQ(published.reminders, built.reminders);
  EXPECT_EQ(published.vaultQuests, built.vaultQuests);
  EXPECT_EQ(published.taskQuests, built.taskQuests);
  EXPECT_EQ(published.calendarSets, built.calendarSets);
  EXPECT_EQ(published.calendars, built.calendars);
  EXPECT_EQ(published.linearIssues, built.linearIssues);
  EXPECT_EQ(published.linearTeamIssues, built.linearTeamIssues);
  EXPECT_EQ(published.recentLinearDoneIssues, built.recentLinearDoneIssues);
  EXPECT_EQ(published.todoistTasks, built.todoistTasks);
  EXPECT_EQ(published.productiveTaskItems, built.productiveTaskItems);
  EXPECT_EQ(published.productiveItems, built.productiveItems);
  EXPECT_EQ(published.vaultActivityEvents, built.vaultActivityEvents);
  EXPECT_EQ(published.activeSetID, built.activeSetID);
  EXPECT_EQ(published.spots, built.spots);
  EXPECT_EQ(published.todayCounted, built.todayCounted);
  EXPECT_EQ(published.personalTotal, built.personalTotal);
  EXPECT_EQ(published.outsideTotal, built.outsideTotal);
  EXPECT_EQ(published.questOffers, built.questOffers);
  EXPECT_EQ(published.worldQuestsBoard, built.worldQuestsBoard);
  EXPECT_EQ(published.worldQuestCandidates, built.worldQuestCandidates);
  const WorldQuestsStore::PresentState& a = published.worldQuestPresent;
  const WorldQuestsStore::PresentState& b = built.worldQuestPresent;
  EXPECT_EQ(a.pendingInviteIDs, b.pendingInviteIDs);
  EXPECT_EQ(a.backlogTicketIDs, b.backlogTicketIDs);
  EXPECT_EQ(a.doneTicketIDs, b.doneTicketIDs);
  EXPECT_EQ(a.openReminderIDs, b.openReminderIDs);
  EXPECT_EQ(a.openVaultTaskIDs, b.openVaultTaskIDs);
  EXPECT_EQ(a.overdueReminderCount, b.overdueReminderCount);
  EXPECT_EQ(a.overdueDeadlineCount, b.overdueDeadlineCount);
  EXPECT_EQ(a.read, b.read);
  EXPECT_EQ(published.sourcesRead, built.sourcesRead);
  EXPECT_EQ(published.builtAt, built.builtAt);
  EXPECT_EQ(published.territoryOverrides, built.territoryOverrides);
  EXPECT_EQ(published.demoLine, built.demoLine);
}

// The quest store's window as its load leaves it: each event forged by the
// quest engine, filed under the store's occurrence key.
void addForged(KingdomSnapshotSources& values, DayEvent event) {
  const Quest quest = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
  values.dayEvents.insert(QuestStore::occurrenceKey(event.id, event.startDate), event);
  (event.allDay ? values.allDayQuests : values.quests).append(quest);
}

DayEvent eventAt(const QString& id, const QString& title, const QDateTime& start, qint64 minutes,
                 const QString& calendarID) {
  DayEvent event;
  event.id = id;
  event.title = title;
  event.startDate = Instant::fromDateTime(start);
  event.endDate = Instant::fromDateTime(start.addSecs(minutes * 60));
  event.calendarID = calendarID;
  return event;
}

// A week of the user's: quests of every realm, an invitation, an all-day
// event, two occurrences sharing a key, a forced quest, the side sources.
void fillAWeek(KingdomSnapshotSources& values, const QDateTime& now) {
  values.eventCalendars = {{"famille", "Famille", "#3366CC"}, {"travail", "Travail", std::nullopt}};
  values.hiddenCalendarIDs = {"travail"};
  addForged(values, eventAt("e1", "Sport en famille", now.addSecs(3600), 60, "famille"));
  addForged(values, eventAt("e2", "Sprint review LIN-42", now.addSecs(7200), 30, "travail"));
  addForged(values, eventAt("e3", "Rendu du dossier final", now.addSecs(5 * 3600), 60, "travail"));
  DayEvent invite = eventAt("e4", "Comité", now.addDays(1), 45, "travail");
  invite.needsResponse = true;
  invite.organizerLabel = QStringLiteral("Dora Vidal");
  addForged(values, invite);
  DayEvent birthday = eventAt("e5", "Anniversaire de Léa", now, 24 * 60, "famille");
  birthday.allDay = true;
  addForged(values, birthday);
  values.quests.append(values.quests.first());  // the same occurrence, listed twice
  values.overrides.set(QStringLiteral("tickets"), TerritoryOverride::Scope::quest(values.quests.at(2).id));
  SideQuest reminder;
  reminder.id = QStringLiteral("r1");
  reminder.title = QStringLiteral("Vaccin");
  reminder.due = now.addDays(-1);
  values.reminders = {reminder};
  VaultSideQuest task;
  task.id = QStringLiteral("v1");
  task.title = QStringLiteral("Vaisselle");
  values.vaultTasks = {task};
  TodoistTask todo;
  todo.id = QStringLiteral("t1");
  todo.title = QStringLiteral("Courses");
  values.todoistTasks = {todo};
  LinearIssue issue;
  issue.id = QStringLiteral("i1");
  issue.identifier = QStringLiteral("ENG-1");
  issue.title = QStringLiteral("Réparer la file");
  issue.stateType = QStringLiteral("started");
  issue.dueDate = now.addDays(-2);
  values.linearIssues = {issue};
}

}  // namespace

// The snapshot built on the pool is the one built at once from the same values.
TEST(KingdomCoordinatorPublication, PublishesTheSnapshotBuiltAtOnceFromTheSameSources) {
  const struct {
    const char* name;
    std::function<void(KingdomSnapshotSources&, const QDateTime&)> fill;
  } cases[] = {
      {"nothing loaded", [](KingdomSnapshotSources&, const QDateTime&) {}},
      {"a week of the user's", fillAWeek},
      {"the demo day",
       [](KingdomSnapshotSources& values, const QDateTime& now) {
         fillAWeek(values, now);
         values.demoLine = QStringLiteral("Agenda vide — aperçu (6 quêtes démo)");
       }},
  };
  for (const auto& c : cases) {
    CoordinatorBed kingdom;
    c.fill(kingdom.sources.values, kingdom.bed.clock.now());
    kingdom.bind();
    ASSERT_TRUE(kingdom.coordinator->snapshot()) << c.name;
    const KingdomRealmSnapshot built = KingdomRealmSnapshot::build(kingdom.sources.collect(
        kingdom.overrides.overrides(), kingdom.seen.seen(), kingdom.identity.identity(),
        kingdom.bed.clock.now(), kingdom.bed.clock.timeZone()));
    SCOPED_TRACE(c.name);
    expectSameSnapshot(*kingdom.coordinator->snapshot(), built);
    if (QByteArrayView(c.name) == "a week of the user's") {
      EXPECT_EQ(built.quests.size(), 6);
    }
  }
}

// A rebuild asked for while another is still to be published takes its
// place, whether the older one is still being built or already built: only
// the newer publishes, once, and its steps run once, ingesting what either
// asked to.
TEST(KingdomCoordinatorPublication, ARebuildAskedForMidwayPublishesOnlyTheNewer) {
  const struct {
    const char* name;
    bool olderBuilt;
  } cases[] = {{"while the older is being built", false}, {"once the older is built", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSteps steps;
    CoordinatorBed kingdom([&](KingdomServices& services) { steps.plugInto(services); });
    kingdom.bind(&steps.live);
    const quint64 revision = kingdom.coordinator->snapshot()->revision;
    steps.log.clear();
    kingdom.rebuilds = 0;

    const QDateTime now = kingdom.bed.clock.now();
    kingdom.sources.values.quests = {questOn(QStringLiteral("quest_older"), now.addSecs(3600), 30)};
    kingdom.coordinator->rebuildSnapshot(true);
    if (c.olderBuilt) WorkerPool::waitForDone();  // built; its publication waits for the event loop
    kingdom.sources.values.quests = {questOn(QStringLiteral("quest_newer"), now.addSecs(7200), 30)};
    kingdom.coordinator->rebuildSnapshot(false);
    kingdom.published();
    WorkerPool::waitForDone();
    QCoreApplication::processEvents();

    EXPECT_EQ(kingdom.rebuilds, 1);
    EXPECT_EQ(kingdom.coordinator->snapshot()->revision, revision + 1);
    ASSERT_EQ(kingdom.coordinator->snapshot()->quests.size(), 1);
    EXPECT_EQ(kingdom.coordinator->snapshot()->quests.first().id, QStringLiteral("quest_newer"));
    EXPECT_EQ(steps.log.count(QStringLiteral("campaigns")), 1);
    EXPECT_EQ(steps.log.count(QStringLiteral("weekly boss")), 1);
    EXPECT_EQ(steps.log.count(QStringLiteral("live")), 1) << "the older one's ingestion is kept";
    EXPECT_EQ(steps.log.count(QStringLiteral("inhabitants")), 1);
  }
}

// The window a full refresh waits for shows as soon as the quest store
// publishes it, without waiting for the rest of the refresh and without
// ingesting (the refresh's own rebuild does); a request for that same
// window made while it is built does not hold it back. Outside a full
// refresh a publication is a change like any other.
TEST(KingdomCoordinatorPublication, TheWindowAFullRefreshWaitsForShowsAtOnceWithoutIngesting) {
  RecordingSteps steps;
  CoordinatorBed kingdom([&](KingdomServices& services) { steps.plugInto(services); });
  kingdom.bind(&steps.live);
  steps.log.clear();
  kingdom.rebuilds = 0;
  const QDateTime now = kingdom.bed.clock.now();
  kingdom.sources.held.hold = true;
  QCoro::Task<> refresh = kingdom.coordinator->refreshAll(now, false, false, false);

  kingdom.sources.values.quests = {questOn(QStringLiteral("quest_revue"), now.addSecs(3600), 30)};
  kingdom.sources.windowPublished();
  // The reminders answer before that window is built.
  kingdom.sources.values.reminders = {SideQuest{}};
  kingdom.coordinator->rebuildSnapshot(true);
  kingdom.published();
  EXPECT_EQ(kingdom.rebuilds, 2) << "the window shown, then the newer request";
  EXPECT_TRUE(kingdom.coordinator->isRefreshing());
  ASSERT_EQ(kingdom.coordinator->snapshot()->quests.size(), 1);
  EXPECT_EQ(steps.log.count(QStringLiteral("live")), 1) << "only the request that ingests";

  kingdom.sources.held.hold = false;
  kingdom.releaseAll();
  EXPECT_TRUE(refresh.isReady());
  EXPECT_FALSE(kingdom.coordinator->isRefreshing());
  const int afterRefresh = kingdom.rebuilds;

  kingdom.sources.values.quests = {questOn(QStringLiteral("quest_bilan"), now.addSecs(7200), 30)};
  kingdom.sources.windowPublished();
  kingdom.published();
  EXPECT_EQ(kingdom.rebuilds, afterRefresh) << "outside a full refresh it waits for the debounce";
}

// The folder's files touched without a change: the quest store reads its
// window again and finds it as shown, and the kingdom is not built again.
// A change of one title is built.
TEST(KingdomCoordinatorPublication, AFolderReadAgainAsItWasRebuildsNothing) {
  KingdomAppTestBed k;
  k.calendars.setAccess(CalendarAccess::granted);
  k.calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
  StoreEvent meeting =
      k.invitation(QStringLiteral("revue"), QStringLiteral("Dora Vidal"), QStringLiteral("dora@ailleurs.fr"));
  k.calendars.setEvents({meeting});
  k.startApp();
  KingdomStoreAccess access({k.app->questStore(), k.app->reminders(), k.app->vault(), k.app->linearAuth(),
                             k.app->connected().todoist(), k.app->pipeline(), k.app->guild()});
  KingdomServices services{*k.overrides, k.app->identity(), k.seen.get()};
  KingdomCoordinator coordinator(services, k.clock, k.scheduler);
  coordinator.bind(access, &k.app->character(), nullptr, {&k.app->questStore()});
  QCoro::waitFor(k.app->questStore().loadWindow(k.clock.now(), 120));
  const auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      k.scheduler.advance(std::chrono::milliseconds(400));  // the store's pause, then the kingdom's
      QCoro::waitFor(
          [](QFuture<void> tail) -> QCoro::Task<> { co_await tail; }(k.app->questStore().whenIdle()));
      waitForPublication(coordinator);
    }
  };
  settle();
  ASSERT_EQ(coordinator.snapshot()->quests.size(), 1);
  const quint64 built = coordinator.snapshot()->revision;

  k.calendars.emitOutsideChange();
  settle();
  EXPECT_EQ(coordinator.snapshot()->revision, built) << "read again as it was";

  meeting.title = QStringLiteral("Revue de sprint");
  k.calendars.setEvents({meeting});
  k.calendars.emitOutsideChange();
  settle();
  EXPECT_EQ(coordinator.snapshot()->revision, built + 1);
  EXPECT_EQ(coordinator.snapshot()->quests.first().rawTitle, QStringLiteral("Revue de sprint"));
}

// Rebuilds asked for again and again, each before the one under way is
// built: the home does not wait for the stream to stop to see a newer
// picture, and once it stops, the newest is the one shown.
TEST(KingdomCoordinatorPublication, RebuildsAskedForFasterThanTheyAreBuiltStillPublish) {
  CoordinatorBed kingdom;
  const QDateTime now = kingdom.bed.clock.now();
  // A window large enough for a build to outlast the gap between two requests.
  for (int i = 0; i < 60'000; ++i)
    kingdom.sources.values.quests.append(questOn(QStringLiteral("q%1").arg(i), now.addSecs(i * 300), 30));
  kingdom.bind();
  const quint64 first = kingdom.coordinator->snapshot()->revision;
  int asked = 0;
  const auto ask = [&] {
    SideQuest marker;
    marker.id = QStringLiteral("marker");
    marker.title = QString::number(++asked);
    kingdom.sources.values.reminders = {marker};
    kingdom.coordinator->rebuildSnapshot(false);
  };
  QElapsedTimer stream;
  stream.start();
  // Until a newer picture shows, ten seconds at the most.
  while (kingdom.coordinator->snapshot()->revision == first && stream.elapsed() < 10'000) {
    ask();
    QThread::msleep(5);
    QCoreApplication::processEvents();
  }
  ASSERT_GT(kingdom.coordinator->snapshot()->revision, first)
      << "nothing shown while the requests kept coming";
  EXPECT_TRUE(kingdom.coordinator->isRebuilding()) << "an older one shown, the newest still to come";
  ask();
  kingdom.published();
  ASSERT_EQ(kingdom.coordinator->snapshot()->reminders.size(), 1);
  EXPECT_EQ(kingdom.coordinator->snapshot()->reminders.first().title, QString::number(asked));
  EXPECT_FALSE(kingdom.coordinator->isRebuilding());
}

// The live feed of a rebuild that ingests looks only at the meetings near,
// picked on the pool when the rebuild was asked for: what it announces is
// what a look at every quest announces when the snapshot is published,
// whether the clock moved on meanwhile or not.
TEST(KingdomCoordinatorPublication, TheMeetingsPickedOnThePoolAnnounceWhatEveryQuestWould) {
  const struct {
    const char* name;
    qint64 startsInSeconds;  // from the request
    qint64 minutes;
    bool allDay;
    QStringList attendees;
    qint64 publishedAfterSeconds;  // the clock's move between request and publication
    bool walks;
  } cases[] = {
      {"under way", -600, 60, false, {"ana@x.fr"}, 0, true},
      {"starting within the minute", 45, 30, false, {"ana@x.fr", "bob@x.fr"}, 0, true},
      {"starting in two minutes", 120, 30, false, {"ana@x.fr"}, 0, false},
      {"starting in two minutes, published a minute and a half later",
       120,
       30,
       false,
       {"ana@x.fr"},
       90,
       true},
      {"ended", -7200, 60, false, {"ana@x.fr"}, 0, false},
      {"all day", -600, 24 * 60, true, {"ana@x.fr"}, 0, false},
      {"without attendees", -600, 60, false, {}, 0, false},
      {"starting in three hours, published three hours later",
       3 * 3600,
       60,
       false,
       {"ana@x.fr"},
       3 * 3600,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoordinatorBed kingdom;
    KingdomLiveStore live(kingdom.bed.clock, kingdom.bed.scheduler, kingdom.identity);
    const QDateTime asked = kingdom.bed.clock.now();
    // Quests all day long, the meeting among them.
    for (int i = -24; i < 24; ++i) {
      const QString id = QStringLiteral("plain%1").arg(i);
      addForged(kingdom.sources.values,
                eventAt(id, id, asked.addSecs(i * 3600 + 7), 30, QStringLiteral("famille")));
    }
    DayEvent meeting = eventAt(QStringLiteral("m"), QStringLiteral("Conseil"),
                               asked.addSecs(c.startsInSeconds), c.minutes, QStringLiteral("travail"));
    meeting.allDay = c.allDay;
    meeting.attendeeEmails = c.attendees;
    addForged(kingdom.sources.values, meeting);
    kingdom.bind(&live);
    kingdom.coordinator->rebuildSnapshot(true);
    WorkerPool::waitForDone();  // built; the publication waits for the event loop
    kingdom.bed.clock.setNow(asked.addSecs(c.publishedAfterSeconds));
    kingdom.published();

    KingdomLiveStore everyQuest(kingdom.bed.clock, kingdom.bed.scheduler, kingdom.identity);
    everyQuest.ingest(*kingdom.coordinator->snapshot());
    QStringList walks, expected;
    for (const KingdomMapSignal& walk : live.mapSignals()) walks << walk.actorKey + " " + walk.message;
    for (const KingdomMapSignal& walk : everyQuest.mapSignals())
      expected << walk.actorKey + " " + walk.message;
    EXPECT_EQ(walks, expected);
    EXPECT_EQ(!walks.isEmpty(), c.walks);
  }
}
