// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "kingdom/panels/treasury/kingdom_treasury_view.h"

#include <gtest/gtest.h>

#include "app/ui/hot_spot.h"
#include "data/testing/store_test_bed.h"

namespace {

// The view's model keeps the addresses of the character source and the cosmetics store. Both are
// members here, so they outlive the view, which each test holds in a local. The bed is declared
// first because the cosmetics store is built from its folders and clock.
struct KingdomTreasuryViewTest : ::testing::Test {
  StoreTestBed bed;
  InMemoryCharacterSource character{InMemoryCharacterSource::newcomer()};
  KingdomCosmeticsStore cosmetics{bed.folders, bed.clock};
  int closes = 0;

  std::unique_ptr<KingdomTreasuryView> open(bool embedded) {
    auto view = std::make_unique<KingdomTreasuryView>(
        new KingdomTreasuryModel(&character, &cosmetics, [] { return RPGMode::heroicPapa; }), [this] { ++closes; },
        embedded);
    // A size hint that is not valid falls back to 520 × 620, so either form has a definite size to
    // lay its column out in before a test reads rectangles from it.
    view->resize(view->sizeHint().isValid() ? view->sizeHint() : QSize(520, 620));
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    return view;
  }
};

TEST_F(KingdomTreasuryViewTest, TheStandaloneFormClosesOnItsButtonAndEscape) {
  auto view = open(false);
  EXPECT_EQ(view->minimumSize(), QSize(460, 480));
  EXPECT_EQ(view->sizeHint(), QSize(520, 620));
  QTest::mouseClick(view->closeButton(), Qt::LeftButton);
  QTest::keyClick(view.get(), Qt::Key_Escape);
  // One close from the button and one from Escape.
  EXPECT_EQ(closes, 2);

  auto embedded = open(true);
  EXPECT_EQ(embedded->closeButton(), nullptr);
  // With no header above it, the tab bar starts at the very top, so its first button sits at the
  // bar's own padding of 10.
  EXPECT_EQ(embedded->tabButtons().first()->y(), 10);
  QTest::keyClick(embedded.get(), Qt::Key_Escape);
  // The count stays at 2: Escape asks for no close in the embedded form.
  EXPECT_EQ(closes, 2);
}

TEST_F(KingdomTreasuryViewTest, ATabClickShowsItsContentAndTheRowsTakeClicks) {
  auto view = open(true);
  EXPECT_EQ(view->lootCardRects().size(), 3);
  QTest::mouseClick(view->tabButtons().at(1), Qt::LeftButton);
  EXPECT_EQ(view->model().tab(), KingdomTreasuryModel::Tab::titles);
  EXPECT_TRUE(view->lootCardRects().isEmpty());

  CharacterSnapshot record = InMemoryCharacterSource::newcomer();
  record.unlockedTitleIDs = {QStringLiteral("titan")};
  character.setPayload(record);
  ASSERT_EQ(view->titleRowRects().size(), 2);
  // The rectangles are in the column's coordinates, so the click goes to the column and not to the
  // view.
  QTest::mouseClick(view->column(), Qt::LeftButton, {}, view->titleRowRects().at(1).center().toPoint());
  EXPECT_EQ(character.payload()->equippedTitleID, QStringLiteral("titan"));

  cosmetics.updateProgress(KingdomCosmetics::Progress(2, 0, 0));
  QTest::mouseClick(view->tabButtons().at(2), Qt::LeftButton);
  ASSERT_EQ(view->actionButtonRects().size(), 1);  // the destrier alone
  QTest::mouseClick(view->column(), Qt::LeftButton, {}, view->actionButtonRects().first().center().toPoint());
  EXPECT_EQ(cosmetics.equippedMountID(), QStringLiteral("mount_destrier"));
}

}  // namespace
