// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/menu_bar_item.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QToolButton>

#include "data/testing/quest_store_fixture.h"

namespace {

// A main window whose menu bar holds the app's menu, over an empty quest store.
struct MenuBarItemTest : ::testing::Test {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  MenuBarModel model{store};
  QMainWindow window;

  MenuBarItemTest() {
    window.menuBar()->addMenu(QStringLiteral("Kelvara"));
    window.resize(900, 300);
  }
  // The window shown, and the button the item put in its menu bar's corner.
  QToolButton* showCornerButton() {
    window.show();
    QApplication::processEvents();
    return window.menuBar()->findChild<QToolButton*>(QStringLiteral("menu-bar-item"));
  }
};

// Without a tray (the offscreen platform has none) the title is a button in
// the menu bar's corner: a longer title widens it, in full.
TEST_F(MenuBarItemTest, TheCornerButtonShowsTheWholeTitleAsItChanges) {
  MenuBarItem item(model, &window, false, {});
  QToolButton* button = showCornerButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Kelvara"));

  Quest next = questAt(QStringLiteral("quest_r"), "2025-03-17T11:01:00+01:00");
  next.name = QStringLiteral("Conseil de la guilde marchande");
  next.emoji = QStringLiteral("🗡️");
  store.setSource(QuestSource::agenda);
  store.setQuests({next});
  model.refresh();
  QApplication::processEvents();
  EXPECT_EQ(button->text(), model.barTitle());
  EXPECT_NE(button->text(), QStringLiteral("Kelvara"));
  EXPECT_GE(button->width(), button->sizeHint().width());
}

// The panel goes away as a menu would: Escape, a click elsewhere, or a
// click on the item that opened it (which does not open it again).
TEST_F(MenuBarItemTest, ThePanelClosesOnEscapeAndOnAClickOutsideIt) {
  MenuBarItem item(model, &window, false, [] { return new QWidget; });
  QToolButton* button = showCornerButton();
  ASSERT_NE(button, nullptr);
  const QPoint onButton = button->mapTo(&window, button->rect().center());
  const struct {
    const char* name;
    std::function<void()> close;
  } closings[] = {
      {"Escape", [&] { QTest::keyClick(item.panel(), Qt::Key_Escape); }},
      {"a click elsewhere",
       [&] { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(20, 200)); }},
      {"a click on the item",
       [&] { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onButton); }},
  };
  for (const auto& c : closings) {
    button->click();
    ASSERT_TRUE(item.panel() && item.panel()->isVisible()) << c.name;
    c.close();
    QApplication::processEvents();
    EXPECT_FALSE(item.panel()->isVisible()) << c.name;
  }
}

// With a tray, the icon carries the menu it was given and the window keeps
// no button of its own.
TEST_F(MenuBarItemTest, ATrayIconCarriesTheAppsMenu) {
  QMenu menu;
  menu.addAction(QStringLiteral("Voir la semaine"));
  MenuBarItem item(model, &window, true, {}, &menu);
  ASSERT_TRUE(item.usesTray());
  EXPECT_EQ(item.trayIcon()->contextMenu(), &menu);
  EXPECT_EQ(item.trayIcon()->toolTip(), QStringLiteral("Kelvara"));
  EXPECT_EQ(showCornerButton(), nullptr);
}

}  // namespace
