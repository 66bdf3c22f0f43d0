/*
 * Gathers the five packs into one table keyed by mode and holds the family mode's heroic
 * consequences beside it. Both are built on first use and then shared by reference for the rest of
 * the run.
 */
#include "rules/quest/lore_table.h"

namespace LoreTable {

// The family mode has no row here, so a search by mode must cope with finding nothing.
const QList<QPair<RPGMode, PackRow>>& packs() {
  // A function-local static is initialised once, even with concurrent first calls, and does not
  // depend on the initialisation order of other files.
  static const QList<QPair<RPGMode, PackRow>> table = {{RPGMode::darkEpic, darkEpicPack()},
                                                       {RPGMode::comic, comicPack()},
                                                       {RPGMode::mythological, mythologicalPack()},
                                                       {RPGMode::fairyTale, fairyTalePack()},
                                                       {RPGMode::donjon, donjonPack()}};
  return table;
}

const QList<const char*>& familyHeroicConsequences() {
  // Position matters: the pick is the seed's hash modulo five, so reordering changes the text a
  // given seed yields.
  static const QList<const char*> list = {
      "Tu affrontes %@ %@ les yeux dans les yeux. Le cœur cogne, la sueur perle — et tu tiens bon. Gloire et "
      "tumulte.",
      "Tu charges %@ %@ sans réfléchir. Ça passe ou ça casse — et ça passe. Les enfants n'en sauront jamais "
      "rien.",
      "Face à %@ %@, tu ne recules pas d'un pouce. La fatigue hurle, mais ta volonté hurle plus fort. "
      "Victoire arrachée.",
      "Tu empoignes %@ %@ à bras-le-corps. C'est rude, c'est sale, c'est héroïque — tu en ressors lessivé "
      "mais debout.",
      "%@ %@ se dresse ; tu réponds par un cri et un dernier élan. Le foyer tremble, puis se tait. Légende "
      "du quotidien."};
  return list;
}

}  // namespace LoreTable
