#include "kingdom/forge/forge_placement.h"

#include <gtest/gtest.h>

#include "rules/kingdom/kingdom_map_placement.h"

namespace {

LinearIssue ticketInState(const char* type) {
  LinearIssue issue;
  issue.stateType = QString::fromUtf8(type);
  return issue;
}

KingdomLivePerson personAt(const char* id, const char* columnID, qsizetype tickets = 0, const char* type = "unstarted") {
  KingdomLivePerson person;
  person.id = QString::fromUtf8(id);
  person.forgeColumnID = QString::fromUtf8(columnID);
  for (qsizetype i = 0; i < tickets; ++i) person.issues.append(ticketInState(type));
  return person;
}

TEST(ForgePlacement, StableOffsetIndexIsTheWideHashOfTheUtf8Key) {
  const struct {
    const char* key;
    int count;
    int index;
  } cases[] = {{"", 6, 5}, {"a", 6, 4}, {"abc", 6, 3}, {"foobar", 6, 0}, {"é", 6, 1}, {"a", 0, 0}, {"a", -3, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ForgePlacement::stableOffsetIndex(QString::fromUtf8(c.key), c.count), c.index) << c.key << c.count;
}

TEST(ForgePlacement, APersonStandsAtTheirColumnsAnchorPlusTheirOffset) {
  EXPECT_EQ(ForgePlacement::personImagePoint(personAt("", "review")), QPointF(956, 441));
  // "a" takes offset 4, (0, −22); an unknown column is the backlog.
  EXPECT_EQ(ForgePlacement::personImagePoint(personAt("a", "Review")), QPointF(519, 655));
  EXPECT_EQ(ForgePlacement::personImagePoint(personAt("a", "")), QPointF(519, 655));
  // An edited anchor replaces the column's, clamped into the art.
  EXPECT_EQ(ForgePlacement::personImagePoint(personAt("a", "done"), 3, QPointF(0, 2000)), QPointF(36, 905));
}

TEST(ForgePlacement, StacksAndTheirFreeRoomFollowTheViewAndTheirTickets) {
  const QList<QRectF> empty = ForgePlacement::ticketStackExclusionRects({}, QSizeF(1672, 941));
  ASSERT_EQ(empty.size(), 4);
  EXPECT_EQ(empty[0], QRectF(248, 588, 306, 142));
  EXPECT_EQ(ForgePlacement::projected(ForgePlacement::station(ForgeTicketColumn::backlog), QSizeF(3344, 941)),
            QPointF(802, 847.5));
  EXPECT_EQ(ForgePlacement::projected(QPointF(500, 500), QSizeF(0, 941)), QPointF(0, 0));

  // Tickets counted over everyone, a stack no taller than five tickets.
  const struct {
    qsizetype tickets;
    double height;
  } heights[] = {{1, 66}, {2, 98}, {5, 194}, {7, 194}};
  for (const auto& c : heights) {
    const QList<QRectF> rects =
        ForgePlacement::ticketStackExclusionRects({personAt("p", "active", c.tickets, "started")}, QSizeF(1672, 941));
    EXPECT_EQ(rects[1].height(), c.height + 108) << c.tickets;
    EXPECT_EQ(rects[1].center(), QPointF(635, 358)) << c.tickets;
    EXPECT_EQ(rects[0].height(), 142) << c.tickets;
  }
}

TEST(ForgePlacement, PeopleStandOffTheStacksApartAndInsideTheView) {
  // A view without size puts everyone in its corner; one without width
  // still keeps them off the stacks, all projected to its origin.
  const auto corner = ForgePlacement::spacedPersonPoints({personAt("a", "done"), personAt("b", "review")}, {});
  EXPECT_EQ(corner.value("a"), QPointF(36, 36));
  EXPECT_EQ(corner.value("b"), QPointF(36, 36));
  const auto narrow =
      ForgePlacement::spacedPersonPoints({personAt("a", "done"), personAt("b", "review")}, QSizeF(0, 941));
  EXPECT_EQ(narrow.value("a"), QPointF(36, 72));

  // Many people at one stack with many tickets: everyone gets a point off the
  // stacks, inside the frame, and a repeated id keeps its first point.
  QList<KingdomLivePerson> people;
  for (int i = 0; i < 6; ++i) people.append(personAt(qPrintable(QString::number(i)), "active", 3, "started"));
  people.append(personAt("0", "done"));
  const QSizeF view(1672, 941);
  const auto points = ForgePlacement::spacedPersonPoints(people, view);
  EXPECT_EQ(points.size(), 6);
  const QList<QRectF> stacks = ForgePlacement::ticketStackExclusionRects(people, view);
  const QRectF frame(36, 36, 1600, 869);
  for (auto it = points.begin(); it != points.end(); ++it) {
    for (const QRectF& stack : stacks) EXPECT_FALSE(KingdomMapPlacement::contains(stack, *it)) << it.key().toStdString();
    EXPECT_TRUE(frame.contains(*it)) << it.key().toStdString();
  }
}

}  // namespace
