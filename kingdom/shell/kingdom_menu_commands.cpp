/*
 * Translates a menu command into one effect, from the surface shown and the calendar style;
 * nothing is carried out here. The list of disabled commands comes from running the menus' own
 * items through that same mapping, so what is enabled follows what would act. The state reported
 * to the menus carries that list.
 */
#include "kingdom/shell/kingdom_menu_commands.h"

#include "app/tovik_menu_commands.h"

namespace KingdomMenuCommands {

namespace {

// Any value other than exactly "month" counts as week.
bool monthStyle(const QString& calendarStyle) { return calendarStyle == QLatin1String("month"); }

}  // namespace

Effect effect(const MenuCommand& command, const KingdomNavigationSurface& surface, const QString& calendarStyle) {
  using K = MenuCommand::Kind;
  const bool calendarShown = surface == KingdomNavigationSurface::realm(KingdomRealmID::personal);
  const bool month = monthStyle(calendarStyle);
  switch (command.kind) {
    // The surface is not consulted, so week and month stay available from the map too.
    case K::setMode:
      if (command.mode == CalViewMode::week) return Effect::showWeek;
      if (command.mode == CalViewMode::month) return Effect::showMonth;
      return Effect::none;  // the kingdom has no day page and no agenda
    case K::today:
      return calendarShown ? Effect::today : Effect::none;
    case K::prevPage:
      if (!calendarShown) return Effect::none;
      return month ? Effect::previousMonth : Effect::previousWeek;
    case K::nextPage:
      if (!calendarShown) return Effect::none;
      return month ? Effect::nextMonth : Effect::nextWeek;
    case K::toggleSidebar:
      return Effect::toggleSidebar;
    case K::refreshCalendars:
      return Effect::refresh;
    case K::forgeQuest:
    case K::quickForge:
      return Effect::openForge;
    // A kind given no case above lands here, and its menu item shows disabled.
    default:
      return Effect::none;
  }
}

QList<MenuCommand> unavailable(const KingdomNavigationSurface& surface, const QString& calendarStyle,
                               bool canForge) {
  QList<MenuCommand> none;
  for (const MenuItemSpec& item : TovikMenuCommands::items()) {
    if (!item.command) continue;
    const Effect what = effect(*item.command, surface, calendarStyle);
    // effect() knows nothing of canForge: without the panel it still answers openForge, so the two
    // forging commands are ruled out here.
    if (what == Effect::none || (what == Effect::openForge && !canForge)) none.append(*item.command);
  }
  return none;
}

MenuBusState state(const KingdomNavigationSurface& surface, const QString& calendarStyle, bool sidebarVisible,
                   bool canForge) {
  MenuBusState s;
  // Follows the style even while the calendar is hidden: "month" on the map still reports month.
  s.mode = monthStyle(calendarStyle) ? CalViewMode::month : CalViewMode::week;
  s.hasSelection = false;
  s.canUndo = false;
  s.sidebarVisible = sidebarVisible;
  s.inspectorVisible = false;
  s.unavailable = unavailable(surface, calendarStyle, canForge);
  return s;
}

}  // namespace KingdomMenuCommands
