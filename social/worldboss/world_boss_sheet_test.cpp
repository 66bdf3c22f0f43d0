// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "social/worldboss/world_boss_sheet.h"

#include <gtest/gtest.h>
#include <QLineEdit>

#include "services/testing/world_boss_test_bed.h"
#include "social/scourge/scourge_sheet_header.h"

namespace {

// The sheet is declared after the bed so that it is destroyed first, while the service its model
// refers to still exists. The board answer is registered before show(), since showing the sheet
// sets off its appearing, and the events processed next let that work run before a test looks.
struct Shown {
  explicit Shown(bool enlisted, std::optional<WorldBossBoard> seed = std::nullopt) : bed(enlisted) {
    bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
    sheet = std::make_unique<WorldBossSheet>(
        new WorldBossSheetModel(*bed.service, {std::move(seed), {}, [this] { ++closes; }}));
    sheet->show();
    QCoreApplication::processEvents();
  }
  WorldBossTestBed bed;
  int closes = 0;
  std::unique_ptr<WorldBossSheet> sheet;
};

}  // namespace

TEST(WorldBossSheet, EscapeAndTheCloseButtonEachCloseOnce) {
  Shown shown(false);
  EXPECT_EQ(shown.sheet->size(), QSize(460, 600));
  // The key goes to the text field, which must not swallow it. The callback only counts, so the
  // sheet is still there for the click that follows.
  QTest::keyClick(shown.sheet->pseudoField(), Qt::Key_Escape);
  EXPECT_EQ(shown.closes, 1);
  shown.sheet->header()->closeButton()->click();
  EXPECT_EQ(shown.closes, 2);
  EXPECT_EQ(shown.sheet->header()->closeButton()->toolTip(), "Fermer");
}

TEST(WorldBossSheet, ThePseudoFieldFeedsTheModelAndTheButtonEnlists) {
  Shown shown(false);
  shown.bed.answer("POST", "/api/worldboss/enlist", 200, R"({"apiKey": "wb_new"})");
  QLineEdit* field = shown.sheet->pseudoField();
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(field->text(), "Anne");  // the character's name, on appearing
  field->clear();
  QTest::keyClicks(field, QStringLiteral("Lune"));
  EXPECT_EQ(shown.sheet->model().pseudo(), "Lune");
  // repaint() draws at once, where update() would wait for the event loop, so the button's
  // rectangle is read from a column that has just been painted.
  shown.sheet->column()->repaint();
  const QRectF button = shown.sheet->enlistButtonRect();
  ASSERT_FALSE(button.isEmpty());
  QTest::mouseClick(shown.sheet->column(), Qt::LeftButton, {}, button.center().toPoint());
  // The click starts asynchronous work, so this polls with the event loop running and leaves as
  // soon as the fight shows. After 200 waits of 5 ms, about a second, it gives up and the next
  // check fails.
  for (int i = 0; i < 200 && shown.sheet->model().layout() != WorldBossSheetModel::Layout::fight; ++i)
    QTest::qWait(5);
  EXPECT_EQ(shown.sheet->model().layout(), WorldBossSheetModel::Layout::fight);
  EXPECT_FALSE(field->isVisible());
  EXPECT_EQ(shown.bed.body(0)["tovikName"], "Lune");
}

TEST(WorldBossSheet, ClickingTheBannerHeaderFoldsTheRoster) {
  Shown shown(false, fromJson<WorldBossBoard>(Json::parse(worldBossBoard())));
  // Taken before the click, as the only reference for the shorter column; the board therefore
  // needs members besides the player's own line.
  const int unfolded = shown.sheet->columnHeight();
  shown.sheet->column()->repaint();
  QTest::mouseClick(shown.sheet->column(), Qt::LeftButton, {},
                    shown.sheet->bannerHeaderRect().center().toPoint());
  EXPECT_FALSE(shown.sheet->model().rosterExpanded());
  EXPECT_LT(shown.sheet->columnHeight(), unfolded);
  EXPECT_TRUE(shown.bed.standin.log().isEmpty());  // a seed board: no fetch
}
