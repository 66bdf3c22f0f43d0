#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "kingdom/core/kingdom_rebuild_inputs.h"
#include "kingdom/core/testing/kingdom_coordinator_bed.h"
#include "kingdom/live/kingdom_live_store.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_journey_store.h"
#include "kingdom/stores/testing/campaign_records.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store_step.h"

namespace {

const QTimeZone kParis("Europe/Paris");
const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 0), kParis);

const QStringList kSteps{"world quests draw", "world quests judge", "published", "reprise 2025-03-04",
                         "campaigns",         "weekly boss",        "cosmetics", "journey"};
const QStringList kIngestion{"live", "inhabitants"};

}  // namespace

TEST(KingdomRebuildInputs, TheDaysLoadCountsTodaysQuestsUpTo240Minutes) {
  KingdomRealmSnapshot snap;
  snap.quests = {questOn("long", kNow, 300), questOn("negative", kNow.addSecs(3600), -5),
                 questOn("yesterday", kNow.addDays(-1), 60), questOn("tomorrow", kNow.addDays(1), 60),
                 questOn("short", kNow.addSecs(7200), 30)};
  snap.lateDeadlineCount = 2;
  snap.worldQuestPresent.overdueDeadlineCount = 20;  // the realm's whole day, not what is late
  snap.worldQuestPresent.overdueReminderCount = -3;
  EXPECT_EQ(KingdomRebuildInputs::capacityLoad(snap, kNow, kParis), Capacity::Load(3, 270, 2, 0, 0));
}

// "Deadlines en retard" counts what is late: of a day whose deadlines realm
// holds twenty things due within 24 hours, the user's task due two hours ago
// and their ticket due yesterday; the day's meetings weigh as events and the
// reminders on their own row. So an ordinary day is no overloaded kingdom.
TEST(KingdomRebuildInputs, TheDaysLateDeadlinesAreThoseAlreadyPastDue) {
  KingdomSnapshotSources sources;
  sources.now = kNow;
  sources.zone = kParis;
  sources.identity = {QStringLiteral("Léa Martin"), {}, std::nullopt, std::nullopt};
  for (int i = 0; i < 16; ++i) {
    TodoistTask task;
    task.id = QStringLiteral("t%1").arg(i);
    task.title = QStringLiteral("Tâche %1").arg(i);
    task.due = kNow.addSecs(3600 * (i + 1));
    sources.todoistTasks.append(task);
  }
  TodoistTask late;
  late.id = QStringLiteral("late");
  late.title = QStringLiteral("Rendre le devis");
  late.due = kNow.addSecs(-2 * 3600);
  sources.todoistTasks.append(late);
  LinearIssue ticket;
  ticket.id = QStringLiteral("ENG-4");
  ticket.title = QStringLiteral("Relire la maquette");
  ticket.stateType = QStringLiteral("started");
  ticket.assigneeName = QStringLiteral("Léa Martin");
  ticket.dueDate = QDateTime(kNow.date().addDays(-1), QTime(0, 0), kParis);
  LinearIssue tomorrow = ticket;
  tomorrow.id = QStringLiteral("ENG-5");
  tomorrow.dueDate = QDateTime(kNow.date().addDays(1), QTime(0, 0), kParis);
  sources.linearIssues = {ticket, tomorrow};
  SideQuest reminder;
  reminder.id = QStringLiteral("r");
  reminder.title = QStringLiteral("Appeler");
  reminder.due = kNow.addSecs(-3600);
  reminder.dueHasTime = true;
  SideQuest yesterday = reminder;
  yesterday.id = QStringLiteral("r2");
  yesterday.due = kNow.addDays(-1);
  sources.reminders = {reminder, yesterday};

  const KingdomRealmSnapshot snap = KingdomRealmSnapshot::build(sources);
  ASSERT_EQ(snap.spot(KingdomRealmID::deadlines).count, 21);  // everything the realm lists
  // The day's objective waits on what is past due, the reminders with it.
  EXPECT_EQ(snap.worldQuestPresent.overdueDeadlineCount, 4);
  EXPECT_EQ(snap.worldQuestCandidates.overdueDeadlineCount, 4);
  const Capacity::Load load = KingdomRebuildInputs::capacityLoad(snap, kNow, kParis);
  EXPECT_EQ(load.overdueDeadlines, 2);
  EXPECT_EQ(load.overdueReminders, 1);
  const Capacity::Assessment day = Capacity::assess(load);
  EXPECT_EQ(day.score, 5);
  EXPECT_EQ(day.level, Capacity::Level::steady);

  // The task's due time making it late is a time at which the load changes.
  EXPECT_EQ(KingdomRebuildInputs::nextChangeByTime(snap, kNow.addSecs(-3 * 3600), kParis),
            kNow.addSecs(-2 * 3600));
  // So is the reminder's, making it past due.
  EXPECT_EQ(KingdomRebuildInputs::nextChangeByTime(snap, kNow.addSecs(-5400), kParis), kNow.addSecs(-3600));
}

