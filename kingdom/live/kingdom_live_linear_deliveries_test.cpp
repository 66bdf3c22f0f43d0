#include <gtest/gtest.h>

#include "kingdom/live/testing/kingdom_live_store_bed.h"

namespace {

const std::optional<QString> kAna = QStringLiteral("ana");

QList<LinearIssue> doneTickets(int from, int count, const std::optional<QString>& assignee = kAna) {
  QList<LinearIssue> tickets;
  for (int n = from; n < from + count; ++n)
    tickets.append(
        linearIssue(QString::number(n), assignee, QStringLiteral("completed"), QStringLiteral("Done")));
  return tickets;
}

}  // namespace

TEST(KingdomLiveLinearDeliveries, ATicketMovedToDoneInTheAppIsAnnouncedOnce) {
  LiveStoreBed bed;
  bed.store.ingestLinearIssues({}, {});
  LinearIssue ticket = linearIssue("1", kAna, QStringLiteral("started"), QStringLiteral("En cours"));
  ticket.assigneeName = QStringLiteral("Ana");
  bed.store.recordLinearDone(ticket, QStringLiteral("Terminé"), std::nullopt);

  ASSERT_EQ(bed.store.events().size(), 1);
  EXPECT_EQ(bed.store.events().first().kind, KingdomLiveEventKind::linearClosed);
  EXPECT_EQ(bed.store.events().first().detail, "Ana");
  ASSERT_EQ(bed.store.linearDoneAnnouncements().size(), 1);
  const KingdomLinearDoneAnnouncement& announcement = bed.store.linearDoneAnnouncements().first();
  EXPECT_EQ(announcement.message, "ENG-1 livré. Titre 1");
  EXPECT_EQ(announcement.id, "linear-done|ana|1");
  EXPECT_EQ(announcement.deliveredCount, 1);
  ASSERT_EQ(bed.store.mapSignals().size(), 1);
  const KingdomMapSignal& walk = bed.store.mapSignals().first();
  EXPECT_EQ(walk.actorKey, "linear:ana");
  EXPECT_EQ(walk.origin, KingdomRealmID::tickets);
  EXPECT_EQ(walk.destination, KingdomRealmID::factions);
  EXPECT_EQ(walk.priority, 82);
  EXPECT_EQ(walk.message, announcement.message);

  ticket.stateName = QStringLiteral("Terminé");
  bed.store.ingestLinearIssues({}, {ticket});
  EXPECT_EQ(bed.store.events().size(), 1);
  EXPECT_EQ(bed.store.linearDoneAnnouncements().size(), 1);
}

TEST(KingdomLiveLinearDeliveries, NothingIsAnnouncedWithoutAnAssigneeOrADoneState) {
  LiveStoreBed bed;
  bed.store.recordLinearDone(linearIssue("1"), QStringLiteral("Terminé"), std::nullopt);
  bed.store.recordLinearDone(linearIssue("2", kAna), QStringLiteral("Review"), QStringLiteral("started"));
  EXPECT_TRUE(bed.store.events().isEmpty());
  EXPECT_TRUE(bed.store.mapSignals().isEmpty());
}

TEST(KingdomLiveLinearDeliveries, OneAnnouncementListsWhatOnePersonDelivered) {
  struct Case {
    int count;
    const char* message;
  };
  const Case cases[] = {{3, "3 tickets livrés\u00A0: ENG-1, ENG-2, ENG-3"},
                        {6, "6 tickets livrés\u00A0: ENG-1, ENG-2, ENG-3, ENG-4…"}};
  for (const Case& c : cases) {
    LiveStoreBed bed;
    bed.store.ingestLinearIssues({}, {});
    bed.store.ingestLinearIssues({}, doneTickets(1, c.count) + doneTickets(50, 1, std::nullopt));
    EXPECT_EQ(bed.store.events().size(), c.count);
    EXPECT_EQ(bed.store.events().first().title, QStringLiteral("ENG-%1").arg(c.count));
    ASSERT_EQ(bed.store.linearDoneAnnouncements().size(), 1);
    EXPECT_EQ(bed.store.linearDoneAnnouncements().first().message, c.message);
    EXPECT_EQ(bed.store.linearDoneAnnouncements().first().deliveredCount, c.count);
    EXPECT_EQ(bed.store.mapSignals().size(), 1);
  }
}

TEST(KingdomLiveLinearDeliveries, TheTwelveNewestAnnouncementsStayAndNoneRepeats) {
  LiveStoreBed bed;
  bed.store.ingestLinearIssues({}, {});
  for (int n = 1; n <= 13; ++n)
    bed.store.ingestLinearIssues({}, doneTickets(n, 1, QStringLiteral("p%1").arg(n)));
  ASSERT_EQ(bed.store.linearDoneAnnouncements().size(), 12);
  EXPECT_EQ(bed.store.linearDoneAnnouncements().first().assigneeID, "p13");
  EXPECT_EQ(bed.store.linearDoneAnnouncements().last().assigneeID, "p2");

  bed.store.ingestLinearIssues({}, doneTickets(1, 13, kAna));
  EXPECT_EQ(bed.store.linearDoneAnnouncements().first().assigneeID, "p13");
  EXPECT_EQ(bed.store.mapSignals().size(), 13);
}
