#pragma once
// The six realms of the kingdom map.

#include <QList>

#include "rules/core/enum_coding.h"

enum class KingdomRealm { family, personal, factions, reminders, tickets, deadlines };

template <>
struct EnumTable<KingdomRealm> {
  static constexpr EnumCase<KingdomRealm> cases[] = {
      {KingdomRealm::family, "family"},     {KingdomRealm::personal, "personal"},
      {KingdomRealm::factions, "factions"}, {KingdomRealm::reminders, "reminders"},
      {KingdomRealm::tickets, "tickets"},   {KingdomRealm::deadlines, "deadlines"},
  };
};

// The realms a user override may force a quest into. Factions and reminders
// gather their content by other means.
const QList<KingdomRealm>& forcibleRealms();