// The day runs from midnight to midnight in the zone, 23 or 25 hours long on
// a change of time; a start is read to the millisecond.
TEST(KingdomRebuildInputs, TheDaysLoadTakesTheDayOfTheZone) {
  const struct {
    const char* label;
    QDate day;
    QDateTime start;
    qint64 expected;
  } cases[] = {
      {"midnight", QDate(2025, 3, 12), QDateTime(QDate(2025, 3, 12), QTime(0, 0), kParis), 1},
      {"last second", QDate(2025, 3, 12), QDateTime(QDate(2025, 3, 12), QTime(23, 59, 59, 999), kParis), 1},
      {"next midnight", QDate(2025, 3, 12), QDateTime(QDate(2025, 3, 13), QTime(0, 0), kParis), 0},
      {"the eve", QDate(2025, 3, 12), QDateTime(QDate(2025, 3, 11), QTime(23, 59, 59), kParis), 0},
      {"25-hour day, last hour", QDate(2025, 10, 26), QDateTime(QDate(2025, 10, 26), QTime(23, 30), kParis), 1},
      {"23-hour day, last hour", QDate(2025, 3, 30), QDateTime(QDate(2025, 3, 30), QTime(23, 30), kParis), 1},
      {"23-hour day, next midnight", QDate(2025, 3, 30), QDateTime(QDate(2025, 3, 31), QTime(0, 0), kParis), 0},
  };
  for (const auto& c : cases) {
    KingdomRealmSnapshot snap;
    snap.quests = {questOn("q", c.start, 30)};
    const QDateTime now(c.day, QTime(10, 0), kParis);
    EXPECT_EQ(KingdomRebuildInputs::capacityLoad(snap, now, kParis).eventCount, c.expected) << c.label;
  }
  // Just under a millisecond before midnight is read as midnight, the next day.
  KingdomRealmSnapshot snap;
  Quest late = questOn("late", QDateTime(QDate(2025, 3, 13), QTime(0, 0), kParis), 30);
  late.startDate = late.startDate.addingSeconds(-0.0004);
  snap.quests = {late};
  EXPECT_EQ(KingdomRebuildInputs::capacityLoad(snap, kNow, kParis).eventCount, 0);
}

// Each dated list counts from a day before its date (the deadlines' window)
// and from its date (past due); boundaries already past do not.
TEST(KingdomRebuildInputs, TheSnapshotHoldsUntilTheFirstDateThatTimeAloneChanges) {
  const qint64 hour = 3600;
  const QDateTime midnight(QDate(2025, 3, 13), QTime(0, 0), kParis);
  const auto next = [](const KingdomRealmSnapshot& snap) {
    return KingdomRebuildInputs::nextChangeByTime(snap, kNow, kParis);
  };
  KingdomRealmSnapshot snap;
  snap.quests = {questOn("past", kNow.addSecs(-3 * hour), 60)};
  SideQuest soon;
  soon.due = kNow.addSecs(2 * hour);  // already within a day
  snap.reminders = {soon};
  EXPECT_EQ(next(snap), kNow.addSecs(2 * hour));  // when it falls past due
  snap.reminders.clear();
  EXPECT_EQ(next(snap), midnight);

  TodoistTask todoist;
  todoist.due = kNow.addSecs(25 * hour);
  snap.todoistTasks = {todoist};
  EXPECT_EQ(next(snap), kNow.addSecs(hour));
  LinearIssue issue;
  issue.dueDate = kNow.addSecs(24 * hour + 600);
  snap.linearIssues = {issue};
  EXPECT_EQ(next(snap), kNow.addSecs(600));
  IntegrationPipelineItem item;
  item.startsAt = kNow.addSecs(24 * hour + 60);
  snap.productiveTaskItems = {item};
  EXPECT_EQ(next(snap), kNow.addSecs(60));
  VaultSideQuest task;
  task.due = kNow.addSecs(24 * hour + 1);
  snap.taskQuests = {task};
  EXPECT_EQ(next(snap), kNow.addSecs(1));
  snap.quests.append(questOn("now", kNow, 30));  // starts now: settles a millisecond later
  EXPECT_EQ(next(snap), kNow.addMSecs(1));
}

