/*
 * Holds the fixed tables of slots, labels, sets and rarity ranks. The tables are function-local
 * statics, built on first use and then shared, so the returned references stay valid while the
 * program runs. setsById copies its entries from SETS, which makes SETS the one place to edit a
 * set.
 */
#include "rules/progression/equipment.h"

#include "rules/core/loc.h"

namespace Equipment {

const QList<Slot>& SLOTS() {
  // autoEquip returns its choices in this order.
  static const QList<Slot> order{Slot::tete, Slot::main, Slot::talisman};
  return order;
}

const QMap<Slot, QString>& SLOT_LABEL() {
  static const QMap<Slot, QString> labels{{Slot::tete, QStringLiteral("Tête")},
                                          {Slot::main, QStringLiteral("Main")},
                                          {Slot::talisman, QStringLiteral("Talisman")}};
  return labels;
}

// Looked up on each call, unlike SLOT_LABEL, so that a change of language shows at once.
QString localizedSlotLabel(Slot slot) {
  switch (slot) {
    case Slot::tete:
      return Loc::string("equipment.slot.tete", "Tête");
    case Slot::main:
      return Loc::string("equipment.slot.main", "Main");
    case Slot::talisman:
      return Loc::string("equipment.slot.talisman", "Talisman");
  }
  // Only a value outside the enumerators gets here, and the map then yields a default QString.
  return SLOT_LABEL().value(slot);
}

const QList<EquipmentSet>& SETS() {
  static const QList<EquipmentSet> sets = [] {
    // Modifiers left unset here stay empty optionals, which applyMods skips.
    ItemMods reliques;
    reliques.xpMult = 1.15;
    reliques.bossPower = 2;
    ItemMods marchand;
    marchand.goldMult = 1.3;
    ItemMods insomniaque;
    insomniaque.energyRegen = 4;
    insomniaque.chaosDecayBonus = 6;
    return QList<EquipmentSet>{
        {QStringLiteral("reliques_pere"),
         {QStringLiteral("lingette_legendaire"), QStringLiteral("couronne_legendaire"),
          QStringLiteral("heaume_sommeil")},
         reliques},
        {QStringLiteral("panoplie_marchand"),
         {QStringLiteral("visiere_marchand"), QStringLiteral("besace_pieces"),
          QStringLiteral("bourse_porte_bonheur")},
         marchand},
        {QStringLiteral("tenue_insomniaque"),
         {QStringLiteral("masque_sommeil"), QStringLiteral("veilleuse_portative"),
          QStringLiteral("peluche_anti_cauchemar")},
         insomniaque},
    };
  }();
  return sets;
}

const QHash<QString, EquipmentSet>& setsById() {
  // Calling SETS inside the initialiser ensures the list exists before it is indexed.
  static const QHash<QString, EquipmentSet> byId = [] {
    QHash<QString, EquipmentSet> map;
    for (const EquipmentSet& set : SETS()) map.insert(set.id, set);
    return map;
  }();
  return byId;
}

// These ranks feed score, where each step weighs 100 points, so renumbering them changes which
// items autoEquip picks.
qint64 rarityRank(Rarity rarity) {
  switch (rarity) {
    case Rarity::common:
      return 0;
    case Rarity::rare:
      return 1;
    case Rarity::epic:
      return 2;
    case Rarity::legendary:
      return 3;
  }
  return 0;
}

}  // namespace Equipment
