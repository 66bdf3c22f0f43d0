/*
 * Holds the vocation content as compiled-in data: a mode-by-role grid of French display texts, the
 * identifier map, and the deltas and passives of each role. Callers get references to the grid and
 * the map, which live as long as the program, and fresh values for the deltas and passives. The
 * grid is indexed by enum value, so its order and that of the enums have to change together.
 */
#include <iterator>

#include "rules/quest/vocations_tables.h"

namespace VocationsTables {

namespace {

// Spelled as escapes so that the trailing U+FE0F, invisible in an editor, is not lost by accident;
// it asks for the emoji form of a character that may otherwise be drawn as plain text. The bytes
// must be UTF-8, because Vocations::display decodes them with fromUtf8.
#define SHIELD "\U0001F6E1\uFE0F"
#define TEMPLE "\U0001F3DB\uFE0F"

// Rows in mode order, then role order.
constexpr DisplayRow kDisplay[6][4] = {
    // heroicPapa
    {{"Gardien du Foyer", SHIELD,
      "Le bouclier vivant qui se dresse entre les siens et tous les périls du quotidien."},
     {"Érudit des Berceaux", "📜",
      "Il a lu tous les grimoires de parentalité et improvise quand même : la sagesse faite chair."},
     {"Bourrin au Grand Cœur", "💪",
      "Soulève, porte, fonce : quand la force brute suffit, il ne réfléchit pas deux fois."},
     {"Funambule du Quotidien", "🤹",
      "Mille tâches à la fois sur un fil tendu, il jongle avec le chaos sans jamais tomber."}},
    // darkEpic
    {{"Sentinelle des cendres", SHIELD,
      "Le dernier rempart entre les siens et les ténèbres, debout quand tout s'effondre."},
     {"Liseur de présages", "📖",
      "Il déchiffre les signes funestes du quotidien là où les autres ne voient que la nuit."},
     {"Briseur damné", "🪓",
      "Il fend les épreuves à mains nues, car la fureur est la seule braise qui lui reste."},
     {"Marcheur du fil ténu", "🎭", "Sur la corde du chaos, il danse au bord du gouffre sans jamais ployer."}},
    // comic
    {{"Le Para-Chocs Humain", SHIELD,
      "Se jette entre le bambin et le coin de la table depuis la nuit des temps."},
     {"Le Sait-Tout du Pourquoi", "🤓",
      "Répond à 400 'pourquoi ?' par jour et invente la réponse au 401e."},
     {"Le Porte-Charge Cariste", "💪",
      "Trois sacs, une poussette et un enfant endormi sur les épaules, sans broncher."},
     // An invented brick toy, the one every parent has stepped on barefoot:
     // the game names no real brand.
     {"L'Équilibriste du Piquebloc", "🤸",
      "Traverse une chambre piégée dans le noir sans hurler... la plupart du temps."}},
    // mythological
    {{"Atlas", TEMPLE, "Le titan qui porte le ciel du foyer sur ses épaules, sans jamais fléchir."},
     {"Oracle de Delphes", "🔮", "Celui qui lit l'avenir du jour dans la fumée du café matinal."},
     {"Héraclès", "💪", "Douze travaux avant midi : aucun monstre du quotidien ne lui résiste."},
     {"Hermès", "🪽", "Messager ailé qui jongle entre mille obligations à la vitesse des dieux."}},
    // fairyTale
    {{"Fée gardienne", "🧚",
      "Elle veille sur le foyer et abrite les siens sous ses ailes de poussière d'étoiles."},
     {"Sage des contes", "📜",
      "Il connaît tous les vieux grimoires et trouve le mot juste pour calmer chaque orage."},
     {"Bon géant des bois", "🪵",
      "Doux comme un agneau, fort comme dix bûcherons, il porte le royaume sur ses épaules."},
     {"Lutin danseur", "🤹",
      "D'un saut malicieux il jongle avec mille tracas sans jamais perdre son sourire."}},
    // donjon
    {{"Gardien du Seuil", SHIELD,
      "Le tank qui encaisse les coups pendant que la tablée pleurniche en arrière."},
     {"Érudit Bafouilleur", "📜", "Connaît tous les sorts, en rate la moitié, mais lit les pièges à +3."},
     {"Bourrin Patenté", "🪓",
      "Pourquoi réfléchir quand on peut foncer dans le tas avec +3 d'enthousiasme ?"},
     {"Funambule Chanceux", "🤹", "Esquive tout par pur miracle de dé, MJ exaspéré à l'appui."}},
};

#undef SHIELD
#undef TEMPLE

}  // namespace

// The map is built once, on the first call, and shared afterwards. Keys must be lower-case, since
// role() lower-cases what it looks up. Each role needs its raw name here besides its alias,
// because changeVocation stores the raw name and role() later has to find it.
const QHash<QString, VocationRole>& aliases() {
  static const QHash<QString, VocationRole> table = {
      {QStringLiteral("gardien"), VocationRole::gardien},
      {QStringLiteral("erudit"), VocationRole::erudit},
      {QStringLiteral("bourrin"), VocationRole::bourrin},
      {QStringLiteral("funambule"), VocationRole::funambule},
      {QStringLiteral("paladin"), VocationRole::gardien},
      {QStringLiteral("mage"), VocationRole::erudit},
      {QStringLiteral("berserk"), VocationRole::bourrin},
      {QStringLiteral("rodeur"), VocationRole::funambule},
  };
  return table;
}

// Stats left out mean no change. changeVocation subtracts the old role's delta as it stands in
// this table, not as it was when granted, so editing a number also alters what existing characters
// give back.
StatMap startDelta(VocationRole role) {
  switch (role) {
    case VocationRole::gardien:
      return {{StatKey::love, 6}};
    case VocationRole::erudit:
      return {{StatKey::wisdom, 6}, {StatKey::chaos, -4}};
    case VocationRole::bourrin:
      return {{StatKey::strength, 6}};
    case VocationRole::funambule:
      return {{StatKey::energy, 8}};
  }
  // Reached only for a value outside the four enumerators; it keeps the function from ending
  // without a return.
  return {};
}

// Members not set here keep the defaults of ItemMods. The switch has no default label, which lets
// a compiler warn when a new role is not handled.
ItemMods passive(VocationRole role) {
  ItemMods mods;
  switch (role) {
    case VocationRole::gardien:
      mods.energyRegen = 2;
      mods.bossPower = 1;
      break;
    case VocationRole::erudit:
      mods.xpMult = 1.08;
      mods.chaosDecayBonus = 2;
      break;
    case VocationRole::bourrin:
      mods.xpMult = 1.06;
      mods.bossPower = 2;
      break;
    case VocationRole::funambule:
      mods.energyRegen = 1;
      mods.goldMult = 1.15;
      break;
  }
  return mods;
}

const DisplayRow& display(RPGMode mode, VocationRole role) {
  // The assertion covers the number of rows, not their order. bourrin is the third enumerator,
  // hence column 2, which in the darkEpic row is "Briseur damné".
  static_assert(std::size(kDisplay) == 6);
  return kDisplay[static_cast<int>(mode)][static_cast<int>(role)];
}

}  // namespace VocationsTables