TEST(KingdomRebuildInputs, OverdueRisksAreOpenItemsDueBeforeToday) {
  const QDateTime yesterday(QDate(2025, 3, 11), QTime(23, 59), kParis);
  const QDateTime earlyToday(QDate(2025, 3, 12), QTime(0, 1), kParis);
  KingdomRealmSnapshot snap;
  const auto reminder = [](const char* id, std::optional<QDateTime> due) {
    SideQuest r;
    r.id = id;
    r.title = QStringLiteral("R ") + id;
    r.due = due;
    return r;
  };
  snap.reminders = {reminder("late", yesterday), reminder("today", earlyToday),
                    reminder("undated", std::nullopt)};
  const auto issue = [](const char* id, std::optional<QString> state, std::optional<QDateTime> due) {
    LinearIssue i;
    i.id = id;
    i.title = QStringLiteral("I ") + id;
    i.stateType = state;
    i.dueDate = due;
    return i;
  };
  snap.linearIssues = {issue("canceled", "CANCELED", yesterday), issue("cancelled", "Cancelled", yesterday),
                       issue("done", "completed", yesterday),    issue("stateless", std::nullopt, yesterday),
                       issue("started", "started", yesterday),   issue("due today", "started", earlyToday)};
  const QList<KingdomWeeklyBossRisk> expected{
      {"reminder:late", "R late"}, {"ticket:stateless", "I stateless"}, {"ticket:started", "I started"}};
  EXPECT_EQ(KingdomRebuildInputs::overdueRisks(snap, kNow, kParis), expected);

  snap.quests = {questOn("q1", kNow, 90)};
  const QList<KingdomCampaignCalendarEvent> events{{"q1", std::nullopt, kNow, kNow.addSecs(90 * 60)}};
  EXPECT_EQ(KingdomRebuildInputs::campaignCalendarEvents(snap), events);
  // A built snapshot's calendars by position answer without the day events.
  snap.calendarIDsByQuestPosition = {QStringLiteral("cal-x")};
  const QList<KingdomCampaignCalendarEvent> placed{{"q1", "cal-x", kNow, kNow.addSecs(90 * 60)}};
  EXPECT_EQ(KingdomRebuildInputs::campaignCalendarEvents(snap), placed);
}

TEST(KingdomCoordinatorRebuild, HandsTheSnapshotToEachStepInOrder) {
  RecordingSteps steps;
  CoordinatorBed kingdom([&](KingdomServices& services) { steps.plugInto(services); });
  QObject::connect(kingdom.coordinator.get(), &KingdomCoordinator::snapshotChanged, [&] {
    // Published with the board of that same rebuild.
    EXPECT_EQ(kingdom.coordinator->snapshot()->worldQuestsBoard, steps.held);
    steps.log << QStringLiteral("published");
  });
  kingdom.bind(&steps.live);
  // The five reward steps; the world boss and the vigil are not in this bed.
  EXPECT_EQ(steps.log, QStringList(5, "reward store") + QStringList{"capacity"} + kSteps);
  EXPECT_EQ(steps.drawnWithAtMost, 3);  // a steady day

  steps.log.clear();
  kingdom.rebuild(true);  // the same day: the assessment is kept, not stored again
  EXPECT_EQ(steps.log, kSteps + kIngestion);

  steps.held->objectives.append(WorldQuests::Objective{});
  steps.held->objectives.last().completed = true;
  steps.log.clear();
  kingdom.rebuild(false);
  EXPECT_EQ(steps.log.mid(3, 2), (QStringList{"reprise 2025-03-04", "activity 2025-03-04"}));
  EXPECT_EQ(steps.refreshedWeek, "2025-W10");
}

TEST(KingdomCoordinatorRebuild, IngestsOnlyWhenAskedAndALiveFeedIsBound) {
  RecordingSteps steps;
  CoordinatorBed kingdom([&](KingdomServices& services) { steps.plugInto(services); });
  kingdom.bind();  // no live feed
  steps.log.clear();
  kingdom.rebuild(true);
  EXPECT_FALSE(steps.log.contains("inhabitants"));
  EXPECT_TRUE(steps.log.contains("journey"));

  RecordingSteps feed;
  CoordinatorBed withLive;
  withLive.bind(&feed.live);
  withLive.rebuild(false);
  EXPECT_TRUE(feed.log.isEmpty());
  withLive.coordinator->integrationPipelineDidRefresh();  // the quest store never loaded: still ingests
  withLive.published();
  EXPECT_EQ(feed.log, kIngestion.mid(0, 1));
}

