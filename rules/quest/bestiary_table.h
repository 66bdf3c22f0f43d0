#pragma once
// The monsters of every mode as written: French labels, unlocalised. Read
// through Bestiary, which localises each label at lookup. Every mode holds the
// same 31 rows, "__generic__" included.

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

// The rows of each mode but the family one, in a file of their own.
QList<Row> darkEpicRows();
QList<Row> comicRows();
QList<Row> mythologicalRows();
QList<Row> fairyTaleRows();
QList<Row> donjonRows();

}  // namespace BestiaryTable
