/*
 * Keeps two ordered tables of French texts, keyed by time of day and by tier, and one label for
 * tiers the second table doesn't name. Both tables are function-local statics, built on the first
 * call and returned by const reference, so callers share one copy.
 */
#include "rules/quest/quest_engine_table.h"

namespace QuestEngineTable {

const QList<QPair<TimeOfDay, const char*>>& todFlavor() {
  static const QList<QPair<TimeOfDay, const char*>> table = {
      {TimeOfDay::aube, "Aux premières lueurs, alors que le monde dort encore,"},
      {TimeOfDay::jour, ""},
      {TimeOfDay::soir, "Le jour décline, les ombres s'allongent —"},
      {TimeOfDay::nuit, "En pleine nuit, quand le courage se mesure à la fatigue,"},
  };
  return table;
}

const QList<QPair<qint64, const char*>>& heroicLabel() {
  static const QList<QPair<qint64, const char*>> table = {
      {1, "L'écraser d'un revers, avec panache"},
      {2, "Le terrasser à mains nues, en hurlant"},
      {3, "Lever ta lame et charger sans trembler"},
      {4, "Le regarder dans les yeux et ne pas ciller"},
      {5, "Le défier — pour la légende"},
  };
  return table;
}

const char* heroicLabelFallback() { return "Charger sans trembler, lame au clair"; }

}  // namespace QuestEngineTable
