#include "kingdom/stores/kingdom_territory_move_menu.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>

#include "data/testing/store_test_bed.h"
#include "kingdom/stores/kingdom_territory_override_store.h"

namespace {

// The menu's entries, a submenu's own entries indented under it.
QStringList menuEntries(const QMenu& menu, const QString& indent = QString()) {
  QStringList entries;
  for (QAction* action : menu.actions()) {
    entries.append(indent + action->text());
    if (action->menu()) entries += menuEntries(*action->menu(), indent + QStringLiteral("  "));
  }
  return entries;
}

QAction* entry(const QMenu& menu, const QStringList& path) {
  for (QAction* action : menu.actions()) {
    if (action->text() != path.first()) continue;
    if (path.size() == 1) return action;
    return action->menu() ? entry(*action->menu(), path.mid(1)) : nullptr;
  }
  return nullptr;
}

struct MoveMenuBed {
  StoreTestBed bed;
  KingdomTerritoryOverrideStore store{bed.folders, bed.clock};

  // Builds the menu afresh, as a context menu is each time it opens, and uses one entry.
  void choose(const QString& questID, const std::optional<QString>& calendarID, const QStringList& path) {
    QMenu menu;
    KingdomTerritoryMoveMenu::populate(menu, questID, calendarID, store);
    QAction* action = entry(menu, path);
    ASSERT_NE(action, nullptr) << path.join(u'/').toStdString();
    action->trigger();
  }
  QStringList entries(const QString& questID, const std::optional<QString>& calendarID) {
    QMenu menu;
    KingdomTerritoryMoveMenu::populate(menu, questID, calendarID, store);
    return menuEntries(menu);
  }
  std::optional<QString> resolvedRealm(const QString& questID,
                                       const std::optional<QString>& calendarID) const {
    const auto found = store.overrides().resolve(questID, calendarID);
    return found ? std::optional(found->realm) : std::nullopt;
  }
};

const QString kReset = QStringLiteral("Rendre au classement automatique");

}  // namespace

TEST(KingdomTerritoryMoveMenu, OffersEveryMovableRealmAndTheCalendarOnlyWhenKnown) {
  MoveMenuBed menu;
  EXPECT_EQ(menu.entries("quest_a", std::nullopt),
            (QStringList{"Déplacer vers…", "  Tâches", "    Seulement cette quête", "  Calendrier",
                         "    Seulement cette quête", "  Atelier des tickets", "    Seulement cette quête",
                         "  Boss", "    Seulement cette quête"}));
  const QStringList withCalendar = menu.entries("quest_a", QStringLiteral("cal"));
  EXPECT_EQ(withCalendar.count("    Toujours ce calendrier"), 4);
  EXPECT_FALSE(withCalendar.contains(kReset));
}

TEST(KingdomTerritoryMoveMenu, MovesAndGivesBackTheQuestOverrideBeforeItsCalendars) {
  MoveMenuBed menu;
  const QString cal = QStringLiteral("cal");
  menu.choose("quest_a", cal, {"Déplacer vers…", "Atelier des tickets", "Seulement cette quête"});
  menu.choose("quest_a", cal, {"Déplacer vers…", "Boss", "Toujours ce calendrier"});
  EXPECT_EQ(menu.resolvedRealm("quest_a", cal), "tickets");  // its own override comes first
  EXPECT_EQ(menu.resolvedRealm("quest_b", cal), "deadlines");

  menu.choose("quest_a", cal, {kReset});
  EXPECT_EQ(menu.resolvedRealm("quest_a", cal), "deadlines");
  EXPECT_TRUE(menu.entries("quest_a", cal).contains(kReset));  // the calendar's still applies
  menu.choose("quest_a", cal, {kReset});
  EXPECT_EQ(menu.resolvedRealm("quest_a", cal), std::nullopt);
  EXPECT_FALSE(menu.entries("quest_a", cal).contains(kReset));
}

TEST(KingdomTerritoryMoveMenu, ChoosingTheSameMoveTwiceWritesOnce) {
  MoveMenuBed menu;
  const QStringList path{"Déplacer vers…", "Calendrier", "Seulement cette quête"};
  menu.choose("quest_a", std::nullopt, path);
  const QString file = menu.bed.path(QString::fromLatin1(KingdomTerritoryOverrideStore::kFileName));
  ASSERT_TRUE(QFile::remove(file));
  menu.choose("quest_a", std::nullopt, path);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(menu.resolvedRealm("quest_a", std::nullopt), "personal");
}
