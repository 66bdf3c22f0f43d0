/*
 * Holds the item templates as data. Small helpers build the modifiers and the rows, build() lists
 * them, and catalog() keeps the one list made from them. The lookups and pools elsewhere copy from
 * that list, so its order reaches the loot rolls.
 */
#include "rules/quest/loot.h"

namespace Loot {

namespace {

// Sets the stat bonus and leaves the other modifiers absent; build() adds to the result where an
// item grants more.
ItemMods stat(StatMap bonus) {
  ItemMods m;
  m.statBonus = std::move(bonus);
  return m;
}

// Boosts the XP of one archetype: ("repas_cuisine", 1.5, strength 2) grants both the multiplier
// and the stats, while ("reunion", 1.3) leaves statBonus absent.
ItemMods archetype(const char* id, double mult, std::optional<StatMap> bonus = std::nullopt) {
  ItemMods m;
  m.archetypeXp = ArchetypeXp{QString::fromLatin1(id), mult};
  m.statBonus = std::move(bonus);
  return m;
}

QList<Template> build() {
  using R = Rarity;
  using S = StatKey;
  // One name serves three columns, as nullopt converts to an empty slot, modifiers or set alike.
  const auto none = std::nullopt;
  const auto set = [](const char* id) { return std::optional<QString>(QString::fromLatin1(id)); };
  const auto t = [](const char* id, Rarity rarity, std::optional<Slot> slot, std::optional<ItemMods> mods,
                    std::optional<QString> set, bool cursed = false) {
    // Filled by position, so the arguments follow the field order of Template. The ids are plain
    // ASCII, for which Latin-1 is enough.
    return Template{QString::fromLatin1(id), rarity, slot, std::move(mods), std::move(set), cursed};
  };

  // Items that grant more than stat() or archetype() can express are put together here, ahead of
  // the table. Those without a stat bonus, such as masque and heaume, start from an empty
  // ItemMods.
  ItemMods poussette = stat({{S::strength, 2}});
  poussette.bossPower = 1;
  ItemMods portebebe = stat({{S::love, 1}, {S::strength, 1}});
  portebebe.bossPower = 1;
  ItemMods visiere = stat({{S::wisdom, 1}});
  visiere.goldMult = 1.1;
  ItemMods masque;
  masque.energyRegen = 3;
  masque.chaosDecayBonus = 1;
  ItemMods clef = stat({{S::strength, 1}});
  clef.bossPower = 1;
  ItemMods bourse = stat({{S::love, 1}});
  bourse.goldMult = 1.15;
  ItemMods veilleuseEtoilee = stat({{S::wisdom, 2}});
  veilleuseEtoilee.energyRegen = 4;
  ItemMods besace = stat({{S::strength, 1}});
  besace.goldMult = 1.2;
  ItemMods veilleusePortative;
  veilleusePortative.energyRegen = 3;
  veilleusePortative.chaosDecayBonus = 2;
  ItemMods peluche = stat({{S::love, 1}});
  peluche.energyRegen = 4;
  ItemMods couronne = stat({{S::love, 5}});
  couronne.xpMult = 1.1;
  couronne.bossPower = 2;
  ItemMods heaume;
  heaume.energyRegen = 12;
  ItemMods epee = stat({{S::strength, 5}});
  epee.bossPower = 3;

  // Row order matters, because pools keep it and an index picks from them. The rare pool has 8
  // templates, so pickIndex(8, 0.25) is 2, casque_antibruit; a rare row inserted above it would
  // make the same draw give poussette_tt. Each set id appears on exactly three rows, the number of
  // piece names a set skin holds. The last two rows pass true for cursed, which keeps them out of
  // pools().
  return {
      t("lingette_survie", R::common, none, stat({{S::strength, 1}}), none),
      t("chaussette_orpheline", R::common, none, stat({{S::chaos, 1}}), none),
      t("gants_manutention", R::common, none, stat({{S::strength, 1}}), none),
      t("doudou_rechange", R::common, none, stat({{S::love, 1}}), none),
      t("tetine_apaisement", R::common, none, stat({{S::wisdom, 1}}), none),
      t("bandeau_fatigue", R::common, Slot::tete, stat({{S::wisdom, 1}}), none),
      t("gourde_isotherme", R::common, Slot::main, stat({{S::strength, 1}}), none),
      t("bracelet_perles", R::common, Slot::talisman, stat({{S::love, 1}}), none),
      t("cafe_guerrier", R::rare, none, none, none),
      t("poussette_tt", R::rare, Slot::main, poussette, none),
      t("casque_antibruit", R::rare, Slot::tete, archetype("reunion", 1.3), none),
      t("portebebe", R::rare, Slot::talisman, portebebe, none),
      t("visiere_marchand", R::rare, Slot::tete, visiere, set("panoplie_marchand")),
      t("masque_sommeil", R::rare, Slot::tete, masque, set("tenue_insomniaque")),
      t("clef_a_molette", R::rare, Slot::main, clef, none),
      t("bourse_porte_bonheur", R::rare, Slot::talisman, bourse, set("panoplie_marchand")),
      t("coussin_grossesse", R::epic, Slot::talisman, archetype("femme_enceinte", 1.4), none),
      t("veilleuse_etoilee", R::epic, Slot::tete, veilleuseEtoilee, none),
      t("grimoire_recettes", R::epic, Slot::main, archetype("repas_cuisine", 1.5, StatMap{{S::strength, 2}}),
        none),
      t("besace_pieces", R::epic, Slot::main, besace, set("panoplie_marchand")),
      t("veilleuse_portative", R::epic, Slot::main, veilleusePortative, set("tenue_insomniaque")),
      t("medaillon_famille", R::epic, Slot::talisman,
        archetype("jeu_avec_enfant", 1.4, StatMap{{S::love, 1}}), none),
      t("peluche_anti_cauchemar", R::epic, Slot::talisman, peluche, set("tenue_insomniaque")),
      t("lingette_legendaire", R::legendary, Slot::talisman, archetype("couche_bebe", 1.5),
        set("reliques_pere")),
      t("couronne_legendaire", R::legendary, Slot::tete, couronne, set("reliques_pere")),
      t("heaume_sommeil", R::legendary, Slot::tete, heaume, set("reliques_pere")),
      t("epee_du_quotidien", R::legendary, Slot::main, epee, none),
      t("tasse_froide", R::common, none, none, none, true),
      t("couche_deborde", R::common, none, none, none, true),
  };
}

}  // namespace

const QList<Template>& catalog() {
  // Built once, at the first call, even when several threads make it together. The reference stays
  // valid until the program ends, and the other tables can rely on the list being complete when
  // they are first built.
  static const QList<Template> templates = build();
  return templates;
}

}  // namespace Loot
