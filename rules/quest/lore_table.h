#pragma once
// The narrative vocabulary of the five modes that have their own voice, as
// written: French texts, unlocalised. Read through Lore, which localises every
// entry at each lookup. A list or map left empty for a mode reads as absent,
// so the callers fall back to the family texts for it.

#include <QList>
#include <QPair>

#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"

namespace LoreTable {

template <class Value>
using Keyed = QList<QPair<const char*, Value>>;

struct PackRow {
  QList<const char*> subjectTemplates;             // each holds "{x}" once
  Keyed<const char*> intros;                       // by archetype id
  Keyed<QList<const char*>> questNames;            // by archetype id
  QList<const char*> heroicLabels;                 // tier 1 first
  QList<const char*> heroicConsequences;           // each holds two "%@": emoji, then label
  QList<QPair<TimeOfDay, const char*>> todFlavor;  // never `jour`
  Keyed<const char*> biomes;                       // by biome key
  Keyed<const char*> moveNames;                    // by combat move id
  Keyed<const char*> moveFlavors;
  const char* nemesisName = "";
  const char* nemesisEmoji = "";
  QList<const char*> forms;  // the nemesis's five forms
};

// darkEpic, comic, mythological, fairyTale, donjon: the family mode has none.
const QList<QPair<RPGMode, PackRow>>& packs();

// One mode's pack each, in a file of its own; packs() gathers them once.
PackRow darkEpicPack();
PackRow comicPack();
PackRow mythologicalPack();
PackRow fairyTalePack();
PackRow donjonPack();
// The heroic consequences of the family mode, which has no pack.
const QList<const char*>& familyHeroicConsequences();

}  // namespace LoreTable
