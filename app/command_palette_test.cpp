// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/command_palette.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// Logs the callbacks as text in one list, so a test can check their order as well as their
// content. The lambdas capture this, so each test declares the recorder before the palette and it
// is destroyed after it.
struct Recorder {
  QStringList events;
  CommandPalette::Callbacks callbacks() {
    return {[this] { events << QStringLiteral("close"); },
            [this](const MenuCommand& c) { events << QStringLiteral("command %1").arg(int(c.kind)); },
            [this](const QString& raw) { events << QStringLiteral("appearance ") + raw; }};
  }
};

TEST(CommandPalette, ReturnClosesThenRunsTheHighlightedRow) {
  Recorder r;
  CommandPalette palette(false, r.callbacks());
  palette.show();
  QTest::keyClick(palette.searchField(), Qt::Key_Return);
  EXPECT_EQ(r.events, (QStringList{QStringLiteral("close"),
                                   QStringLiteral("command %1").arg(int(MenuCommand::Kind::forgeQuest))}));
}

TEST(CommandPalette, KeysDriveTheModel) {
  Recorder r;
  CommandPalette palette(false, r.callbacks());
  palette.show();
  // Only the dark appearance row contains "sombre", so Return must reach the appearance callback
  // and not the command one.
  QTest::keyClicks(palette.searchField(), QStringLiteral("sombre"));
  QTest::keyClick(palette.searchField(), Qt::Key_Down);  // one row: stays
  EXPECT_EQ(palette.model().selected(), 0);
  QTest::keyClick(palette.searchField(), Qt::Key_Return);
  EXPECT_EQ(r.events, (QStringList{QStringLiteral("close"), QStringLiteral("appearance dark")}));

  // The close callback merely records, so the palette object is still there and can take more
  // keys.
  r.events.clear();
  QTest::keyClicks(palette.searchField(), QStringLiteral("zzz"));
  QTest::keyClick(palette.searchField(), Qt::Key_Return);  // nothing matches: stays open
  EXPECT_TRUE(r.events.isEmpty());
  QTest::keyClick(palette.searchField(), Qt::Key_Escape);
  EXPECT_EQ(r.events, QStringList{QStringLiteral("close")});
}

TEST(CommandPalette, AClickRunsTheRowClickedNotTheHighlight) {
  Recorder r;
  CommandPalette palette(true, r.callbacks());
  // Nothing has moved the highlight from row 0, so a run of the highlighted row would log
  // forgeQuest. With a selection, row 2 is "Bannir la quête".
  palette.runRow(2);
  EXPECT_EQ(r.events,
            (QStringList{QStringLiteral("close"),
                         QStringLiteral("command %1").arg(int(MenuCommand::Kind::banishSelected))}));
}

// Each move of the highlight eases the list over 0.1 s (ease-out) until the
// row stands in its middle; without motion it is there at once. The tick
// runs only while the list moves.
TEST(CommandPalette, TheListEasesTheHighlightedRowToItsMiddle) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion" : "still");
    DesktopMotion::overrideForTesting(motion);
    // Time is a plain counter in milliseconds that the tick reads through the lambda, so the
    // animation advances only when the test changes it and calls advance().
    qint64 now = 0;
    AnimationTick tick([&now] { return now; });
    Recorder r;
    CommandPalette palette(true, r.callbacks());
    palette.setAnimationTick(&tick);
    palette.resize(palette.sizeHint());
    palette.show();
    // Lets pending layout events run before the scroll range is read.
    QCoreApplication::processEvents();
    QScrollBar* bar = palette.list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "twenty rows overflow the list";
    // Each step adds 200 ms, twice the length of the easing, so every move is finished before the
    // next key. The loop ends with row 9 highlighted and the list at rest.
    for (int i = 0; i < 9; ++i) {
      QTest::keyClick(palette.searchField(), Qt::Key_Down);
      now += 200;
      tick.advance();
    }
    const int from = bar->value();
    QTest::keyClick(palette.searchField(), Qt::Key_Down);
    // The tenth press reaches row 10. In the offset below, 10 * 38 covers the rows above it and 19
    // is half a row; the sum is 6 + 96 + 380 + 19 = 501, less half the view height and capped at
    // the end of the scroll range.
    ASSERT_EQ(palette.model().selected(), 10);
    // Row 10, the second of the third group: its middle less half the view.
    const int middle =
        std::min(bar->maximum(), 6 + 3 * 32 + 10 * 38 + 19 - palette.list()->viewport()->height() / 2);
    if (!motion) {
      EXPECT_EQ(bar->value(), middle);
      EXPECT_FALSE(tick.isRunning());
      continue;
    }
    // With motion the key press only starts the easing; the bar has not moved until the tick
    // advances.
    EXPECT_EQ(bar->value(), from);
    EXPECT_TRUE(tick.isRunning());
    now += 50;
    tick.advance();
    // After 50 of 100 ms the quadratic ease-out stands at 1 - (1 - 0.5)² = 0.75 of the way: from
    // 200 to 240 it would be at 230. The tolerance of 1 allows for the bar's whole-number
    // positions.
    EXPECT_NEAR(bar->value(), from + (middle - from) * 0.75, 1);
    now += 50;
    tick.advance();
    EXPECT_EQ(bar->value(), middle);
    EXPECT_FALSE(tick.isRunning());
  }
  // The override is global to the process, so it is lifted for the tests that follow.
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
