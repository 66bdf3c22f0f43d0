#include <gtest/gtest.h>

#include "kingdom/live/testing/kingdom_live_store_bed.h"

namespace {

using Issues = QList<LinearIssue>;

LinearIssue withComments(LinearIssue issue, int count) {
  issue.comments.clear();
  for (int n = 0; n < count; ++n) issue.comments.append(LinearIssueComment{});
  if (count == 0) issue.labels.append(LinearIssueLabel{});  // a full read without comments
  return issue;
}

LinearIssue named(LinearIssue issue, const QString& assigneeName) {
  issue.assigneeName = assigneeName;
  return issue;
}

}  // namespace

TEST(KingdomLiveLinearChanges, TheFirstReadPrimesAndItsDoneTicketsAreNeverAnnounced) {
  LiveStoreBed bed;
  const LinearIssue done =
      linearIssue("9", QStringLiteral("ana"), QStringLiteral("completed"), QStringLiteral("Done"));
  bed.store.ingestLinearIssues({linearIssue("1", QStringLiteral("ana"))}, {done});
  EXPECT_TRUE(bed.store.events().isEmpty());
  EXPECT_TRUE(bed.store.mapSignals().isEmpty());

  bed.store.ingestLinearIssues({linearIssue("1", QStringLiteral("ana"))}, {done});
  bed.store.recordLinearDone(done);
  EXPECT_TRUE(bed.store.events().isEmpty());
  EXPECT_TRUE(bed.store.linearDoneAnnouncements().isEmpty());
}

TEST(KingdomLiveLinearChanges, OnlyCommentsCountedByTwoFullReadsAreNews) {
  LiveStoreBed bed;
  const LinearIssue issue = linearIssue("1");
  bed.store.ingestLinearIssues({withComments(issue, 2)}, {});
  bed.store.ingestLinearIssues({issue}, {});  // a light read: the count of 2 stays
  EXPECT_TRUE(bed.store.events().isEmpty());
  bed.store.ingestLinearIssues({withComments(issue, 4)}, {});
  EXPECT_EQ(bed.eventDetails(), QStringList{"Nouveau commentaire"});
  EXPECT_EQ(bed.store.events().first().kind, KingdomLiveEventKind::linearState);
  bed.store.ingestLinearIssues({withComments(issue, 0)}, {});
  EXPECT_EQ(bed.store.events().size(), 1);
}

TEST(KingdomLiveLinearChanges, AReassignmentPulsesForAMomentBeforeTheStateEvent) {
  LiveStoreBed bed;
  bed.store.ingestLinearIssues({named(linearIssue("1", QStringLiteral("bob")), "Bob"), linearIssue("2")}, {});
  bed.store.ingestLinearIssues(
      {named(linearIssue("1", QStringLiteral("ana"), QStringLiteral("started"), QStringLiteral("En cours")),
             "Ana"),
       named(linearIssue("2", QStringLiteral("ana")), "Ana")},
      {});
  ASSERT_EQ(bed.store.events().size(), 3);
  EXPECT_EQ(bed.store.events()[0].kind, KingdomLiveEventKind::linearAssigned);
  EXPECT_EQ(bed.store.events()[0].detail, "Non assigné → Ana");
  EXPECT_EQ(bed.store.events()[1].kind, KingdomLiveEventKind::linearStarted);
  EXPECT_EQ(bed.store.events()[1].detail, "En cours");
  EXPECT_EQ(bed.store.events()[2].detail, "Bob → Ana");
  EXPECT_EQ(bed.store.events()[1].ticketID, "1");

  ASSERT_EQ(bed.store.pulses().size(), 2);
  EXPECT_EQ(bed.store.pulses()[0].fromAssigneeID, "bob");
  EXPECT_EQ(bed.store.pulses()[1].fromAssigneeID, std::nullopt);
  EXPECT_EQ(bed.store.pulses()[1].toAssigneeID, "ana");
  EXPECT_EQ(bed.store.pulses()[1].label, "ENG-2");
  // Clearing the feed takes its events only: the pulses and the signals stay.
  const qsizetype signalCount = bed.store.mapSignals().size();
  bed.store.clearEvents();
  EXPECT_TRUE(bed.store.events().isEmpty());
  EXPECT_EQ(bed.store.pulses().size(), 2);
  EXPECT_EQ(bed.store.mapSignals().size(), signalCount);
  bed.scheduler.advance(std::chrono::milliseconds(2199));
  EXPECT_EQ(bed.store.pulses().size(), 2);
  bed.scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_TRUE(bed.store.pulses().isEmpty());
}

