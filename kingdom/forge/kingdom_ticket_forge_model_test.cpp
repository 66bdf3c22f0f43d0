/*
 * Checks the forge model through its public surface, on a clock moved by hand and with a fake
 * standing in for Linear. Small builders make tickets, states, people and deliveries, and Bed
 * wires them into one model while recording the deliveries and failures it tells outwards. The
 * tests change people, filters or tickets, then read the model's selections again. Operations that
 * return a task are not awaited, so the expectations below them count on the fake answering at
 * once, except where a test holds the details back until release(). Flights progress as the
 * scheduler advances, which lets their order and start times be compared to the 10 ms tick.
 */
#include "kingdom/forge/kingdom_ticket_forge_model.h"

#include <gtest/gtest.h>

#include "kingdom/forge/testing/fake_forge_linear.h"
#include "kingdom/forge/testing/forge_test_person.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/url_opener/recording_url_opener.h"

using namespace std::chrono_literals;

namespace {

using Model = KingdomTicketForgeModel;

// Filled by position, as in ticket({"t1", "canceled", "Core", "ann", 0, "Annulé"}), so a new field
// belongs at the end: one put in the middle would shift the values of the existing calls. The
// defaults describe an unassigned, undated Core ticket that stands in the backlog column.
struct Ticket {
  const char* id;
  const char* type = "unstarted";
  const char* team = "Core";
  const char* assignee = nullptr;
  int updatedMinutes = 0;  // after 9:00; 0 for no date
  const char* name = "Todo";
};

// A null pointer means the field is absent, which differs from an empty string: a ticket with a
// null team is the one found under "Sans équipe".
std::optional<QString> maybe(const char* text) {
  return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

// The title and the identifier derive from the id, so "shared" becomes "ENG-shared", the
// identifier the column snapshot is expected to carry.
LinearIssue ticket(const Ticket& t) {
  LinearIssue issue;
  issue.id = QString::fromUtf8(t.id);
  issue.identifier = QStringLiteral("ENG-") + issue.id;
  issue.title = issue.id;
  issue.stateType = maybe(t.type);
  issue.stateName = maybe(t.name);
  issue.teamName = maybe(t.team);
  issue.assigneeID = maybe(t.assignee);
  // Without minutes the date is left as LinearIssue makes it, which gives the sorting test its
  // undated tickets. With 30, the ticket is dated 9:30 UTC.
  if (t.updatedMinutes)
    issue.updatedAt = QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc()).addSecs(60 * t.updatedMinutes);
  return issue;
}

// Stands for the copy fetched by a detail request. The description "full" tells it apart from the
// list copy, whose description ticket() never sets.
LinearIssue detailed(LinearIssue issue) {
  issue.comments.append(LinearIssueComment{});
  issue.description = QStringLiteral("full");
  return issue;
}

LinearWorkflowState state(const char* id, const char* name, const char* type) {
  LinearWorkflowState made;
  made.id = QString::fromUtf8(id);
  made.name = QString::fromUtf8(name);
  made.type = maybe(type);
  return made;
}

KingdomLivePerson person(const char* id, QList<LinearIssue> issues, bool currentUser = false) {
  return forgeTestPerson(id, std::move(issues), currentUser);
}

// The id depends on the assignee alone, so two deliveries for one person in the same list would
// share it. A null team makes a delivery that belongs to no team.
KingdomLinearDoneAnnouncement delivery(const char* assignee, const char* team, qint64 count = 1) {
  KingdomLinearDoneAnnouncement made;
  made.id = QStringLiteral("linear-done|") + QString::fromUtf8(assignee);
  made.assigneeID = QString::fromUtf8(assignee);
  made.teamName = maybe(team);
  made.deliveredCount = count;
  return made;
}

QStringList ids(const QList<LinearIssue>& issues) {
  QStringList out;
  for (const LinearIssue& issue : issues) out.append(issue.id);
  return out;
}

// Joins each person to the column they stand in, as "ann@done", so one comparison checks who is
// shown, in what order and where.
QStringList ids(const QList<KingdomLivePerson>& people) {
  QStringList out;
  for (const KingdomLivePerson& made : people) out.append(made.id + QLatin1Char('@') + made.forgeColumnID);
  return out;
}

// The order of the members matters. The scheduler is built on the clock, and the model takes
// references to the fake, the scheduler and the opener, so it is declared last: members are
// destroyed in reverse order, and the model goes before what it refers to. The callbacks capture
// this, so a Bed has to stay where it was built.
struct Bed {
  ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  FakeForgeLinear linear;
  RecordingUrlOpener opener;
  QStringList delivered;  // "ticket state" for each onLinearDone
  QStringList toasts;
  std::unique_ptr<Model> model;

