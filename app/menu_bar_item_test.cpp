#include "app/menu_bar_item.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolButton>

#include "data/testing/quest_store_fixture.h"

namespace {

// Without a tray (the offscreen platform has none) the title is a button in
// the menu bar's corner: a longer title widens it, in full.
TEST(MenuBarItem, TheCornerButtonShowsTheWholeTitleAsItChanges) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  MenuBarModel model(store);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("Kelvara"));
  window.resize(900, 300);
  MenuBarItem item(model, &window, {});
  window.show();
  QApplication::processEvents();
  auto* button = window.menuBar()->findChild<QToolButton*>(QStringLiteral("menu-bar-item"));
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

}  // namespace
