/*
 * Drives KingdomActions against fake ports and compares two logs: the calls its stores, navigation
 * and coordinator received, and what the live feed was told. The fakes answer without suspending,
 * so a started action has run to its end when the call returns, and the tests can check the logs
 * at once without an event loop. Most tests walk a table of cases, with the case's name or id
 * printed on a mismatch. One test swaps the recording feed for a real live store, and the last two
 * groups cover the anchor's calendar arithmetic and a feed that is absent.
 */
#include "kingdom/shell/kingdom_actions.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "kingdom/live/testing/kingdom_live_store_bed.h"

namespace {

// The live feed as a log of what it was told.
class RecordingLive final : public KingdomLiveRecords {
 public:
  QStringList log;
  void rememberLinearIssue(const LinearIssue& issue) override {
    log << QStringLiteral("remember %1 %2").arg(issue.id, issue.stateID.value_or(QString()));
  }
  void recordLinearDone(const LinearIssue& issue, const std::optional<QString>& name,
                        const std::optional<QString>& type) override {
    log << QStringLiteral("done %1 %2 %3").arg(issue.id, name.value_or(QString()), type.value_or(QString()));
  }
  void recordTodoistCompletion(const TodoistTask& task) override { log << QStringLiteral("todoist ") + task.id; }
  void recordPipelineCompletion(const IntegrationPipelineItem& item) override {
    log << QStringLiteral("pipeline ") + item.id;
  }
  // A missing profile is logged as "-", which keeps it apart from the "ana" that the bed's port
  // supplies.
  void recordFamilyCompletion(const VaultSideQuest& task, const std::optional<VaultProfile>& profile) override {
    log << QStringLiteral("family %1 %2").arg(task.id, profile ? profile->id : QStringLiteral("-"));
  }
  void recordReminderCompletion(const SideQuest& reminder) override { log << QStringLiteral("reminder ") + reminder.id; }
};

// The name is a copy of the id, so "done i1 gone canceled" in a log reads as ticket, state name,
// state type. Leaving out the position gives a state that sorts after the placed ones.
LinearWorkflowState state(const char* id, const char* type, std::optional<double> position = std::nullopt) {
  LinearWorkflowState s;
  s.id = QString::fromUtf8(id);
  s.name = s.id;
  s.type = QString::fromUtf8(type);
  s.position = position;
  return s;
}

// An empty `states` list is what makes acceptTicketOffer load the detail first.
LinearIssue issue(const char* id, const char* stateID, QList<LinearWorkflowState> states) {
  LinearIssue i;
  i.id = QString::fromUtf8(id);
  i.stateID = QString::fromUtf8(stateID);
  i.workflowStates = std::move(states);
  return i;
}

// Every store answers at once; what the actions asked of them lands in `calls`.
struct Bed {
  // Separate from the live feed's log, so a test sees the order within either list but not between
  // the two.
  QStringList calls;
  RecordingLive live;
  QList<TodoistTask> todoist;
  QList<IntegrationPipelineItem> pipeline;
  QList<LinearIssue> issues;
  // Left empty, loading changes nothing, which plays a detail that never comes.
  std::optional<LinearIssue> detailed;  // what loading the detail puts in place
  QList<Quest> quests;
  QList<SideQuest> reminders;
  QList<VaultSideQuest> vaultQuests;
  qint64 vaultCredits = 1;
  QString vaultProblem;
  bool linearSucceeds = true;
  // The 31st is a day that February lacks, so going back a month has to shorten the date.
  QDateTime anchor{QDate(2026, 3, 31), QTime(9, 30), QTimeZone("Europe/Paris")};
  // Declared last on purpose: members are initialised in order of declaration, and this one copies
  // `anchor`. Its ports capture `this`, so a Bed must stay where it was built; a copy's ports
  // would still write to the first one.
  KingdomActions actions{ports(), &live, anchor};

