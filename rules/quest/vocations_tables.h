#pragma once
// The content of the vocations: aliases, starting deltas, passives and the
// French display texts of every mode.

#include <QHash>
#include <QString>

#include "rules/quest/item_mods.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/stats.h"
#include "rules/quest/vocation_role.h"

namespace VocationsTables {

struct DisplayRow {
  const char* name;  // French
  const char* emoji;
  const char* tagline;  // French
};

// Lower-case identifier -> role.
const QHash<QString, VocationRole>& aliases();
StatMap startDelta(VocationRole role);
ItemMods passive(VocationRole role);
const DisplayRow& display(RPGMode mode, VocationRole role);

}  // namespace VocationsTables
