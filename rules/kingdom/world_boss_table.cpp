/*
 * Holds the fixed texts of the world boss: its forms, the rage messages and the words banner names
 * are put together from. Each table is built on the first call and handed out by reference, which
 * stays valid for later calls.
 */
#include "rules/kingdom/world_boss_table.h"
#include "rules/kingdom/world_boss.h"

namespace WorldBoss {

// Position matters as much as content: a form is chosen by hash, so reordering, inserting or
// removing an entry changes the form some weeks get. U+FE0F after U+2620 asks for the emoji
// drawing instead of the plain text symbol.
const QList<Form>& forms() {
  static const QList<Form> table{
      {"kraken", "Seigneur Orc des Brumes", "Orc Warlord of the Mists", QStringLiteral("\U0001FA93")},
      {"sandworm", "Dragon des Sabliers", "Dragon of the Hourglasses", QStringLiteral("\U0001F409")},
      {"hydra", "Chevalier Mort-Vivant", "Undead Knight", QStringLiteral("\U0001F480")},
      {"golem", "Sorcier d'Encre", "Ink Sorcerer", QStringLiteral("\U0001F9D9")},
      {"chimera", "Liche des Brouillons", "Lich of Drafts", QStringLiteral("\u2620\uFE0F")},
      {"leviathan", QString::fromUtf8("Démon des Veilles"), "Demon of Vigils", QStringLiteral("\U0001F479")},
  };
  return table;
}

// Kept in rising threshold order; the events reached at 75 are expected to end with "bridge".
const QList<RageEvent>& rageEvents() {
  static const QList<RageEvent> table{
      {25, "market", QString::fromUtf8("Le marché du Royaume est saccagé — les étals volent en éclats."),
       QString::fromUtf8("The Kingdom's market is ransacked — stalls shatter to splinters.")},
      {50, "lanterns", QString::fromUtf8("Les lanternes des ruelles s'éteignent une à une."),
       "The alley lanterns go dark, one by one."},
      {75, "bridge", QString::fromUtf8("Le vieux pont se fissure sous la fureur du Fléau."),
       "The old bridge cracks under the Scourge's fury."},
      {100, "belfry", QString::fromUtf8("Le beffroi est ébranlé jusqu'à ses fondations."),
       "The belfry is shaken to its very foundations."},
  };
  return table;
}

// The article is stored with each animal because French needs "de la" for the feminine Belette.
// Order matters here and in bannerColours, since a banner's words are chosen by hash.
const QList<BannerAnimal>& bannerAnimals() {
  static const QList<BannerAnimal> table{
      {"du", "Lynx", "Lynx"},       {"du", "Corbeau", "Raven"}, {"du", "Renard", "Fox"},
      {"du", "Cerf", "Stag"},       {"du", "Loup", "Wolf"},     {"du", "Hibou", "Owl"},
      {"du", "Blaireau", "Badger"}, {"du", "Faucon", "Falcon"}, {"du", "Sanglier", "Boar"},
      {"du", "Héron", "Heron"},     {"du", "Lièvre", "Hare"},   {"de la", "Belette", "Weasel"},
  };
  return table;
}

const QList<BannerColour>& bannerColours() {
  static const QList<BannerColour> table{
      {"d'Ambre", "Amber"},      {"d'Argent", "Silver"}, {"de Jade", "Jade"},   {"de Cendre", "Ashen"},
      {"d'Écarlate", "Scarlet"}, {"d'Azur", "Azure"},    {"de Givre", "Frost"}, {"de Bronze", "Bronze"},
  };
  return table;
}

}  // namespace WorldBoss
