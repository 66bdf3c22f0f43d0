/*
 * Lists the kinds of source and gives each the text that toString and an activity's id rely on.
 */
#pragma once
// The sources an actor's work on the map comes from.

#include "rules/core/enum_coding.h"

enum class KingdomMapActivityKind { nestrova, todoist, notion, linear, calendar, reminders, guild };

// A kind added to the enum needs its row here too to have a text.
template <>
struct EnumTable<KingdomMapActivityKind> {
  static constexpr EnumCase<KingdomMapActivityKind> cases[] = {
      {KingdomMapActivityKind::nestrova, "nestrova"}, {KingdomMapActivityKind::todoist, "todoist"},
      {KingdomMapActivityKind::notion, "notion"},     {KingdomMapActivityKind::linear, "linear"},
      {KingdomMapActivityKind::calendar, "calendar"}, {KingdomMapActivityKind::reminders, "reminders"},
      {KingdomMapActivityKind::guild, "guild"},
  };
};
