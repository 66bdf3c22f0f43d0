#pragma once
// A collection of items whose owner earns a bonus once every piece is in the
// inventory; wearing the pieces is not required.

#include <QStringList>

#include "rules/quest/item_mods.h"

struct EquipmentSet {
  QString id;
  QStringList itemTemplateIds;  // catalogue template ids, not item ids
  ItemMods bonus;

  bool operator==(const EquipmentSet&) const = default;
};
