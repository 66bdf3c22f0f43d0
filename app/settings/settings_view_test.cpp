#include "app/settings/settings_view.h"

#include <gtest/gtest.h>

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

}  // namespace
