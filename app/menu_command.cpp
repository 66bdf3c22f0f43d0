/*
 * Gives each page mode its letter, and compares commands by kind and only the payload that kind
 * uses: two undoMove commands with different days are equal, two reschedule commands with
 * different days are not.
 */
#include "app/menu_command.h"

#include "rules/core/loc.h"

QString viewModeKey(CalViewMode mode) {
  switch (mode) {
    case CalViewMode::day:
      return Loc::string("keys.viewMode.day", "j");
    case CalViewMode::week:
      return Loc::string("keys.viewMode.week", "s");
    case CalViewMode::month:
      return Loc::string("keys.viewMode.month", "m");
    case CalViewMode::agenda:
      break;
  }
  return Loc::string("keys.viewMode.agenda", "a");
}

bool MenuCommand::operator==(const MenuCommand& other) const {
  if (kind != other.kind) return false;
  if (kind == Kind::reschedule) return days == other.days;
  if (kind == Kind::setMode) return mode == other.mode;
  return true;
}
