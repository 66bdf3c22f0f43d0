#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QTest>

#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "kingdom/actors/kingdom_actor_pile_model.h"
#include "kingdom/actors/kingdom_actor_pile_view.h"
#include "rules/core/loc.h"

namespace {

QList<KingdomMapActor> pileActors(int count) {
  QList<KingdomMapActor> made;
  for (int i = 0; i < count; ++i) {
    KingdomMapActor actor;
    actor.id = QStringLiteral("name:p%1").arg(i);
    actor.displayName = QStringLiteral("Personne %1").arg(i);
    made.append(actor);
  }
  return made;
}

TEST(KingdomActorPileModel, TilesCountAndTexts) {
  const struct {
    int count;
    QList<QPointF> offsets;
    const char* countText;
  } cases[] = {
      {1, {{0, 0}}, "+1"},
      {2, {{-5, 0}, {5, -4}}, "+2"},
      {3, {{-10, 0}, {0, -4}, {10, -8}}, "+3"},
      {7, {{-10, 0}, {0, -4}, {10, -8}}, "+7"},
  };
  for (const auto& c : cases) {
    const KingdomActorPileModel model{KingdomRealmID::tickets, pileActors(c.count)};
    QList<QPointF> offsets;
    for (const auto& tile : model.tiles()) offsets.append(tile.offset);
    EXPECT_EQ(offsets, c.offsets) << c.count;
    EXPECT_EQ(model.countText(), c.countText);
    EXPECT_EQ(model.helpText(), QStringLiteral("Autres habitants · %1").arg(c.count));
  }
  const KingdomActorPileModel model{KingdomRealmID::deadlines, pileActors(2)};
  EXPECT_EQ(model.tiles()[1].actorID, "name:p1");
  EXPECT_EQ(model.accessibilityID(), "actor-pile-deadlines");
  EXPECT_EQ(KingdomActorPileModel::headerSymbol(KingdomRealmID::factions), "flag.2.crossed.fill");
  const Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(model.helpText(), "Other inhabitants · 2");
}

struct PileBed {
  QWidget window;
  OverlayHost* host = new OverlayHost(&window);
  int rosterOpened = 0;
  bool listShownWhenRosterOpened = true;
  KingdomActorPileView* pile = nullptr;

  explicit PileBed(int count) {
    window.resize(800, 600);
    pile = new KingdomActorPileView(
        {KingdomRealmID::family, pileActors(count)}, host,
        [this] {
          ++rosterOpened;
          listShownWhenRosterOpened = pile->isListShown();
        },
        &window);
    pile->move(300, 300);
    window.show();
  }
};

TEST(KingdomActorPileView, ListsEveryActorAndOpensTheDirectory) {
  PileBed bed(7);
  EXPECT_EQ(bed.pile->objectName(), "actor-pile-family");
  EXPECT_EQ(bed.pile->toolTip(), "Autres habitants · 7");
  QTest::mouseClick(bed.pile, Qt::LeftButton, {}, QPoint(29, 23));
  ASSERT_TRUE(bed.pile->isListShown());
  QWidget* list = bed.pile->list();
  EXPECT_EQ(list->findChildren<ThemedText*>(QRegularExpression("^actor-pile-row-")).size(), 7);
  auto* rows = list->findChild<QScrollArea*>(QStringLiteral("actor-pile-rows"));
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->height(), 220);
  EXPECT_GT(rows->widget()->sizeHint().height(), 220);  // the rows scroll

  // A second click closes the list; the badge below the frame takes none.
  QTest::mouseClick(bed.pile, Qt::LeftButton, {}, QPoint(29, 23));
  EXPECT_FALSE(bed.pile->isListShown());
  QTest::mouseClick(bed.pile, Qt::LeftButton, {}, QPoint(66, 50));
  EXPECT_FALSE(bed.pile->isListShown());

  QTest::mouseClick(bed.pile, Qt::LeftButton, {}, QPoint(29, 23));
  auto* roster = bed.pile->list()->findChild<QAbstractButton*>(QStringLiteral("actor-pile-roster"));
  ASSERT_TRUE(roster);
  roster->click();
  EXPECT_EQ(bed.rosterOpened, 1);
  EXPECT_FALSE(bed.listShownWhenRosterOpened);
  EXPECT_EQ(bed.host->overlayCount(), 0);
}

TEST(KingdomActorPileView, AShortListDoesNotScrollAndFollowsItsMembers) {
  PileBed bed(2);
  QTest::mouseClick(bed.pile, Qt::LeftButton, {}, QPoint(29, 23));
  auto* rows = bed.pile->list()->findChild<QScrollArea*>(QStringLiteral("actor-pile-rows"));
  ASSERT_TRUE(rows);
  EXPECT_LT(rows->height(), 220);
  bed.pile->setActors(pileActors(3));
  ASSERT_TRUE(bed.pile->isListShown());
  EXPECT_EQ(bed.pile->list()->findChildren<ThemedText*>(QRegularExpression("^actor-pile-row-")).size(), 3);
  EXPECT_EQ(bed.pile->toolTip(), "Autres habitants · 3");
}

}  // namespace