TEST(KingdomLiveLinearChanges, AMoveToDoneDeliversOnlyFromAnOpenStateWithAnAssignee) {
  struct Case {
    const char* name;
    std::optional<QString> assignee;
    LinearIssue before;
    std::optional<QString> type;
    std::optional<QString> state;
    int events;
    int announcements;
  };
  const std::optional<QString> ana = QStringLiteral("ana");
  const Case cases[] = {
      {"started to completed", ana, linearIssue("1", ana, "started", "En cours"), "completed", "Fini", 2, 1},
      {"without assignee", std::nullopt, linearIssue("1", std::nullopt, "started", "En cours"), "completed",
       "Fini", 1, 0},
      {"done to canceled", ana, linearIssue("1", ana, "completed", "Done"), "canceled", "Canceled", 1, 0},
      {"type duplicate", ana, linearIssue("1", ana), "duplicate", "Fermé", 0, 0},
      {"name duplicate", ana, linearIssue("1", ana), "canceled", " Duplicate ", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveStoreBed bed;
    bed.store.ingestLinearIssues({c.before}, {});
    bed.store.ingestLinearIssues({linearIssue("1", c.assignee, c.type, c.state)}, {});
    EXPECT_EQ(bed.store.events().size(), c.events);
    EXPECT_EQ(bed.store.linearDoneAnnouncements().size(), c.announcements);
    if (c.events > 0) {
      EXPECT_EQ(bed.store.events().last().kind, KingdomLiveEventKind::linearState);
    }
  }

  // A duplicate is silent even when it is new.
  LiveStoreBed bed;
  bed.store.ingestLinearIssues({}, {});
  bed.store.ingestLinearIssues(
      {linearIssue("1", ana, "Duplicate", "Todo"), linearIssue("2", ana, "x", " duplicate ")}, {});
  EXPECT_TRUE(bed.store.events().isEmpty());
}

TEST(KingdomLiveLinearChanges, TicketsLeavingTheQueueCloseWithTheirLastState) {
  LiveStoreBed bed;
  bed.store.ingestLinearIssues(
      {linearIssue("1"), linearIssue("2", std::nullopt, std::nullopt, std::nullopt), linearIssue("3")}, {});
  bed.store.ingestLinearIssues({linearIssue("3")}, {});
  EXPECT_EQ(bed.eventTitles(), (QStringList{"ENG-2", "ENG-1"}));  // in the last read's order
  EXPECT_EQ(bed.eventDetails(), (QStringList{"Sorti de la file", "Todo"}));
  EXPECT_EQ(bed.store.events().first().kind, KingdomLiveEventKind::linearClosed);
}

TEST(KingdomLiveLinearChanges, TheFirstCopyOfATicketReadTwiceIsTheOneCompared) {
  LiveStoreBed bed;
  bed.store.ingestLinearIssues({linearIssue("1"), linearIssue("1", std::nullopt, "started", "En cours")}, {});
  bed.store.ingestLinearIssues({linearIssue("1")}, {});
  EXPECT_TRUE(bed.store.events().isEmpty());
  bed.store.ingestLinearIssues({linearIssue("1", std::nullopt, "started", "En cours"), linearIssue("1")}, {});
  EXPECT_EQ(bed.eventDetails(), QStringList{"En cours"});
}

TEST(KingdomLiveLinearChanges, ARememberedTicketMakesTheFirstReadCompare) {
  LiveStoreBed bed;
  const std::optional<QString> ana = QStringLiteral("ana");
  bed.store.rememberLinearIssue(linearIssue("1"));
  bed.store.ingestLinearIssues({named(linearIssue("1", ana, "started", "En cours"), "Ana"), linearIssue("2")},
                               {linearIssue("3", ana, "completed", "Done")});
  EXPECT_EQ(bed.eventTitles(), (QStringList{"ENG-3", "ENG-2", "ENG-1", "ENG-1"}));
  EXPECT_EQ(bed.store.events()[1].kind, KingdomLiveEventKind::linearCreated);
  EXPECT_EQ(bed.store.linearDoneAnnouncements().size(), 1);
  EXPECT_EQ(bed.store.pulses().size(), 1);
}
