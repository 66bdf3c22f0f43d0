#pragma once
// The monsters of every mode as written: French labels, unlocalised. Read
// through Bestiary, which localises each label at lookup. Every mode holds the
// "__generic__" row; a mode whose rows are still missing falls back to it for
// the others.

#include <QList>
#include <QPair>
#include <array>

#include "rules/quest/rpg_mode.h"

namespace BestiaryTable {

struct MenaceRow {
  const char* label;
  const char* emoji;
};

struct Row {
  const char* key;                 // an archetype id, "inconnu" or "__generic__"
  std::array<MenaceRow, 5> tiers;  // tier 1 first
};

// One table per mode, all six modes, rows in declaration order.
const QList<QPair<RPGMode, QList<Row>>>& tables();

}  // namespace BestiaryTable
