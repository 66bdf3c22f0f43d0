#include "app/menu_command.h"

bool MenuCommand::operator==(const MenuCommand& other) const {
  if (kind != other.kind) return false;
  if (kind == Kind::reschedule) return days == other.days;
  if (kind == Kind::setMode) return mode == other.mode;
  return true;
}