  explicit Bed(QList<KingdomLivePerson> people = {}, QList<KingdomLinearDoneAnnouncement> announcements = {},
               std::optional<QString> focused = std::nullopt, std::optional<QString> initial = std::nullopt) {
    Model::Callbacks callbacks;
    callbacks.onLinearDone = [this](const LinearIssue& issue, const LinearWorkflowState& to) {
      delivered.append(issue.id + QLatin1Char(' ') + to.id);
    };
    model = std::make_unique<Model>(
        Model::Inputs{std::move(people), std::move(announcements), std::move(focused), std::move(initial), {}, "W"},
        linear, scheduler, opener, callbacks);
    // The connection has no context object and lives as long as the model. As the model is
    // destroyed before toasts, the lambda cannot outlive the list it fills.
    QObject::connect(model.get(), &Model::linearFailed, [this](const QString& line) { toasts.append(line); });
  }
  // The flights played from now until the forge is idle: "ticket from>to@ms".
  QStringList playFlights() {
    QStringList played;
    std::optional<QUuid> current;
    for (qint64 ms = 0; ms <= 20000; ms += 10) {
      const auto& active = model->activeTicketFlight();
      // Flights are told apart by their own id and not by ticket, so two flights of the same
      // ticket in a row give two entries.
      if (active && active->id != current)
        played.append(QStringLiteral("%1 %2>%3@%4").arg(active->ticketID, active->fromColumnID, active->toColumnID).arg(ms));
      current = active ? std::optional<QUuid>(active->id) : std::nullopt;
      if (!active && model->queuedTicketFlights().isEmpty()) {
        if (!played.isEmpty()) played.append(QStringLiteral("idle@%1").arg(ms));
        return played;
      }
      scheduler.advance(10ms);
    }
    return played;
  }
};

// A delivery puts a person in the done column only under a filter that covers its team. Ann's Web
// delivery shows her as done under Web and under no filter, but under Core her started ticket puts
// her in active. Cid's delivery without a team counts under no filter, yet under "Sans équipe" he
// stands in backlog. Idle has a delivery but neither a ticket nor a breakdown, and is not shown
// even under Core, the team of that delivery.
TEST(KingdomTicketForgeModel, WhoIsShownAndWhereTheyStand) {
  const LinearIssue core = ticket({"c1", "started", "Core"});
  const LinearIssue web = ticket({"w1", "unstarted", "Web"});
  const LinearIssue loose = ticket({"n1", "unstarted", nullptr});
  KingdomLivePerson idle = person("idle", {});
  KingdomLivePerson ann = person("ann", {core, web});
  KingdomLivePerson bob = person("bob", {web});
  // With no open Core ticket, this count alone keeps Bob visible under Core, in the done column.
  bob.teamBreakdown["Core"] = 2;  // delivered Core tickets, none open
  KingdomLivePerson cid = person("cid", {loose});
  const QList<KingdomLivePerson> people{idle, ann, bob, cid};
  const QList<KingdomLinearDoneAnnouncement> news{delivery("idle", "Core"), delivery("ann", "Web"),
                                                   delivery("cid", nullptr)};
  const struct {
    std::optional<QString> team;
    QStringList shown;
  } cases[] = {
      {std::nullopt, {"ann@done", "bob@backlog", "cid@done"}},
      {"Core", {"ann@active", "bob@done"}},
      {"Web", {"ann@done", "bob@backlog"}},
      {"Sans équipe", {"cid@backlog"}},
      {"Ops", {}},
  };
  for (const auto& c : cases) {
    Bed bed(people, news);
    bed.model->selectTeam(c.team);
    EXPECT_EQ(ids(bed.model->visiblePeople()), c.shown) << c.team.value_or("-").toStdString();
  }
  Bed bed(people, news);
  bed.model->selectTeam(QStringLiteral("Core"));
  // Under a team filter the person comes back as a scoped copy: Bob's Web ticket is gone from his
  // issues, while his issue count is the 2 of the Core breakdown.
  const KingdomLivePerson scopedBob = bed.model->visiblePeople().at(1);
  EXPECT_EQ(scopedBob.issueCount, 2);
  EXPECT_TRUE(scopedBob.issues.isEmpty());
  EXPECT_EQ(scopedBob.teamBreakdown, (QMap<QString, qint64>{{"Core", 2}}));
  EXPECT_EQ(bed.model->visiblePeople().at(0).inProgressCount, 1);
  bed.model->selectTeam(QStringLiteral("Sans équipe"));
  EXPECT_EQ(ids(bed.model->visibleIssues()), QStringList{"n1"});
}

// The two people list five tickets between them, but "shared" is in both lists and counts once,
// leaving four. By date, 9:30 comes before 9:05, and the two undated tickets close the list. Team
// names sort without regard to case, which puts "beta" before "Core".
TEST(KingdomTicketForgeModel, EachTicketOnceNewestFirstUndatedLast) {
  const LinearIssue old = ticket({"old", "unstarted", "Web", nullptr, 5});
  const LinearIssue shared = ticket({"shared", "started", "Core", nullptr, 30});
  const LinearIssue undatedA = ticket({"undatedA"});
  const LinearIssue undatedB = ticket({"undatedB", "completed", "beta"});
  Bed bed({person("ann", {undatedA, old, shared}), person("bob", {shared, undatedB})});
  EXPECT_EQ(ids(bed.model->uniqueIssues()), (QStringList{"shared", "old", "undatedA", "undatedB"}));
  EXPECT_EQ(bed.model->ticketColumnSnapshot().size(), 4);
  EXPECT_EQ(bed.model->ticketColumnSnapshot().value("shared"), (ForgeTicketColumnMemory{"ENG-shared", "active"}));
  EXPECT_EQ(bed.model->teamNames(), (QStringList{"beta", "Core", "Web"}));
  // Removing duplicates works on a separate list: Bob keeps his own copy of the shared ticket.
  EXPECT_EQ(bed.model->people().at(1).issues.size(), 2);

  Bed empty;
  EXPECT_TRUE(empty.model->visiblePeople().isEmpty());
  EXPECT_FALSE(empty.model->selectedPerson());
  EXPECT_TRUE(empty.model->uniqueIssues().isEmpty());
  EXPECT_TRUE(empty.model->teamNames().isEmpty());
  // The four board columns exist even without tickets, so code may index the sections without
  // checking for an empty forge.
  EXPECT_EQ(empty.model->boardSections().size(), 4);
  for (const ForgeBoardSection& section : empty.model->boardSections()) EXPECT_TRUE(section.issues.isEmpty());
  EXPECT_TRUE(empty.model->ticketColumnSnapshot().isEmpty());
  EXPECT_EQ(empty.model->visibleDoneAnnouncementCount(), 0);
}

TEST(KingdomTicketForgeModel, TargetFollowBoardAndOpenTicketUnderTheTeamFilter) {
  const LinearIssue core = ticket({"c1", "started", "Core", "me"});
  const LinearIssue web = ticket({"w1", "unstarted", "Web", "ann"});
  Bed bed({person("ann", {web}), person("me", {core}, true)}, {delivery("ann", "Web", 3), delivery("me", "Core", 2)},
          QStringLiteral("ann"));
  EXPECT_EQ(bed.model->selectedPerson()->id, "ann");  // focused while nobody is chosen
  // The count adds up the delivered tickets, not the announcements: 3 for Ann alone, then 3 + 2 =
  // 5 once the inbox shows the team.
  EXPECT_EQ(bed.model->visibleDoneAnnouncementCount(), 3);
  bed.model->targetInbox(ForgeBoardScope::team());
  EXPECT_EQ(bed.model->visibleDoneAnnouncementCount(), 5);

  // Sets up three things tied to Ann or her Web ticket: the target, the board and the followed
  // ticket. The Core filter hides them all, and has to drop each one and not just change the
  // target.
  bed.model->openBoard(ForgeBoardScope::person("ann"), QStringLiteral("backlog"));
  bed.model->toggleFollow(web);
  bed.model->selectTeam(QStringLiteral("Core"));
  // The chosen person is hidden: the user, not the focused person.
  EXPECT_EQ(bed.model->selectedPersonID(), "me");
  EXPECT_EQ(bed.model->selectedPerson()->id, "me");
  EXPECT_FALSE(bed.model->followedTicketID());
  EXPECT_FALSE(bed.model->followedIssue());
  EXPECT_FALSE(bed.model->boardScope());
  EXPECT_EQ(ids(bed.model->boardSections().at(1).issues), QStringList{"c1"});

  // A board scoped on a hidden person lists what is visible.
  Bed hidden({person("ann", {web}), person("me", {core}, true)});
  // The board is opened a second time after the filter because choosing a team that hides its
  // person closes it. The second opening gives a board whose scope names someone who is not
  // visible.
  hidden.model->openBoard(ForgeBoardScope::person("ann"), std::nullopt);
  hidden.model->targetInbox(ForgeBoardScope::team());
  hidden.model->selectTeam(QStringLiteral("Core"));
  hidden.model->openBoard(ForgeBoardScope::person("ann"), std::nullopt);
  EXPECT_FALSE(hidden.model->boardPerson());
  EXPECT_EQ(ids(hidden.model->boardSections().at(1).issues), QStringList{"c1"});
  // A ticket known only from the cache still shows.
  hidden.model->openTicket(web);
  // With the filter lifted and the people emptied, no list holds the ticket any more, so the copy
  // kept when it was opened is the one left to show.
  hidden.model->selectTeam(std::nullopt);
  hidden.model->setPeople({}, {});
  EXPECT_EQ(hidden.model->selectedIssue()->id, "w1");
}

TEST(KingdomTicketForgeModel, TargetsFollowTeamsAndTheTeamScope) {
  const LinearIssue core = ticket({"c1", "started", "Core"});
  const LinearIssue web = ticket({"w1", "unstarted", "Web"});
  // There is neither a current user nor a focused person here, so when Core hides Ann the target
  // falls to Bob, the first person visible. Under Ops nobody is left, and the target becomes empty
  // instead of keeping a hidden person.
  Bed bed({person("ann", {web}), person("bob", {core}), person("cid", {core})});
  bed.model->targetInbox(ForgeBoardScope::person("ann"));
  bed.model->targetInbox(ForgeBoardScope::team());
  // Switching to the team scope keeps the person chosen before; the scope is a flag beside the
  // target, not a replacement for it.
  EXPECT_EQ(bed.model->selectedPersonID(), "ann");
  EXPECT_TRUE(bed.model->inboxShowsTeam());
  bed.model->targetInbox(ForgeBoardScope::person("ann"));
  bed.model->selectTeam(QStringLiteral("Core"));
  EXPECT_EQ(bed.model->selectedPersonID(), "bob");
  bed.model->selectTeam(QStringLiteral("Ops"));
  EXPECT_FALSE(bed.model->selectedPersonID());

  QList<std::optional<QString>> told;
  QObject::connect(bed.model.get(), &Model::followedTicketIDChanged, [&](const auto& id) { told.append(id); });
  bed.model->toggleFollow(core);
  bed.model->toggleFollow(core);
  EXPECT_FALSE(bed.model->followedTicketID());
  // Ending a follow is told too, as an empty id, so a listener that keeps the followed ticket can
  // clear its own copy.
  EXPECT_EQ(told, (QList<std::optional<QString>>{QString("c1"), std::nullopt}));
}

// Columns, not states, decide whether a move is sent: t1 is "unstarted" and a "backlog" state
// falls in the same column, so Linear is not called and the ticket stays open. A canceled state
// lands in done and counts as a delivery, while a started state named "In Review" lands in review.
// A refused move still closes the ticket, but leaves the remembered column at backlog and plays no
// flight.
TEST(KingdomTicketForgeModel, MovesSendOnlyAChangeOfColumnAndAFailedOneFliesNothing) {
  const LinearIssue todo = ticket({"t1", "unstarted", "Core", "ann"});
  const struct {
    const char* what;
    LinearWorkflowState to;
    std::optional<LinearIssue> answer;
    QStringList calls, delivered, flights, toasts;
    QString remembered;
  } cases[] = {
      {"backlog to backlog", state("s0", "Backlog", "backlog"), std::nullopt, {}, {}, {}, {}, "backlog"},
      {"canceled", state("s1", "Annulé", "canceled"), ticket({"t1", "canceled", "Core", "ann", 0, "Annulé"}),
       {"move t1 s1"}, {"t1 s1"}, {"t1 backlog>done@0", "idle@1980"}, {}, "done"},
      {"started In Review", state("s2", "In Review", "started"), ticket({"t1", "started", "Core", "ann", 0, "In Review"}),
       {"move t1 s2"}, {}, {"t1 backlog>review@0", "idle@1980"}, {}, "review"},
      {"failed", state("s3", "Done", "completed"), std::nullopt, {"move t1 s3"}, {}, {}, {"Linear a refusé"}, "backlog"},
  };
  for (const auto& c : cases) {
    Bed bed({person("ann", {todo})});
    // Primes the column memory. Without it the first and last cases would have no "backlog" to
    // find in the remembered columns.
    bed.model->appear();
    bed.model->openTicket(todo);
    bed.linear.moveAnswer = c.answer;
    bed.model->moveIssue(todo, c.to);
    EXPECT_EQ(bed.linear.calls.filter("move"), c.calls) << c.what;
    EXPECT_EQ(bed.delivered, c.delivered) << c.what;
    EXPECT_EQ(bed.toasts, c.toasts) << c.what;
    EXPECT_EQ(bed.model->selectedTicketID().has_value(), c.calls.isEmpty()) << c.what;
    EXPECT_EQ(bed.model->knownTicketColumns().value("t1").columnID, c.remembered) << c.what;
    // A lone flight lasts 6 × 260 + 420 = 1980 ms, hence "idle@1980".
    EXPECT_EQ(bed.playFlights(), c.flights) << c.what;
  }
}

TEST(KingdomTicketForgeModel, OpeningTicketsAndTheirDetail) {
  const LinearIssue loose = ticket({"u1", "unstarted", "Core"});
  const LinearIssue mine = ticket({"m1", "started", "Core", "me"});
  {
    Bed bed({person("me", {mine}, true), person("x", {loose})});
    bed.model->targetInbox(ForgeBoardScope::person("x"));
    bed.linear.details.insert("u1", detailed(loose));
    bed.model->openTicket(loose);
    EXPECT_EQ(bed.model->selectedPersonID(), "x");  // no assignee: the target stays
    EXPECT_EQ(bed.model->selectedIssue()->description, "full");
    EXPECT_FALSE(bed.model->isLoadingDetail("u1"));
    // A store list without the open ticket refreshes it from the visible ones.
    bed.model->refreshSelectedIssueCache({});
    // The visible copy has no description, so the refresh must complete the cached copy and not
    // replace it, or the fetched detail would be lost.
    EXPECT_EQ(bed.model->issueDetailCache().value("u1").description, "full");
  }
  {
    Bed bed({person("me", {mine}, true)}, {}, std::nullopt, QStringLiteral("team-only"));
    // The ticket is in the store's team list alone, its team is not the one chosen and Ann is not
    // among the people. It opens all the same and targets her, so the search for the initial
    // ticket is not bound by the filter or by the people known.
    bed.linear.storeTeamIssues = {ticket({"team-only", "unstarted", "Ops", "ann"})};
    bed.model->selectTeam(QStringLiteral("Core"));
    bed.model->appear();
    EXPECT_EQ(bed.model->selectedIssue()->id, "team-only");
    EXPECT_EQ(bed.model->selectedPersonID(), "ann");
  }
  // The ticket is in no list, so it has to be fetched. Its id is selected at once, and until the
  // answer comes there is a selected id with no issue behind it; readers must handle that pair.
  // When the fetch finds nothing, the loading mark goes but the id stays selected and no person is
  // targeted.
  for (const bool found : {true, false}) {
    Bed bed({person("me", {mine}, true)}, {}, std::nullopt, QStringLiteral("far"));
    bed.linear.holdDetails = true;
    if (found) bed.linear.details.insert("far", detailed(ticket({"far", "started", "Ops", "zed"})));
    bed.model->appear();
    EXPECT_EQ(bed.model->selectedTicketID(), "far");
    EXPECT_TRUE(bed.model->isLoadingDetail("far"));
    EXPECT_FALSE(bed.model->selectedIssue());
    bed.linear.release();
    EXPECT_FALSE(bed.model->isLoadingDetail("far")) << found;
    EXPECT_EQ(bed.model->selectedTicketID(), "far") << found;
    EXPECT_EQ(bed.model->selectedIssue().has_value(), found);
    EXPECT_EQ(bed.model->selectedPersonID(), found ? std::optional<QString>("zed") : std::nullopt);
  }
}

TEST(KingdomTicketForgeModel, AssignmentsAndCommentsKeepTheCacheAndTellFailures) {
  const LinearIssue open = ticket({"o1", "started", "Core", "ann"});
  Bed bed({person("ann", {open}), person("bob", {})});
  bed.model->openTicket(open);
  LinearIssue toBob = open;
  toBob.assigneeID = QStringLiteral("bob");
  bed.linear.assignAnswer = toBob;
  bed.model->assignIssue(open, LinearTeamMember{"bob"});
  EXPECT_EQ(bed.model->selectedPersonID(), "bob");
  bed.linear.assignAnswer.reset();
  bed.linear.commentAnswer = false;
  // Moves the target away from Bob so that the last check means something: after the refused
  // change it is back on Bob, the assignee the ticket still has, and not left on Ann.
  bed.model->targetInbox(ForgeBoardScope::person("ann"));
  bed.model->assignIssue(toBob, std::nullopt);
  bed.model->sendComment(open, QStringLiteral("hello"));
  EXPECT_EQ(bed.model->issueDetailCache().value("o1").assigneeID, "bob");
  EXPECT_EQ(bed.model->selectedPersonID(), "bob");
  // One line for the refused assignment and one for the refused comment: each failure is told on
  // its own.
  EXPECT_EQ(bed.toasts, (QStringList{"Linear a refusé", "Linear a refusé"}));
  EXPECT_EQ(bed.linear.calls.filter("comment"), QStringList{"comment o1 hello"});
}

TEST(KingdomTicketForgeModel, TicketsThatChangeColumnFlyOneAtATime) {
  const LinearIssue a = ticket({"a", "unstarted", "Core", nullptr, 20});
  const LinearIssue b = ticket({"b", "unstarted", "Core", nullptr, 10});
  const auto movedTo = [](LinearIssue issue, const char* type) {
    issue.stateType = QString::fromUtf8(type);
    return issue;
  };
  Bed bed;
  // The first columns seen only prime the memory.
  bed.model->setPeople({person("ann", {a, b})}, {});
  EXPECT_FALSE(bed.model->activeTicketFlight());
  EXPECT_EQ(bed.model->knownTicketColumns().size(), 2);

  // Both tickets change column in one update. One flight plays at a time, so a leaves first and b
  // waits in the queue.
  bed.model->setPeople({person("ann", {movedTo(a, "started"), movedTo(b, "completed")})}, {});
  EXPECT_EQ(bed.model->ticketFlightStep(), 0);
  bed.scheduler.advance(260ms);
  EXPECT_EQ(bed.model->ticketFlightStep(), 1);
  // The same change told again while it plays or waits: once.
  bed.model->launchTicketFlight(ForgeTicketFlight::make("a", "ENG-a", "backlog", "active"));
  bed.model->launchTicketFlight(ForgeTicketFlight::make("b", "ENG-b", "backlog", "done"));
  // The first flight was already 260 ms old, so b starts at 1980 - 260 = 1720 and ends at 1720 +
  // 1980 = 3700. Had the repeated launches been queued, more entries would follow.
  EXPECT_EQ(bed.playFlights(), (QStringList{"a backlog>active@0", "b backlog>done@1720", "idle@3700"}));
  EXPECT_EQ(bed.model->ticketFlightStep(), Model::kFlightLastStep);  // rests on the last point

  // There and back while the first flight plays: two flights, in order.
  bed.model->setPeople({person("ann", {movedTo(a, "unstarted"), movedTo(b, "completed")})}, {});
  // The return comes 500 ms into the flight, so the second one starts at 1980 - 500 = 1480. It is
  // the reverse of the flight in progress and not a repeat, so it must be queued.
  bed.scheduler.advance(500ms);
  bed.model->setPeople({person("ann", {movedTo(a, "started"), movedTo(b, "completed")})}, {});
  EXPECT_EQ(bed.playFlights(), (QStringList{"a active>backlog@0", "a backlog>active@1480", "idle@3460"}));

  // A move remembers its landing: the refresh after it flies nothing more.
  const LinearIssue live = movedTo(a, "started");
  // Two memories are at work from here: the column where the move landed, done, and the columns
  // last told by the people's lists, where the ticket is still active. The first update below
  // repeats the told columns and is ignored; the second says done, which matches the landing. One
  // flight is therefore all that plays.
  bed.linear.moveAnswer = movedTo(a, "completed");
  bed.model->moveIssue(live, state("s", "Done", "completed"));
  // New announcements over the same columns are no news: the ticket does not
  // fly back while Linear's refresh is on its way.
  bed.model->setPeople({person("ann", {movedTo(a, "started"), movedTo(b, "completed")})}, {delivery("ann", "Core")});
  bed.model->setPeople({person("ann", {movedTo(a, "completed"), movedTo(b, "completed")})}, {});
  EXPECT_EQ(bed.playFlights(), (QStringList{"a active>done@0", "idle@1980"}));
}

}  // namespace