TEST(KingdomCoordinatorRebuild, TheLiveStoreComparesOnlyTheSnapshotsThatIngest) {
  CoordinatorBed kingdom;
  KingdomLiveStore live(kingdom.bed.clock, kingdom.bed.scheduler, kingdom.identity);
  TodoistTask task;
  task.id = QStringLiteral("t1");
  task.title = QStringLiteral("Courses");
  LinearIssue issue;
  issue.id = QStringLiteral("i1");
  issue.identifier = QStringLiteral("ENG-1");
  issue.stateID = QStringLiteral("todo");
  kingdom.sources.values.todoistTasks = {task};
  kingdom.sources.values.linearIssues = {issue};
  kingdom.bind(&live);
  kingdom.sources.values.todoistTasks.clear();
  kingdom.rebuild(false);
  kingdom.rebuild(true);  // the first read that reaches the store only primes it
  EXPECT_TRUE(live.events().isEmpty());

  kingdom.sources.values.todoistTasks = {task};
  kingdom.rebuild(true);

  // Three detectors find news in one read: the overlay hears of it once.
  QSignalSpy events(&live, &KingdomLiveStore::eventsChanged);
  QSignalSpy signals_(&live, &KingdomLiveStore::mapSignalsChanged);
  VaultActivityEvent ticked;
  ticked.id = QStringLiteral("a1");
  ticked.title = QStringLiteral("Vaisselle");
  ticked.message = QStringLiteral("Vaisselle faite");
  ticked.createdAt = kingdom.bed.clock.now();
  kingdom.sources.values.vaultActivityEvents = {ticked};
  kingdom.sources.values.todoistTasks.clear();
  kingdom.sources.values.linearIssues.first().stateID = QStringLiteral("doing");
  kingdom.sources.values.linearIssues.first().stateName = QStringLiteral("En cours");
  kingdom.rebuild(true);
  ASSERT_EQ(live.events().size(), 3);
  EXPECT_EQ(live.events()[0].title, "ENG-1");
  EXPECT_EQ(live.events()[1].detail, "Courses");
  EXPECT_EQ(live.events()[2].detail, "Vaisselle");
  EXPECT_EQ(live.mapSignals().size(), 2);
  EXPECT_EQ(events.count(), 1);
  EXPECT_EQ(signals_.count(), 1);
}

TEST(KingdomCoordinatorRebuild, AnOverloadedDayDrawsOneWorldQuest) {
  RecordingSteps steps;
  CoordinatorBed kingdom([&](KingdomServices& services) { steps.plugInto(services); });
  for (int i = 0; i < 12; ++i)
    kingdom.sources.values.quests.append(questOn(QString::number(i), kingdom.bed.clock.now(), 0));
  kingdom.bind();
  EXPECT_EQ(steps.kept->level, Capacity::Level::overloaded);
  EXPECT_EQ(steps.drawnWithAtMost, 1);
}

TEST(KingdomCoordinatorRebuild, ReadsTheUsersIdentityAndSeenOffersAtEachRebuild) {
  CoordinatorBed kingdom;
  LinearIssue issue;
  issue.id = "i1";
  issue.assigneeID = "m1";
  issue.stateType = "backlog";
  kingdom.sources.values.linearIssues = {issue};
  kingdom.bind();
  EXPECT_TRUE(kingdom.coordinator->snapshot()->questOffers.isEmpty());

  kingdom.identity.setLinearMemberID(QStringLiteral("m1"));
  kingdom.advance(150);
  ASSERT_EQ(kingdom.coordinator->snapshot()->questOffers.size(), 1);
  EXPECT_TRUE(kingdom.coordinator->snapshot()->questOffers.first().isNew);

  kingdom.seen.markSeen({"linear:i1"});
  kingdom.advance(150);
  EXPECT_FALSE(kingdom.coordinator->snapshot()->questOffers.first().isNew);
  EXPECT_EQ(kingdom.rebuilds, 3);
}

