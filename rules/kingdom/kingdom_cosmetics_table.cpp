/*
 * Keeps the fixed table of cosmetic rewards and hands it out whole. Each row ties an item to one
 * progress metric and the count that unlocks it: mounts to weekly bosses, the pet to guild
 * seasons, decorations to campaigns. Mount thresholds rise from 2 to 16 in steps of 2, so 5 bosses
 * reach the first two mounts only.
 */
#include "rules/kingdom/kingdom_cosmetics_table.h"

namespace KingdomCosmetics {

// The list is built on the first call and lives until the program ends, so the reference stays
// valid.
const QList<CatalogRow>& catalogRows() {
  using K = Kind;
  using M = Metric;
  // Values fill CatalogRow by position, and swapping two neighbouring texts would still compile.
  // Most stories repeat their threshold in words, so a changed number needs its French text
  // changed with it. Row order matters too: the tests expect results in this order.
  static const QList<CatalogRow> rows{
      {"mount_destrier", K::mount, "cosmetic_mount_destrier", 1.1, M::weeklyBossesDefeated, 2,
       "Destrier des Braves", "Pour avoir terrassé 2 boss de la semaine."},
      {"mount_griffon", K::mount, "cosmetic_mount_griffon", 1.1, M::weeklyBossesDefeated, 4,
       "Griffon Souverain", "Pour avoir vaincu 4 boss de la semaine."},
      // The mounts named after the narrative modes unlock by the boss count
      // alone, whatever mode is current.
      {"mount_mode_heroicPapa", K::mount, "cosmetic_mount_heroicPapa", 1.1, M::weeklyBossesDefeated, 6,
       "Poney des Quêtes", "Monture héroïque, gagnée après 6 boss de la semaine."},
      {"mount_mode_darkEpic", K::mount, "cosmetic_mount_darkEpic", 1.1, M::weeklyBossesDefeated, 8,
       "Cauchemar de Braise", "Monture sombre, gagnée après 8 boss de la semaine."},
      {"mount_mode_comic", K::mount, "cosmetic_mount_comic", 1.1, M::weeklyBossesDefeated, 10,
       "Alpaga de Bureau", "Monture comique, gagnée après 10 boss de la semaine."},
      {"mount_mode_mythological", K::mount, "cosmetic_mount_mythological", 1.1, M::weeklyBossesDefeated, 12,
       "Pégase de Poche", "Monture mythologique, gagnée après 12 boss de la semaine."},
      {"mount_mode_fairyTale", K::mount, "cosmetic_mount_fairyTale", 1.1, M::weeklyBossesDefeated, 14,
       "Cerf Enchanté", "Monture de conte, gagnée après 14 boss de la semaine."},
      {"mount_mode_donjon", K::mount, "cosmetic_mount_donjon", 1.1, M::weeklyBossesDefeated, 16,
       "Mule du Donjon", "Monture de donjon, gagnée après 16 boss de la semaine."},
      {"pet_chouette", K::pet, "cosmetic_pet_chouette", 1.0, M::guildSeasonsCompleted, 1,
       "Chouette de la Guilde", "Pour avoir mené une saison de guilde à son terme."},
      {"deco_statue", K::decoration, "cosmetic_deco_statue", 1.0, M::campaignsCompleted, 1, "Statue du Héros",
       "Pour avoir mené une première campagne à sa fin."},
      {"deco_obelisque", K::decoration, "cosmetic_deco_obelisque", 1.0, M::campaignsCompleted, 3,
       "Obélisque des Campagnes", "Pour avoir accompli 3 campagnes entières."},
  };
  return rows;
}

}  // namespace KingdomCosmetics
