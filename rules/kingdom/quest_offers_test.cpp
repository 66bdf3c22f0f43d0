/*
 * Checks ticket pay, the filtering of candidates, the sort order and the handling of repeats. The
 * builders default to candidates that pass every filter, so a test states only what it changes.
 * Most checks compare lists of offer ids, which covers selection and order at once.
 */
#include "rules/kingdom/quest_offers.h"

#include <gtest/gtest.h>

namespace {

using namespace QuestOffers;

// Title, organizer and address are the same for each invitation, so only the id tells them apart.
InviteCandidate invite(const char* id, bool needsResponse = true) {
  return {QString::fromUtf8(id), QStringLiteral("Point"), QStringLiteral("Ana"), QStringLiteral("ana@x.io"),
          needsResponse};
}

// By default an open ticket, assigned to the user and created by somebody else. The state name is
// left unset.
TicketCandidate ticket(const char* id, qint64 priority,
                       std::optional<QString> state = QStringLiteral("backlog"), bool assigned = true,
                       bool mine = false) {
  return {QString::fromUtf8(id),
          QStringLiteral("LIN-") + QString::fromUtf8(id),
          QStringLiteral("Fix"),
          QStringLiteral("Bob"),
          QStringLiteral("bob@x.io"),
          assigned,
          mine,
          state,
          priority};
}

QStringList ids(const QList<Offer>& offers) {
  QStringList out;
  for (const Offer& o : offers) out.append(o.id);
  return out;
}

TEST(QuestOffers, TicketRewardsByPriority) {
  const struct {
    qint64 priority;
    TicketReward reward;
  } table[] = {{1, {Rarity::epic, 100, 35}},  {2, {Rarity::rare, 80, 26}},   {3, {Rarity::common, 65, 18}},
               {0, {Rarity::common, 55, 14}}, {4, {Rarity::common, 55, 14}}, {-1, {Rarity::common, 55, 14}}};
  // Priorities 0, 4 and -1 all reach the default pay.
  for (const auto& row : table) EXPECT_EQ(ticketReward(row.priority), row.reward) << row.priority;
}

TEST(QuestOffers, OnlyOpenContractsAreOffered) {
  const QList<Offer> offers = pending({invite("answered", false), invite("i1")},
                                      {
                                          ticket("backlog", 3, QStringLiteral("Backlog")),
                                          ticket("unstarted", 3, QStringLiteral("UNSTARTED")),
                                          ticket("started", 3, QStringLiteral("started")),
                                          ticket("triage", 3, QStringLiteral("triage")),
                                          ticket("nostate", 3, std::nullopt),
                                          ticket("unassigned", 3, QStringLiteral("backlog"), false),
                                          ticket("mine", 3, QStringLiteral("backlog"), true, true),
                                      },
                                      {});
  // Each dropped candidate fails one condition only. The invitation is rare and so precedes the
  // common tickets; those two are equally rare and both new, so their ids decide. "Backlog" and
  // "UNSTARTED" show that letter case does not matter.
  EXPECT_EQ(ids(offers), (QStringList{"invite:i1", "linear:backlog", "linear:unstarted"}));
  const Offer& inv = offers[0];
  // The trailing state name is omitted and stays empty, as it does in the offer built from an
  // invitation.
  EXPECT_EQ(inv, (Offer{"invite:i1", Kind::invitation, "Point", QStringLiteral("Ana"),
                        QStringLiteral("ana@x.io"), std::nullopt, Rarity::rare, true, 40, 12}));
  EXPECT_EQ(offers[1],
            (Offer{"linear:backlog", Kind::ticket, "Fix", QStringLiteral("Bob"), QStringLiteral("bob@x.io"),
                   QStringLiteral("LIN-backlog"), Rarity::common, true, 65, 18}));
  EXPECT_TRUE(pending({}, {}, {}).isEmpty());
}

TEST(QuestOffers, RarerFirstThenNewThenById) {
  const QList<Offer> offers =
      pending({invite("b"), invite("a"), invite("c")}, {ticket("t3", 3), ticket("t1", 1), ticket("t0", 0)},
              {"invite:a", "invite:b", "linear:t0"});
  // t1 is epic and leads. Among the rare invitations the unseen c goes before a and b, which then
  // sort by id. t3 and t0 are both common: t0 has the smaller id but was seen, so it comes last.
  EXPECT_EQ(ids(offers),
            (QStringList{"linear:t1", "invite:c", "invite:a", "invite:b", "linear:t3", "linear:t0"}));
}

TEST(QuestOffers, RepeatedCandidatesStayRepeated) {
  // Equal ids are not merged: two equal candidates give two offers.
  EXPECT_EQ(ids(pending({invite("x"), invite("x")}, {}, {})), (QStringList{"invite:x", "invite:x"}));
}

}  // namespace
