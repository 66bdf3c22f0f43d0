/*
 * Checks the context menu at both of its stages. The entry list is flattened to titles and
 * compared for the four combinations of all-day and awaited answer. The native menu is built with
 * everything on offer, and its entries are triggered in order to see which actions reach the
 * callback.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "calendar/grid/event_context_menu.h"

// What a secondary click on a block or a chip offers, as the titles read in
// order: "-" is the divider, a submenu's entries follow its title indented.

namespace {

QStringList titles(const QList<EventContextMenu::Item>& items, const QString& indent = {}) {
  QStringList out;
  for (const auto& item : items) {
    // A submenu carries no action, so its children are what tell it from a divider. A divider is
    // written without indent at any depth.
    out.append(item.action || !item.children.isEmpty() ? indent + item.title : QStringLiteral("-"));
    out.append(titles(item.children, indent + QStringLiteral("  ")));
  }
  return out;
}

}  // namespace

TEST(EventContextMenu, OffersWhatTheQuestAllows) {
  struct Case {
    bool allDay, needsResponse;
    QStringList expected;
  };
  const QString respond = QStringLiteral("Répondre à l'invitation");
  const QStringList timed{QStringLiteral("Éditer"), QStringLiteral("Replanifier"),
                          QStringLiteral("  Demain, même heure"), QStringLiteral("  Dans une semaine")};
  const Case cases[] = {
      {false, false, timed + QStringList{"-", QStringLiteral("Supprimer")}},
      {true, false, {QStringLiteral("Éditer"), "-", QStringLiteral("Supprimer")}},
      {false, true, timed + QStringList{respond, "-", QStringLiteral("Supprimer")}},
      {true, true, {QStringLiteral("Éditer"), respond, "-", QStringLiteral("Supprimer")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventContextMenu::canReschedule(c.allDay), !c.allDay);
    // The first argument goes through canReschedule, so the table is written in terms of all-day
    // quests and covers that rule together with the list.
    EXPECT_EQ(titles(EventContextMenu::items(EventContextMenu::canReschedule(c.allDay), c.needsResponse)),
              c.expected)
        << c.allDay << c.needsResponse;
  }
}

TEST(EventContextMenu, EachEntryOfTheNativeMenuRunsItsAction) {
  QList<EventContextMenu::Action> ran;
  QMenu* menu = EventContextMenu::build(
      EventContextMenu::items(true, true), [&](EventContextMenu::Action a) { ran.append(a); }, nullptr);
  QList<QAction*> leaves;
  // A submenu is replaced by its entries at the place where it stands, which keeps the order of
  // the menu. This goes one level down, as deep as the list nests.
  for (QAction* a : menu->actions()) {
    if (a->menu())
      leaves.append(a->menu()->actions());
    else if (!a->isSeparator())
      leaves.append(a);
  }
  // trigger() does nothing on a disabled action, so a disabled entry would be missing from the
  // recorded list.
  for (QAction* a : leaves) a->trigger();
  using A = EventContextMenu::Action;
  EXPECT_EQ(ran, (QList<A>{A::edit, A::tomorrowSameTime, A::inOneWeek, A::respond, A::remove}));
  // Built without a parent, the menu belongs to the test.
  delete menu;
}
