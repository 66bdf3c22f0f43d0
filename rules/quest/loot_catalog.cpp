/*
 * Derives three views from catalog(): by id, by rarity and the cursed templates. Each is built at
 * its first call, holds copies and is never changed afterwards.
 */
#include "rules/quest/loot.h"

namespace Loot {

const QHash<QString, Template>& templatesById() {
  static const QHash<QString, Template> byId = [] {
    QHash<QString, Template> map;
    for (const auto& t : catalog()) map.insert(t.id, t);
    return map;
  }();
  return byId;
}

const QHash<Rarity, QList<Template>>& pools() {
  static const QHash<Rarity, QList<Template>> byRarity = [] {
    QHash<Rarity, QList<Template>> map;
    for (const auto& t : catalog()) {
      // Appending in catalogue order keeps each pool in that order. The common pool gets 8 of the
      // 10 common templates, as two are cursed.
      if (!t.cursed) map[t.rarity].append(t);
    }
    return map;
  }();
  return byRarity;
}

const QList<Template>& cursedPool() {
  static const QList<Template> cursed = [] {
    QList<Template> list;
    for (const auto& t : catalog()) {
      if (t.cursed) list.append(t);
    }
    return list;
  }();
  return cursed;
}

}  // namespace Loot
