#pragma once
// The monster that embodies a quest's threat, per narrative mode, archetype
// and tier: a small nuisance at tier 1, a legendary foe at tier 5.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "rules/quest/rpg_mode.h"

namespace Bestiary {

struct Menace {
  QString label;  // localised when it comes out of menace()
  QString emoji;  // never localised
  bool operator==(const Menace&) const = default;
};

// Row key (an archetype id, "inconnu" or "__generic__") to the five monsters
// of tiers 1 to 5, French labels.
using Table = QHash<QString, QList<Menace>>;

// The six tables, built once.
const QMap<RPGMode, Table>& byMode();

// The monster of a mode, archetype and tier. The tier is clamped into 1...5;
// an absent id, or one without a row (ids match exactly, case included), takes
// the "__generic__" row. The label is looked up under
// "bestiary.<mode>.<row key>.<clamped tier>".
Menace menace(RPGMode mode, const std::optional<QString>& archetypeId, qint64 tier);

}  // namespace Bestiary
