#pragma once
// What the application's menus do in the kingdom. "Aujourd'hui" and the
// previous and next chapters move the kingdom's calendar (the personal
// realm's week or month) while it shows; "Semaine" and "Mois" show that
// calendar in that style from any surface; the sidebar and the refresh act
// on every surface. "Forger une quête" and "Forger depuis l'ajout rapide"
// open the forge panel from every surface, the kingdom having neither the
// calendar's editor nor its quick-add field, when the app has the panel.
// Every other command has no meaning in the kingdom: the menus show it
// disabled rather than letting it do nothing.

#include <QList>
#include <QString>

#include "app/menu_bus_bridge.h"
#include "kingdom/core/kingdom_navigation_surface.h"

namespace KingdomMenuCommands {

enum class Effect {
  none,
  today,
  previousWeek,
  nextWeek,
  previousMonth,
  nextMonth,
  showWeek,
  showMonth,
  toggleSidebar,
  refresh,
  openForge,
};

// `calendarStyle` is the kingdom calendar's stored style, "week" or "month".
Effect effect(const MenuCommand& command, const KingdomNavigationSurface& surface, const QString& calendarStyle);
// Every command of the menus whose effect on the surface is none, or is to
// open a forge panel the app does not have (`canForge` false).
QList<MenuCommand> unavailable(const KingdomNavigationSurface& surface, const QString& calendarStyle,
                               bool canForge);
// What the kingdom reports to the menus: no selection, nothing to undo, no
// inspector, the calendar's style as the view mode.
MenuBusState state(const KingdomNavigationSurface& surface, const QString& calendarStyle, bool sidebarVisible,
                   bool canForge);

}  // namespace KingdomMenuCommands
