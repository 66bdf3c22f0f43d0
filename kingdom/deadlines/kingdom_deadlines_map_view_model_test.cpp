/*
 * Checks selection, closing rules, geometry, the entrance curve and the detail cache of the map's
 * view model without any widget. Snapshots are built from four counts, and tickets come as a bare
 * or a detailed copy. The detail tests play the store by passing the live list by hand, so the
 * outcome of a fetch is whatever finishDetailLoad receives.
 */
#include "kingdom/deadlines/kingdom_deadlines_map_view_model.h"

#include <gtest/gtest.h>

namespace {

using Kind = KingdomDeadlineKind;
using Model = KingdomDeadlinesMapViewModel;

// The due date is fixed so that two models built with the same counts compare equal.
KingdomDeadlineItem item(const char* id, Kind kind) {
  KingdomDeadlineItem made;
  made.id = QString::fromUtf8(id);
  made.kind = kind;
  made.dueDate = QDateTime(QDate(2025, 3, 13), QTime(11, 0), QTimeZone::utc());
  return made;
}

// Sections of the given sizes, in kind order.
KingdomDeadlinesMapModel sized(qsizetype tasks, qsizetype reminders, qsizetype tickets, qsizetype appointments) {
  KingdomDeadlinesSnapshot snapshot;
  // The order must match allCases, since the loop pairs counts and kinds by position. Counts of 2,
  // 0, 1, 1 make a total of 4.
  const qsizetype counts[] = {tasks, reminders, tickets, appointments};
  int at = 0;
  for (const Kind kind : allCases<Kind>()) {
    KingdomDeadlineSection section{kind, {}};
    // The buffer behind qPrintable lives until the end of this statement; item copies it into a
    // QString before that.
    for (qsizetype i = 0; i < counts[at]; ++i) section.items.append(item(qPrintable(QString::number(i)), kind));
    snapshot.sections.append(section);
    ++at;
  }
  return {snapshot};
}

TEST(KingdomDeadlinesMapViewModel, ZonesOfNoItemOpenAndTheOpenZoneStaysOpen) {
  Model model(sized(0, 0, 0, 0));
  EXPECT_FALSE(model.selectedKind());
  EXPECT_EQ(model.count(Kind::tickets), 0);
  EXPECT_TRUE(model.select(Kind::tickets));
  EXPECT_EQ(model.selectedKind(), Kind::tickets);
  // Selecting the open kind again is no change and does not toggle it shut.
  EXPECT_FALSE(model.select(Kind::tickets));
  EXPECT_EQ(model.selectedKind(), Kind::tickets);
  EXPECT_TRUE(model.select(Kind::reminders));
  EXPECT_EQ(model.selectedKind(), Kind::reminders);
}

TEST(KingdomDeadlinesMapViewModel, ThePanelClosesOnlyWhenTheTotalChangesAndItsKindEmptied) {
  struct Case {
    const char* what;
    KingdomDeadlinesMapModel next;
    bool closes;
  };
  // Every case starts from 2, 0, 1, 1 with tickets open. The second one empties tickets but adds a
  // reminder, so the total stays 4 and the panel stays open.
  const Case cases[] = {
      {"total changed, tickets emptied", sized(2, 0, 0, 1), true},
      {"total equal, tickets emptied", sized(2, 1, 0, 1), false},
      {"total changed, tickets still listed", sized(0, 0, 1, 0), false},
      {"nothing changed", sized(2, 0, 1, 1), false},
  };
  for (const Case& c : cases) {
    Model model(sized(2, 0, 1, 1));
    model.select(Kind::tickets);
    EXPECT_EQ(model.setModel(c.next), c.closes) << c.what;
    EXPECT_EQ(model.selectedKind().has_value(), !c.closes) << c.what;
    EXPECT_EQ(model.model(), c.next) << c.what;
  }
  // With nothing selected, even a drop from 4 items to 0 reports no change.
  Model closed(sized(2, 0, 1, 1));
  EXPECT_FALSE(closed.setModel(sized(0, 0, 0, 0)));
  EXPECT_FALSE(closed.selectedKind());
}

TEST(KingdomDeadlinesMapViewModel, ThePanelIsBoundByTheView) {
  // 1236 * 0.34 is 420.24, just past the cap of 420.
  const struct {
    double width, panelWidth;
  } widths[] = {{1000, 340}, {1236, 420}, {2000, 420}, {500, 170}};
  for (const auto& c : widths) EXPECT_DOUBLE_EQ(Model::panelWidth(c.width), c.panelWidth) << c.width;
  // 648 - 88 is exactly the cap of 560; 40 - 88 would be -48 and is raised to 0.
  const struct {
    double height, bound;
  } heights[] = {{600, 512}, {648, 560}, {900, 560}, {88, 0}, {40, 0}};
  for (const auto& c : heights) EXPECT_DOUBLE_EQ(Model::panelHeightBound(c.height), c.bound) << c.height;

  // Centred on the kind's place, never taller than the bound.
  const QRectF panel = Model::panelRect(Kind::tasks, QSizeF(1000, 600), 900);
  EXPECT_EQ(panel.size(), QSizeF(340, 512));
  // The centre is 0.31 of 1000 and 0.41 of 600.
  EXPECT_EQ(panel.center(), QPointF(310, 246));
}

TEST(KingdomDeadlinesMapViewModel, ZonesKeepTheirFractionsOfTheView) {
  EXPECT_EQ(Model::zoneRect(Kind::tasks, QSizeF(1000, 500)), QRectF(150, 45, 270, 140));
  EXPECT_EQ(Model::zoneRect(Kind::appointments, QSizeF(2000, 1000)), QRectF(1260, 520, 500, 300));
}

LinearIssue ticket(const char* id) {
  LinearIssue issue;
  issue.id = QString::fromUtf8(id);
  issue.identifier = QStringLiteral("ENG-1");
  issue.title = QStringLiteral("Réparer");
  return issue;
}

// Both lists are filled because the tests need a copy that the resolver counts as carrying detail.
LinearIssue detailed(LinearIssue issue) {
  issue.workflowStates = {{QStringLiteral("s1"), QStringLiteral("Todo"), QStringLiteral("unstarted"), 1.0}};
  issue.teamMembers = {{QStringLiteral("m1"), QStringLiteral("Léa"), std::nullopt, std::nullopt}};
  return issue;
}

TEST(KingdomDeadlinesMapViewModel, ATicketsDetailIsFetchedOnceAtATime) {
  Model model;
  const LinearIssue bare = ticket("i1");

  const auto first = model.beginDetailLoad(bare, {});
  ASSERT_TRUE(first);
  EXPECT_TRUE(model.isLoadingDetail(bare));
  EXPECT_FALSE(model.beginDetailLoad(bare, {})) << "a second request while the first runs";

  // The fetch came back with the detail in the store's list.
  model.finishDetailLoad(*first, {detailed(bare)});
  EXPECT_FALSE(model.isLoadingDetail(bare));
  // The live list is empty here, so the detail can come from nowhere but the cache.
  EXPECT_EQ(model.resolvedIssue(bare, {}), detailed(bare)) << "kept when the store drops it";
  EXPECT_FALSE(model.beginDetailLoad(bare, {})) << "already detailed in the cache";

  // Live and detailed: nothing to fetch, the live copy shown.
  EXPECT_FALSE(model.beginDetailLoad(ticket("i2"), {detailed(ticket("i2"))}));
  EXPECT_EQ(model.resolvedIssue(ticket("i2"), {detailed(ticket("i2"))}), detailed(ticket("i2")));
}

TEST(KingdomDeadlinesMapViewModel, AFailedFetchClearsTheMarkAndALaterRequestTriesAgain) {
  Model model;
  const LinearIssue bare = ticket("i1");
  const auto first = model.beginDetailLoad(bare, {});
  ASSERT_TRUE(first);
  // The store still lists the ticket without detail, which is how a failed fetch looks to the
  // model.
  model.finishDetailLoad(*first, {bare});
  EXPECT_FALSE(model.isLoadingDetail(bare));
  EXPECT_EQ(model.resolvedIssue(bare, {}), bare);
  EXPECT_TRUE(model.beginDetailLoad(bare, {}));
}

TEST(KingdomDeadlinesMapViewModel, ALiveCopyWithoutDetailIsCompletedFromTheCache) {
  Model model;
  const auto request = model.beginDetailLoad(ticket("i1"), {});
  model.finishDetailLoad(*request, {detailed(ticket("i1"))});
  // The live copy has a new state but carries no workflow states, so the shown copy has to combine
  // both sources.
  LinearIssue moved = ticket("i1");
  moved.stateName = QStringLiteral("Done");
  const LinearIssue shown = model.resolvedIssue(ticket("i1"), {moved});
  EXPECT_EQ(shown.stateName, QStringLiteral("Done"));
  EXPECT_EQ(shown.workflowStates, detailed(ticket("i1")).workflowStates);
}

TEST(KingdomDeadlinesMapViewModel, AnOpeningPanelGrowsInAndSettles) {
  const Model::Entrance start = Model::entrance(0);
  EXPECT_DOUBLE_EQ(start.scale, 0.98);
  EXPECT_DOUBLE_EQ(start.opacity, 0);
  EXPECT_FALSE(start.settled);
  // Half of the spring's 0.16 s; bounds are checked here, not the exact curve. The one second used
  // below is past settling, so the default entrance is expected.
  const Model::Entrance midway = Model::entrance(0.08);
  EXPECT_GT(midway.scale, 0.98);
  EXPECT_GT(midway.opacity, 0);
  EXPECT_LE(midway.opacity, 1);
  EXPECT_EQ(Model::entrance(1), (Model::Entrance{}));
}

}  // namespace
