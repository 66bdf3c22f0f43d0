/*
 * Turns the choices open to a quest into a list of plain entries, then that list into a native
 * menu. An entry's shape decides what it becomes: one with children is a submenu, one with an
 * action is a clickable entry, one with neither is a divider. Each click reaches the single
 * callback with the action of its entry.
 */
#include "calendar/grid/event_context_menu.h"

#include <QIcon>
#include <QMenu>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"

namespace EventContextMenu {

QList<Item> items(bool canReschedule, bool needsResponse) {
  QList<Item> out;
  out.append({Action::edit, localized("Éditer"), QStringLiteral("pencil"), {}});
  if (canReschedule) {
    out.append(
        {std::nullopt,
         localized("Replanifier"),
         QStringLiteral("calendar.badge.clock"),
         {{Action::tomorrowSameTime, localized("Demain, même heure"), QStringLiteral("arrow.right"), {}},
          {Action::inOneWeek, localized("Dans une semaine"), QStringLiteral("calendar"), {}}}});
  }
  if (needsResponse)
    out.append({Action::respond,
                localized("Répondre à l'invitation"),
                QStringLiteral("calendar.badge.checkmark"),
                {}});
  out.append({std::nullopt, QString(), QString(), {}});
  out.append({Action::remove, localized("Supprimer"), QStringLiteral("trash"), {}});
  return out;
}

namespace {

// The pixmap is drawn in the theme's current text colour and at the widget's pixel ratio when the
// menu is built; a later theme change does not recolour it.
QIcon iconOf(const QString& symbol, const QWidget* on) {
  if (symbol.isEmpty()) return {};
  return QIcon(IconCatalogue::pixmap(symbol, Theme::color(Theme::text, on), 16, on->devicePixelRatioF()));
}

void fill(QMenu* menu, const QList<Item>& items, const std::function<void(Action)>& onAction) {
  for (const Item& item : items) {
    // Children must be checked before the action: a submenu has no action either and would
    // otherwise turn into a divider.
    if (!item.children.isEmpty()) {
      QMenu* sub = menu->addMenu(iconOf(item.symbol, menu), item.title);
      fill(sub, item.children, onAction);
    } else if (!item.action) {
      menu->addSeparator();
    } else {
      const Action action = *item.action;
      // The callback and the action are captured by value, so the menu does not depend on the item
      // list after building. The menu is the connection's context, which ends the connection with
      // it.
      QObject::connect(menu->addAction(iconOf(item.symbol, menu), item.title), &QAction::triggered, menu,
                       [onAction, action] { onAction(action); });
    }
  }
}

}  // namespace

// The parent owns the menu; with a null parent the caller must delete it. Submenus are children of
// their menu and go with it.
QMenu* build(const QList<Item>& items, std::function<void(Action)> onAction, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("event-context-menu"));
  fill(menu, items, onAction);
  return menu;
}

}  // namespace EventContextMenu