  KingdomActions::Ports ports() {
    KingdomActions::Ports p;
    p.todoistTasks = [this] { return todoist; };
    // The amount is arbitrary: the actions compare it with 1 and pass it on to nobody. The same
    // goes for the 2 of the reminders below.
    p.completeTodoist = [this](TodoistTask task) -> QCoro::Task<qint64> {
      calls << QStringLiteral("complete todoist ") + task.id;
      co_return 3;
    };
    p.pipelineItems = [this] { return pipeline; };
    p.completePipeline = [this](IntegrationPipelineItem item) -> QCoro::Task<bool> {
      calls << QStringLiteral("complete pipeline ") + item.id;
      co_return true;
    };
    p.creditSideQuest = [this](qint64 xp, qint64 gold) { calls << QStringLiteral("credit %1 %2").arg(xp).arg(gold); };
    p.completeVault = [this](VaultSideQuest task) -> QCoro::Task<qint64> {
      calls << QStringLiteral("complete vault ") + task.id;
      // The vault credits a task once.
      co_return std::exchange(vaultCredits, 0);
    };
    p.vaultWriteProblem = [this] { return vaultProblem; };
    p.activeVaultProfile = [] {
      VaultProfile profile;
      profile.id = QStringLiteral("ana");
      return std::optional<VaultProfile>(profile);
    };
    p.completeReminder = [this](SideQuest reminder) -> QCoro::Task<qint64> {
      calls << QStringLiteral("complete reminder ") + reminder.id;
      co_return 2;
    };
    p.linearIssues = [this] { return issues; };
    p.loadIssueDetail = [this](LinearIssue loaded) -> QCoro::Task<> {
      calls << QStringLiteral("load ") + loaded.id;
      // Replaces the list behind linearIssues, so the action finds the workflow states only if it
      // reads that list again after waiting.
      if (detailed) issues = {*detailed};
      co_return;
    };
    p.moveIssue = [this](LinearIssue moved, LinearWorkflowState to) -> QCoro::Task<std::optional<LinearIssue>> {
      calls << QStringLiteral("move %1 %2").arg(moved.id, to.id);
      if (!linearSucceeds) co_return std::nullopt;
      // Changes the parameter's copy and returns it; `issues` keeps the old state. A test can
      // therefore move the same ticket twice in one bed.
      moved.stateID = to.id;
      co_return moved;
    };
    p.assignIssue = [this](LinearIssue assigned,
                           std::optional<LinearTeamMember>) -> QCoro::Task<std::optional<LinearIssue>> {
      calls << QStringLiteral("assign ") + assigned.id;
      if (!linearSucceeds) co_return std::nullopt;
      co_return assigned;
    };
    p.linearStatusLine = [] { return QStringLiteral("Linear refused"); };
    p.showErrorToast = [this](const QString& text) { calls << QStringLiteral("toast ") + text; };
    p.markSeen = [this](const QStringList& ids) { calls << QStringLiteral("seen ") + ids.join(','); };
    p.openInCalendar = [this](const Quest& quest) { calls << QStringLiteral("open ") + quest.id; };
    p.quests = [this] { return quests; };
    p.reminders = [this] { return reminders; };
    p.vaultQuests = [this] { return vaultQuests; };
    p.openForge = [this](std::optional<QString> person, std::optional<QString> ticket) {
      calls << QStringLiteral("forge %1 %2").arg(person.value_or("-"), ticket.value_or("-"));
    };
    p.selectRealm = [this](KingdomRealmID realm) { calls << QStringLiteral("select ") + toString(realm); };
    // The three flags are printed as digits, so "000" at the end of an entry means that nothing
    // was requested or forced.
    p.refreshAll = [this](QDateTime around, bool reminders, bool calendar, bool auxiliary) -> QCoro::Task<> {
      calls << QStringLiteral("refreshAll %1 %2%3%4")
                   .arg(around.date().toString(Qt::ISODate))
                   .arg(int(reminders))
                   .arg(int(calendar))
                   .arg(int(auxiliary));
      co_return;
    };
    p.refreshAuxiliary = [this](bool reminders, bool external) -> QCoro::Task<> {
      calls << QStringLiteral("refreshAuxiliary %1%2").arg(int(reminders)).arg(int(external));
      co_return;
    };
    // A fixed clock, so goToday has one known answer.
    p.now = [] { return QDateTime(QDate(2026, 6, 1), QTime(8, 0), QTimeZone("Europe/Paris")); };
    p.zone = [] { return QTimeZone("Europe/Paris"); };
    return p;
  }
};

VaultSideQuest vaultTask(const char* id) {
  VaultSideQuest task;
  task.id = QString::fromUtf8(id);
  return task;
}

TEST(KingdomActions, CompletionsGoToTheirStoreRecordAndAskForTheirRefresh) {
  const struct {
    const char* what;
    const char* id;
    QStringList calls;
    QStringList live;
  } cases[] = {
      {"a gone Todoist task", "todoist:gone", {}, {}},
      {"a Todoist task",
       "todoist:t1",
       {"complete todoist t1", "refreshAuxiliary 00"},
       {"todoist t1"}},
      {"a pipeline item, credited by its game values",
       "pipeline:p1",
       {"complete pipeline p1", "credit 40 7", "refreshAuxiliary 00"},
       {"pipeline p1"}},
      {"a gone pipeline item completes as a vault task",
       "pipeline:gone",
       {"complete vault pipeline:gone"},
       {"family pipeline:gone ana"}},
      {"a vault task never refreshes", "v1", {"complete vault v1"}, {"family v1 ana"}},
  };
  for (const auto& c : cases) {
    // A new bed for each case, since both logs and the vault's single credit carry over within
    // one.
    Bed bed;
    TodoistTask todo;
    todo.id = QStringLiteral("t1");
    bed.todoist = {todo};
    IntegrationPipelineItem item;
    item.id = QStringLiteral("p1");
    item.rpg.xp = 40;
    item.rpg.gold = 7;
    bed.pipeline = {item};
    // The returned task is dropped. A QCoro task starts at once and is not cancelled when its
    // handle goes, so the completion still runs.
    bed.actions.completeVaultTask(vaultTask(c.id));
    EXPECT_EQ(bed.calls, c.calls) << c.what;
    EXPECT_EQ(bed.live.log, c.live) << c.what;
  }
}

// The second call does reach the store, which credits 0. With no write problem set there is no
// toast either, so the call log holds just the two attempts.
TEST(KingdomActions, ASecondVaultCompletionIsRefusedAndRecordsNothing) {
  Bed bed;
  bed.actions.completeVaultTask(vaultTask("v1"));
  bed.actions.completeVaultTask(vaultTask("v1"));
  EXPECT_EQ(bed.live.log, QStringList{"family v1 ana"});
  EXPECT_EQ(bed.calls, (QStringList{"complete vault v1", "complete vault v1"}));
}

TEST(KingdomActions, AVaultTickThatCouldNotBeWrittenSaysWhy) {
  Bed bed;
  bed.vaultCredits = 0;
  // A reason alone is not enough: it is asked for only when the credit is below 1, hence both
  // settings.
  bed.vaultProblem = QStringLiteral("Coffre illisible ou non modifiable : Bain");
  bed.actions.completeVaultTask(vaultTask("v1"));
  EXPECT_EQ(bed.calls, (QStringList{"complete vault v1", "toast Coffre illisible ou non modifiable : Bain"}));
  EXPECT_TRUE(bed.live.log.isEmpty());
}

// One bed serves all the steps. The lists hold r1, v1 and q1, so the ids ending in "gone" find
// nothing and must leave no call, not even a choice of realm. "calendar-42" and "streak" have no
// known prefix and fall back to the candidate's realm.
TEST(KingdomActions, AReminderAndAJourneyStepReachTheirStores) {
  Bed bed;
  SideQuest reminder;
  reminder.id = QStringLiteral("r1");
  bed.reminders = {reminder};
  bed.vaultQuests = {vaultTask("v1")};
  Quest quest;
  quest.id = QStringLiteral("q1");
  bed.quests = {quest};
  bed.actions.completeDeadlineReminder(reminder);
  EXPECT_EQ(bed.calls, (QStringList{"complete reminder r1", "refreshAuxiliary 00"}));
  EXPECT_EQ(bed.live.log, QStringList{"reminder r1"});

  const struct {
    const char* id;
    WorldQuests::Realm realm;
    QStringList calls;
  } steps[] = {
      {"invite:q1", WorldQuests::Realm::personal, {"open q1"}},
      {"invite:gone", WorldQuests::Realm::personal, {}},
      {"ticket:ENG", WorldQuests::Realm::tickets, {"forge - ENG"}},
      {"reminder:r1", WorldQuests::Realm::reminders, {"complete reminder r1", "refreshAuxiliary 00"}},
      {"reminder:gone", WorldQuests::Realm::reminders, {}},
      {"vault:v1", WorldQuests::Realm::family, {"complete vault v1"}},
      {"calendar-42", WorldQuests::Realm::family, {"select family"}},
      {"streak", WorldQuests::Realm::deadlines, {"select deadlines"}},
  };
  for (const auto& step : steps) {
    // Only the calls are cleared; the live log keeps growing and is not checked again after this
    // point.
    bed.calls.clear();
    Journey::Candidate candidate;
    candidate.id = QString::fromUtf8(step.id);
    candidate.realm = step.realm;
    bed.actions.handleJourneyAction(candidate);
    EXPECT_EQ(bed.calls, step.calls) << step.id;
  }
}

// "seen" must come first even when the rest finds nothing, as with "invite:gone". The kind, not
// the prefix, picks the branch: "xxxxxxxi1" loses seven characters and still moves ticket i1.
TEST(KingdomActions, AnOfferIsMarkedSeenBeforeAnythingElse) {
  Bed bed;
  Quest quest;
  quest.id = QStringLiteral("q1");
  bed.quests = {quest};
  bed.issues = {issue("i1", "todo", {state("todo", "unstarted", 0), state("doing", "started", 1)})};
  const struct {
    const char* id;
    QuestOffers::Kind kind;
    QStringList calls;
  } cases[] = {
      {"invite:q1", QuestOffers::Kind::invitation, {"seen invite:q1", "open q1"}},
      {"invite:gone", QuestOffers::Kind::invitation, {"seen invite:gone"}},
      {"linear:i1", QuestOffers::Kind::ticket, {"seen linear:i1", "move i1 doing", "refreshAuxiliary 01"}},
      // Seven characters go whatever they are.
      {"xxxxxxxi1", QuestOffers::Kind::ticket, {"seen xxxxxxxi1", "move i1 doing", "refreshAuxiliary 01"}},
  };
  for (const auto& c : cases) {
    bed.calls.clear();
    QuestOffers::Offer offer;
    offer.id = QString::fromUtf8(c.id);
    offer.kind = c.kind;
    bed.actions.acceptQuestOffer(offer);
    EXPECT_EQ(bed.calls, c.calls) << c.id;
  }
}

TEST(KingdomActions, ATicketMovesToItsTeamsFirstStartedState) {
  const struct {
    const char* what;
    LinearIssue issue;
    std::optional<LinearIssue> detailed;
    QStringList calls;
    QStringList live;
  } cases[] = {
      {"the smallest position wins",
       issue("i1", "todo", {state("late", "started", 3), state("early", "started", 1), state("todo", "unstarted", 0)}),
       {},
       {"move i1 early", "refreshAuxiliary 01"},
       {"remember i1 todo"}},
      {"a missing position loses",
       issue("i1", "todo", {state("none", "started"), state("placed", "started", 9e9)}),
       {},
       {"move i1 placed", "refreshAuxiliary 01"},
       {"remember i1 todo"}},
      {"ties keep the list's order",
       issue("i1", "todo", {state("first", "started", 2), state("second", "started", 2)}),
       {},
       {"move i1 first", "refreshAuxiliary 01"},
       {"remember i1 todo"}},
      {"no started state leaves everything untouched",
       issue("i1", "todo", {state("todo", "unstarted", 0), state("done", "completed", 2)}),
       {},
       {},
       {}},
      {"already started: remembered, not moved",
       issue("i1", "doing", {state("doing", "started", 1)}),
       {},
       {},
       {"remember i1 doing"}},
      {"unknown states load the detail first",
       issue("i1", "todo", {}),
       issue("i1", "todo", {state("doing", "started", 1)}),
       {"load i1", "move i1 doing", "refreshAuxiliary 01"},
       {"remember i1 todo"}},
      {"a detail that never comes stops", issue("i1", "todo", {}), {}, {"load i1"}, {}},
  };
  for (const auto& c : cases) {
    Bed bed;
    bed.issues = {c.issue};
    // Matters only where the issue starts without states; in the other cases the detail is not
    // loaded.
    bed.detailed = c.detailed;
    bed.actions.acceptTicketOffer(QStringLiteral("i1"));
    EXPECT_EQ(bed.calls, c.calls) << c.what;
    EXPECT_EQ(bed.live.log, c.live) << c.what;
  }
  Bed failing;
  failing.linearSucceeds = false;
  failing.issues = {issue("i1", "todo", {state("doing", "started", 1)})};
  failing.actions.acceptTicketOffer(QStringLiteral("i1"));
  EXPECT_EQ(failing.calls, QStringList{"move i1 doing"}) << "a failed move asks for no refresh";
  // The ticket is remembered before the move is tried, so the entry stays although the move
  // failed. No toast appears in the calls: this path ends silently, unlike moveLinearIssue.
  EXPECT_EQ(failing.live.log, QStringList{"remember i1 todo"});
}

// A move to the ticket's present state returns before the store is asked, so both of its logs stay
// empty. A refused move ends with the toast and neither records nor refreshes.
TEST(KingdomActions, TheDeadlinesRealmsLinearMovesAndAssignments) {
  const LinearIssue ticket = issue("i1", "doing", {});
  const struct {
    const char* what;
    LinearWorkflowState to;
    bool succeeds;
    QStringList calls;
    QStringList live;
  } cases[] = {
      {"to its own state", state("doing", "started"), true, {}, {}},
      {"to completed", state("done", "completed"), true, {"move i1 done", "refreshAuxiliary 01"}, {"done i1 done completed"}},
      {"to canceled", state("gone", "canceled"), true, {"move i1 gone", "refreshAuxiliary 01"}, {"done i1 gone canceled"}},
      {"refused", state("done", "completed"), false, {"move i1 done", "toast Linear refused"}, {}},
  };
  for (const auto& c : cases) {
    Bed bed;
    bed.linearSucceeds = c.succeeds;
    bed.actions.moveLinearIssue(ticket, c.to);
    EXPECT_EQ(bed.calls, c.calls) << c.what;
    EXPECT_EQ(bed.live.log, c.live) << c.what;
  }
  // The refresh is expected in both rounds, and after the toast when the assignment fails.
  for (const bool succeeds : {true, false}) {
    Bed bed;
    bed.linearSucceeds = succeeds;
    bed.actions.assignLinearIssue(ticket, std::nullopt);
    const QStringList expected = succeeds ? QStringList{"assign i1", "refreshAuxiliary 01"}
                                          : QStringList{"assign i1", "toast Linear refused", "refreshAuxiliary 01"};
    EXPECT_EQ(bed.calls, expected);
  }
  Bed forge;
  // Goes straight to the feed: the forge has already made the move, so there is no store call and
  // no refresh to expect.
  forge.actions.recordLinearDone(ticket, state("gone", "canceled"));
  EXPECT_EQ(forge.live.log, QStringList{"done i1 gone canceled"}) << "the forge records whatever state";
}

// Either the name or the type can be enough: "Livré" is announced though its type is "started",
// and "Resolved" though its type is empty, while "En revue" with "started" is not.
TEST(KingdomActions, AMoveToAnyDoneStateIsAnnouncedAtOnceByTheLiveFeed) {
  const struct {
    const char* name;
    const char* type;
    bool announced;
  } cases[] = {
      {"Done", "completed", true},   {"Annulé", "canceled", true}, {"Abandon", "cancelled", true},
      {"Livré", "started", true},     {"Resolved", "", true}, {"En revue", "started", false},
  };
  for (const auto& c : cases) {
    // Declared before the bed, so the store outlives the actions that hold a bare pointer to it.
    LiveStoreBed live;
    live.store.ingestLinearIssues({}, {});
    Bed bed;
    bed.actions.setLiveRecords(&live.store);
    const LinearIssue ticket = linearIssue(QStringLiteral("7"), QStringLiteral("ana"), QStringLiteral("started"),
                                           QStringLiteral("En cours"));
    LinearWorkflowState to;
    // Has to differ from the ticket's own state id, or moveLinearIssue returns before anything is
    // recorded.
    to.id = QStringLiteral("to");
    to.name = QString::fromUtf8(c.name);
    to.type = QString::fromUtf8(c.type);
    bed.actions.moveLinearIssue(ticket, to);
    EXPECT_EQ(live.store.linearDoneAnnouncements().size(), c.announced ? 1 : 0) << c.name;
  }
}

// The steps build on one another: 31 March less a month is 28 February, as 2026 is no leap year,
// and seven days less is the 21st. The call log then shows one refresh per step, around the day
// just reached and not the one before.
TEST(KingdomActions, TheAnchorMovesByTheCalendarThenRefreshesAroundIt) {
  Bed bed;  // 31 March 2026
  bed.actions.moveAnchorMonths(-1);
  EXPECT_EQ(bed.actions.anchor().date(), QDate(2026, 2, 28));
  EXPECT_EQ(bed.actions.anchor().time(), QTime(9, 30));
  bed.actions.moveAnchorDays(-7);
  EXPECT_EQ(bed.actions.anchor().date(), QDate(2026, 2, 21));
  bed.actions.selectDate(QDateTime(QDate(2027, 1, 2), QTime(0, 0), QTimeZone("Europe/Paris")));
  bed.actions.goToday();
  EXPECT_EQ(bed.calls, (QStringList{"refreshAll 2026-02-28 000", "refreshAll 2026-02-21 000",
                                    "refreshAll 2027-01-02 000", "refreshAll 2026-06-01 000"}));
}

// Anchors come in as UTC while the bed's zone is Paris. 29 March 22:30 UTC is Monday the 30th,
// 00:30, in Paris; a week back must give the 23rd at 00:30. Taking off 168 hours instead would
// give 23:30 on the 22nd, because the clocks changed in between.
TEST(KingdomActions, TheAnchorMovesInTheUsersCalendarWhateverZoneItCameIn) {
  const QTimeZone paris("Europe/Paris");
  const auto utc = [](int month, int day, int hour, int minute) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone::utc());
  };
  const struct {
    const char* what;
    QDateTime from;  // as the clock gives it, in UTC
    int days;
    int months;
    QDateTime to;  // wall time in Paris
  } cases[] = {
      {"next month from 1 March 00:30", utc(2, 28, 23, 30), 0, 1, QDateTime(QDate(2026, 4, 1), QTime(0, 30), paris)},
      {"previous week from Monday 30 March 00:30, the day after summer time", utc(3, 29, 22, 30), -7, 0,
       QDateTime(QDate(2026, 3, 23), QTime(0, 30), paris)},
      {"next week into summer time keeps the wall time", utc(3, 22, 23, 30), 7, 0,
       QDateTime(QDate(2026, 3, 30), QTime(0, 30), paris)},
      {"previous week from the Monday after winter time", utc(10, 25, 23, 30), -7, 0,
       QDateTime(QDate(2026, 10, 19), QTime(0, 30), paris)},
      {"a month on from 31 January ends the month", utc(1, 30, 23, 30), 0, 1,
       QDateTime(QDate(2026, 2, 28), QTime(0, 30), paris)},
      {"a wall time in the spring gap moves to its end", utc(3, 1, 1, 30), 28, 0,
       QDateTime(QDate(2026, 3, 29), QTime(3, 0), paris)},
  };
  for (const auto& c : cases) {
    Bed bed;
    // Puts the UTC value in place unchanged, so the conversion to Paris has to happen in the move
    // that follows.
    bed.actions.selectDate(c.from);
    if (c.days != 0) bed.actions.moveAnchorDays(c.days);
    if (c.months != 0) bed.actions.moveAnchorMonths(c.months);
    // QDateTime compares instants, so this holds whichever zone the stored anchor carries.
    EXPECT_EQ(bed.actions.anchor(), c.to) << c.what << ": " << bed.actions.anchor().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(bed.actions.anchor().toTimeZone(paris).time(), c.to.time()) << c.what;
  }
}

// The stores and the refresh are called just as with a feed: a null pointer skips the recording
// and nothing else.
TEST(KingdomActions, NothingIsRecordedWithoutALiveFeed) {
  Bed bed;
  bed.actions.setLiveRecords(nullptr);
  bed.actions.completeVaultTask(vaultTask("v1"));
  bed.actions.moveLinearIssue(issue("i1", "doing", {}), state("done", "completed"));
  EXPECT_EQ(bed.calls, (QStringList{"complete vault v1", "move i1 done", "refreshAuxiliary 01"}));
}

}  // namespace
