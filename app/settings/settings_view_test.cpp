// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/settings/settings_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include "platform/preferences/memory_preferences.h"

namespace {

QStringList titles(const SettingsView& view) {
  QStringList out;
  for (int i = 0; i < view.tabs()->count(); ++i) out.append(view.tabs()->tabText(i));
  return out;
}

TEST(SettingsView, SevenTabsInOrderOpeningOnTheLastOneUsed) {
  MemoryPreferences prefs;
  {
    SettingsView view(prefs, {});
    EXPECT_EQ(titles(view),
              (QStringList{QStringLiteral("Général"), QStringLiteral("Héros"), QStringLiteral("Guilde"),
                           QStringLiteral("Intégrations"), QStringLiteral("Fuseaux"),
                           QStringLiteral("Mises à jour"), QStringLiteral("Aide")}));
    EXPECT_EQ(view.tabs()->currentIndex(), 0);
    EXPECT_EQ(view.size(), QSize(560, 540));
    EXPECT_FALSE(prefs.stringValue(QStringLiteral("settings.selectedTab")));
    view.tabs()->setCurrentIndex(6);
    EXPECT_EQ(prefs.stringValue(QStringLiteral("settings.selectedTab")), QStringLiteral("help"));
  }
  {
    SettingsView view(prefs, {});
    EXPECT_EQ(view.tabs()->tabText(view.tabs()->currentIndex()), QStringLiteral("Aide"));
    // Another screen picks a tab while the window is open.
    SettingsView::select(prefs, SettingsTab::guild);
    EXPECT_EQ(view.tabs()->tabText(view.tabs()->currentIndex()), QStringLiteral("Guilde"));
  }
}

TEST(SettingsView, AnUnknownStoredTabShowsGeneralAndIsKept) {
  MemoryPreferences prefs;
  prefs.set(QStringLiteral("settings.selectedTab"), QStringLiteral("Aide"));
  SettingsView view(prefs, [](SettingsTab tab, QWidget* parent) -> QWidget* {
    if (tab != SettingsTab::timezones) return nullptr;
    auto* page = new QWidget(parent);
    page->setAccessibleName(QStringLiteral("fuseaux"));
    return page;
  });
  EXPECT_EQ(view.tabs()->currentIndex(), 0);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("settings.selectedTab")), QStringLiteral("Aide"));
  EXPECT_EQ(view.page(SettingsTab::timezones)->accessibleName(), QStringLiteral("fuseaux"));
  EXPECT_EQ(view.page(SettingsTab::timezones)->objectName(), QStringLiteral("timezones"));
  EXPECT_EQ(SettingsView::selected(prefs), SettingsTab::general);
}

TEST(SettingsView, EscapeAndControlWCloseTheWindowFromAnywhereInIt) {
  MemoryPreferences prefs;
  QLineEdit* field = nullptr;
  SettingsView view(prefs, [&field](SettingsTab tab, QWidget* parent) -> QWidget* {
    if (tab != SettingsTab::general) return nullptr;
    return field = new QLineEdit(parent);
  });
  struct Case {
    const char* name;
    QWidget* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {"Escape", view.tabs()->tabBar(), Qt::Key_Escape, Qt::NoModifier},
      {"Escape in a field", field, Qt::Key_Escape, Qt::NoModifier},
      {"Ctrl+W", view.tabs()->tabBar(), Qt::Key_W, Qt::ControlModifier},
      {"Ctrl+W in a field", field, Qt::Key_W, Qt::ControlModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    c.focus->setFocus();
    QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
    EXPECT_FALSE(view.isVisible());
  }
}

}  // namespace