TEST(KingdomCoordinatorRebuild, CampaignsAdvanceAndTheJourneyFollowsAtEachRebuild) {
  std::unique_ptr<KingdomCampaignChronicleStore> chronicle;
  std::unique_ptr<KingdomCampaignStore> campaigns;
  std::unique_ptr<KingdomJourneyStore> journey;
  CoordinatorBed kingdom([&](KingdomServices& services) {
    chronicle = std::make_unique<KingdomCampaignChronicleStore>(kingdom.bed.folders, kingdom.bed.clock);
    campaigns = std::make_unique<KingdomCampaignStore>(kingdom.bed.folders, kingdom.bed.clock, *chronicle);
    journey = std::make_unique<KingdomJourneyStore>(kingdom.bed.folders, kingdom.bed.clock, campaigns.get());
    services.campaigns = campaigns.get();
    services.journey = journey.get();
  });
  const Campaigns::Anchor list = Campaigns::Anchor::vaultList("Courses.md");
  ASSERT_TRUE(campaigns->createCampaign(
      campaign_records::campaign("c1",
                                 {campaign_records::chapter("a", list, {}, 1), campaign_records::manual("m")},
                                 WorldQuests::Realm::family),
      kingdom.bed.clock.now()));
  VaultSideQuest task;
  task.id = "t1";
  task.title = "Pain";
  task.sourceRel = "Courses.md";
  kingdom.sources.values.vaultTasks = {task};

  kingdom.bind();
  EXPECT_EQ(campaigns->activeVaultBaselineIDs(), QStringList{"t1"});
  ASSERT_TRUE(journey->main());
  EXPECT_EQ(journey->main()->id, "vault:t1");
  EXPECT_EQ(journey->main()->kind, Journey::CandidateKind::campaignStep);
  EXPECT_EQ(journey->state().dayKey, "2025-03-04");

  // Nothing changed: neither store writes.
  QFile::remove(campaigns->savePath());
  QFile::remove(journey->savePath());
  kingdom.rebuild(false);
  EXPECT_FALSE(QFile::exists(campaigns->savePath()));
  EXPECT_FALSE(QFile::exists(journey->savePath()));

  // The task is ticked: the chapter completes; the manual one waits for the user.
  kingdom.sources.values.vaultTasks.clear();
  kingdom.rebuild(false);
  EXPECT_TRUE(campaigns->campaigns().first().chapters.first().completed);
  EXPECT_TRUE(campaigns->activeVaultBaselineIDs().isEmpty());
  EXPECT_FALSE(journey->main());
}

// Weeks are counted in the zone of the first rebuild: a trip across zones
// around Monday 00:00 neither takes the week back nor makes a second boss.
TEST(KingdomCoordinatorRebuild, TheFirstRebuildPinsTheZoneOfTheWeeklyBossWeeks) {
  std::unique_ptr<KingdomWeeklyBossStore> bosses;
  std::unique_ptr<KingdomWeeklyBossStoreStep> step;
  CoordinatorBed kingdom([&](KingdomServices& services) {
    bosses = std::make_unique<KingdomWeeklyBossStore>(kingdom.bed.folders, kingdom.bed.clock);
    step = std::make_unique<KingdomWeeklyBossStoreStep>(*bosses, nullptr);
    services.weeklyBoss = step.get();
  });
  // Sunday 23:30 in Paris, nothing overdue: no boss yet, the zone is kept.
  kingdom.bed.clock.setNow(QDateTime(QDate(2025, 3, 9), QTime(23, 30), kParis));
  kingdom.bind();
  EXPECT_FALSE(bosses->boss());
  EXPECT_EQ(KingdomWeeklyBossStore(kingdom.bed.folders, kingdom.bed.clock).timeZoneID(),
            QStringLiteral("Europe/Paris"));

  // Monday 00:30 in Paris, a reminder overdue since Saturday: the new week's boss.
  SideQuest late;
  late.id = QStringLiteral("r1");
  late.title = QStringLiteral("Payer la cantine");
  late.due = QDateTime(QDate(2025, 3, 8), QTime(9, 0), kParis);
  kingdom.sources.values.reminders = {late};
  kingdom.bed.clock.setNow(QDateTime(QDate(2025, 3, 10), QTime(0, 30), kParis));
  kingdom.rebuild(false);
  ASSERT_TRUE(bosses->boss());
  EXPECT_EQ(bosses->boss()->id, QStringLiteral("2025-W11"));
  const WeeklyBoss::Boss defined = *bosses->boss();
  ASSERT_TRUE(defined.createdAt);
  const QByteArray file = kingdom.bed.readFile(KingdomWeeklyBossStore::kFileName);

  // The system moves to New York, where it is still Sunday evening.
  kingdom.bed.clock.setTimeZone(QTimeZone("America/New_York"));
  kingdom.rebuild(true);
  ASSERT_TRUE(bosses->boss());
  EXPECT_EQ(bosses->boss()->id.toStdString(), "2025-W11");
  EXPECT_EQ(bosses->boss(), defined);
  EXPECT_TRUE(bosses->chronicle().isEmpty());
  EXPECT_EQ(kingdom.bed.readFile(KingdomWeeklyBossStore::kFileName), file);
}
