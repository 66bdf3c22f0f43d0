// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/command_palette.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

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
  QTest::keyClicks(palette.searchField(), QStringLiteral("sombre"));
  QTest::keyClick(palette.searchField(), Qt::Key_Down);  // one row: stays
  EXPECT_EQ(palette.model().selected(), 0);
  QTest::keyClick(palette.searchField(), Qt::Key_Return);
  EXPECT_EQ(r.events, (QStringList{QStringLiteral("close"), QStringLiteral("appearance dark")}));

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
  palette.runRow(2);
  EXPECT_EQ(r.events,
            (QStringList{QStringLiteral("close"),
                         QStringLiteral("command %1").arg(int(MenuCommand::Kind::banishSelected))}));
}

}  // namespace
