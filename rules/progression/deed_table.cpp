/*
 * Holds the deeds as constant tables and turns them into Qt containers, each built on its first
 * request and then shared by later callers. kDeeds pairs one wording with the predicate that
 * judges a DeedContext, and it feeds both deeds() and heroicPapaLore(). The other five tables
 * carry wording only, which lore() indexes by id and deedLore() groups by mode. The id is the one
 * link between these parts, so it has to be spelled alike in the rules, the wording tables,
 * titlePriority() and worldBossDeedID().
 */
#include <QSet>

#include "rules/core/text.h"
#include "rules/progression/achievements.h"

namespace Achievements {
namespace {

// A count missing from the tally never satisfies a rule.
bool count(const DeedContext& c, const char* archetypeId, qint64 atLeast) {
  // constFind looks the id up without adding it to the tally. The comparison with constEnd has to
  // come first, because the end iterator must not be dereferenced. With atLeast at 15, a tally of
  // 14 fails and 15 passes.
  const auto it = c.archetypeCounts.constFind(QString::fromLatin1(archetypeId));
  return it != c.archetypeCounts.constEnd() && *it >= atLeast;
}

// Names that differ only by their Unicode composition are the same name.
qsizetype distinctCount(const QStringList& names) {
  // The set keeps one entry per normalised name, so three copies of one item give 1 and leave
  // porteur_legendes locked. An é stored as one code point and an é stored as e plus a combining
  // accent also count once. An empty list gives 0.
  QSet<QString> distinct;
  for (const QString& name : names) distinct.insert(Text::nfc(name));
  return distinct.size();
}

// The wording of one deed as pointers to string literals, which live as long as the program, so a
// row owns nothing and can be copied freely.
struct Row {
  // Keep it ASCII: it is decoded with fromLatin1, which turns each byte into one character, so an
  // accented letter in a UTF-8 source would come out as two wrong ones.
  const char* id;
  // This and the two fields below are decoded as UTF-8 by display(), so accents and emoji are fine
  // here.
  const char* title;
  const char* emoji;
  const char* desc;
};

// Ties a wording to its condition in one initialiser, so a deed cannot be added to kDeeds with its
// rule in a separate list that might fall out of step.
struct RuleRow {
  Row text;
  // A lambda converts to this plain function pointer only if it captures nothing, so a rule can
  // depend on the context and constants but not on local state.
  bool (*unlocked)(const DeedContext&);
};

// The row order becomes the order of deeds(). Thresholds are inclusive: a maxStreak of 30 unlocks
// gardien_rituel, 29 does not. The rule of invaincu needs both halves, since without bossesFought
// >= 10 a character who never fought would pass with zero defeats; with 12 fights and 1 defeat it
// stays locked.
const RuleRow kDeeds[] = {
    {{"tueur_dragons", "Tueur de Dragons", "🐉", "Terrasser 10 Dragons ou Léviathans"},
     [](const DeedContext& c) { return c.dragonsSlain >= 10; }},
    {{"invaincu", "L'Invaincu", "🛡️", "Aucun combat de boss perdu (≥10 affrontés)"},
     [](const DeedContext& c) { return c.bossesFought >= 10 && c.bossDefeats == 0; }},
    {{"veilleur", "Veilleur Inébranlable", "🌙", "Affronter 5 nuits sans sommeil"},
     [](const DeedContext& c) { return count(c, "nuit_sans_sommeil", 5); }},
    {{"chevalier_reine", "Chevalier de la Reine", "👑", "Prendre soin de la future maman 10 fois"},
     [](const DeedContext& c) { return count(c, "femme_enceinte", 10); }},
    {{"gardien_couche", "Gardien de la Couche", "🧷", "Survivre à 15 changements de couche"},
     [](const DeedContext& c) { return count(c, "couche_bebe", 15); }},
    {{"collectionneur", "Maître des Reliques", "✨", "Compléter une collection légendaire"},
     [](const DeedContext& c) { return !c.completedSets.isEmpty(); }},
    {{"porteur_legendes", "Porteur de Légendes", "🏆", "Récolter 3 objets légendaires distincts"},
     [](const DeedContext& c) { return distinctCount(c.legendaryNames) >= 3; }},
    {{"gardien_rituel", "Gardien du Rituel", "🔥", "Tenir le rituel du soir 30 jours d'affilée"},
     [](const DeedContext& c) { return c.maxStreak >= 30; }},
    {{"coeur_immense", "Cœur Immense", "❤️", "Atteindre 500 de Cœur"},
     [](const DeedContext& c) { return c.love >= 500; }},
    {{"grand_sage", "Grand Sage", "🧠", "Atteindre 500 de Sagesse"},
     [](const DeedContext& c) { return c.wisdom >= 500; }},
    {{"titan", "Titan du Quotidien", "💪", "Atteindre le niveau 10"},
     [](const DeedContext& c) { return c.finalLevel >= 10; }},
    {{"maitre_reunions", "Maître des Conseils", "🤝", "Survivre à 20 réunions"},
     [](const DeedContext& c) { return count(c, "reunion", 20); }},
    {{"athlete_foyer", "Athlète du Quotidien", "🏃", "Boucler 15 séances de sport"},
     [](const DeedContext& c) { return count(c, "sport", 15); }},
    {{"chef_foyer", "Chef du Foyer", "🍳", "Cuisiner 20 repas"},
     [](const DeedContext& c) { return count(c, "repas_cuisine", 20); }},
    {{"compagnon_jeu", "Compagnon de Jeu", "🧸", "Jouer 20 fois avec l'enfant"},
     [](const DeedContext& c) { return count(c, "jeu_avec_enfant", 20); }},
    {{"grand_voyageur", "Grand Voyageur", "🚗", "Accomplir 30 trajets"},
     [](const DeedContext& c) { return count(c, "transport", 30); }},
    {{"chroniqueur", "Chroniqueur Infatigable", "📖", "Transmuter 100 instants en quêtes"},
     [](const DeedContext& c) { return c.questsTransmuted >= 100; }},
    {{"fleautueur", "Fléautueur", "☄️", "Terrasser un Fléau du monde"},
     [](const DeedContext& c) { return c.worldBossVictories >= 1; }},
};

// Covers the ids of kDeeds in the same order, except fleautueur. A lookup of that id in the map
// built from this table finds nothing, so a caller needs another source for its wording, such as
// the Deed in deeds().
const Row kDarkEpic[] = {
    {"tueur_dragons", "Fléau des Wyrmes", "🐲", "Anéantir 10 Wyrmes des abysses"},
    {"invaincu", "L'Indestructible", "⚔️", "Survivre à 10 duels sans une seule défaite"},
    {"veilleur", "Sentinelle des Ténèbres", "🌑", "Veiller 5 nuits sans sommeil"},
    {"chevalier_reine", "Protecteur du Sang Royal", "🩸", "Veiller sur la porteuse d'héritier 10 fois"},
    {"gardien_couche", "Rempart des Langes", "🛡️", "Endurer 15 rites de la couche maudite"},
    {"collectionneur", "Maître des Reliques Maudites", "💀", "Réunir une relique légendaire complète"},
    {"porteur_legendes", "Porteur de Sombres Légendes", "🗡️",
     "Arracher 3 reliques légendaires distinctes"},
    {"gardien_rituel", "Gardien du Pacte Nocturne", "🕯️", "Honorer le rite du soir 30 nuits d'affilée"},
    {"coeur_immense", "Cœur de Braise", "🖤", "Forger 500 de Cœur"},
    {"grand_sage", "Oracle des Abîmes", "🔮", "Forger 500 de Sagesse"},
    {"titan", "Colosse des Ombres", "🗿", "Atteindre le niveau 10"},
    {"maitre_reunions", "Seigneur des Conclaves", "🕯️", "Survivre à 20 conclaves ténébreux"},
    {"athlete_foyer", "Gladiateur des Arènes", "⚔️", "Forger son corps en 15 épreuves"},
    {"chef_foyer", "Alchimiste des Fourneaux", "⚗️", "Concocter 20 festins"},
    {"compagnon_jeu", "Gardien de l'Héritier", "🐉", "Veiller sur l'héritier en 20 jeux"},
    {"grand_voyageur", "Errant des Routes Sombres", "🗺️", "Arpenter 30 routes périlleuses"},
    {"chroniqueur", "Scribe des Annales Maudites", "📜", "Graver 100 instants dans les annales"},
};

// Only the wording changes with the mode; the condition stays the one in kDeeds. The rule love >=
// 500, for instance, reads "500 points de Câlin" here and "Forger 500 de Cœur" in kDarkEpic.
const Row kComic[] = {
    {"tueur_dragons", "Exterminateur de Lézards Géants", "🦎", "Aplatir 10 « dragons » (gros lézards)"},
    {"invaincu", "Jamais KO", "🥊", "10 bastons gagnées, zéro défaite"},
    {"veilleur", "Zombie du Canapé", "🧟", "Tenir 5 nuits blanches"},
    {"chevalier_reine", "Garde du Corps de Madame", "💁", "Chouchouter la future maman 10 fois"},
    {"gardien_couche", "Champion de la Couche", "💩", "Désamorcer 15 couches piégées"},
    {"collectionneur", "Collectionneur Compulsif", "🧲", "Compléter une panoplie « rare »"},
    {"porteur_legendes", "Pégo de Légende", "😎", "Choper 3 objets légendaires"},
    {"gardien_rituel", "Roi de la Routine", "📺", "Rituel du soir 30 soirs sans craquer"},
    {"coeur_immense", "Gros Nounours", "🧸", "500 points de Câlin"},
    {"grand_sage", "Monsieur Je-Sais-Tout", "🤓", "500 points de Sagesse"},
    {"titan", "Costaud du Dimanche", "💪", "Atteindre le niveau 10"},
    {"maitre_reunions", "Survivant de l'Open Space", "☕", "Encaisser 20 réunions sans s'endormir"},
    {"athlete_foyer", "Bête de Salle", "💦", "Suer 15 séances de sport"},
    {"chef_foyer", "Top Chef du Dimanche", "🍔", "Mitonner 20 repas (sans cramer)"},
    {"compagnon_jeu", "Roi du Cache-Cache", "🙈", "Jouer 20 fois (et perdre exprès)"},
    {"grand_voyageur", "Roi du Périph", "🚙", "Avaler 30 trajets sans péter un câble"},
    {"chroniqueur", "Story-Teller Pro", "🎬", "Transformer 100 trucs banals en épopée"},
};

// The figures in the descriptions are typed by hand and not derived from the rules. Changing the
// 30 of grand_voyageur in kDeeds means editing "Franchir 30 routes des dieux" here and the
// matching row of each other table.
const Row kMythological[] = {
    {"tueur_dragons", "Tombeur de Léviathans", "🐍", "Abattre 10 Léviathans titanesques"},
    {"invaincu", "L'Achille Invaincu", "🛡️", "10 combats menés, nul ne t'a vaincu"},
    {"veilleur", "Argos aux Cent Yeux", "👁️", "Veiller 5 nuits sans céder au sommeil"},
    {"chevalier_reine", "Gardien de la Déesse-Mère", "🏛️", "Honorer la future mère 10 fois"},
    {"gardien_couche", "Les Douze Travaux des Langes", "🍼", "Accomplir 15 travaux de la couche"},
    {"collectionneur", "Maître des Reliques d'Olympe", "⚱️", "Réunir une panoplie divine complète"},
    {"porteur_legendes", "Porteur des Trésors d'Olympe", "🏺", "Rassembler 3 reliques légendaires"},
    {"gardien_rituel", "Gardien du Feu Sacré", "🔥", "Entretenir le rite du soir 30 jours"},
    {"coeur_immense", "Cœur d'Aphrodite", "💗", "Atteindre 500 de Cœur"},
    {"grand_sage", "Sagesse d'Athéna", "🦉", "Atteindre 500 de Sagesse"},
    {"titan", "Titan de l'Olympe", "⚡", "Atteindre le niveau 10"},
    {"maitre_reunions", "Orateur de l'Agora", "🏛️", "Haranguer 20 assemblées"},
    {"athlete_foyer", "Champion d'Olympie", "🏅", "Triompher de 15 épreuves olympiques"},
    {"chef_foyer", "Intendant d'Olympe", "🍷", "Servir 20 banquets divins"},
    {"compagnon_jeu", "Mentor du Jeune Héros", "🏺", "Initier l'enfant en 20 jeux"},
    {"grand_voyageur", "Messager d'Hermès", "🪽", "Franchir 30 routes des dieux"},
    {"chroniqueur", "Kelvara d'Olympe", "🎶", "Chanter 100 instants en légende"},
};

// Emoji do not identify a deed: 👑 stands here for both chevalier_reine and maitre_reunions. Code
// that needs to recognise a deed has to compare ids.
const Row kFairyTale[] = {
    {"tueur_dragons", "Pourfendeur de Dragons", "🐉", "Vaincre 10 dragons de conte"},
    {"invaincu", "Le Chevalier sans Faille", "✨", "10 duels, pas une once de défaite"},
    {"veilleur", "Gardien des Songes", "🌙", "Veiller 5 nuits sans dormir"},
    {"chevalier_reine", "Champion de la Future Reine", "👑", "Veiller sur la reine en devenir 10 fois"},
    {"gardien_couche", "Bonne Fée des Langes", "🧚", "Accomplir 15 sortilèges de la couche"},
    {"collectionneur", "Gardien du Trésor Enchanté", "💎", "Compléter une parure légendaire"},
    {"porteur_legendes", "Porteur de Reliques Féeriques", "🌟", "Réunir 3 trésors légendaires"},
    {"gardien_rituel", "Veilleur du Rituel Étoilé", "🕯️", "Tenir le rite du soir 30 nuits"},
    {"coeur_immense", "Cœur de Cristal", "💖", "Atteindre 500 de Cœur"},
    {"grand_sage", "Sage des Grimoires", "📖", "Atteindre 500 de Sagesse"},
    {"titan", "Géant au Grand Cœur", "🌳", "Atteindre le niveau 10"},
    {"maitre_reunions", "Hôte des Conseils de Cour", "👑", "Présider 20 conseils du royaume"},
    {"athlete_foyer", "Danseur Infatigable", "🤸", "Accomplir 15 danses du courage"},
    {"chef_foyer", "Cuisinier des Contes", "🥧", "Préparer 20 festins enchantés"},
    {"compagnon_jeu", "Conteur des Mille Jeux", "🧚", "Inventer 20 jeux féeriques"},
    {"grand_voyageur", "Voyageur des Sentiers Enchantés", "🌲", "Parcourir 30 chemins de conte"},
    {"chroniqueur", "Conteur des Mille Nuits", "📖", "Tisser 100 instants en contes"},
};

// Rows are matched to deeds by id, not by position, so they may be reordered. A misspelled id
// still compiles, but it yields an entry that no deed refers to and leaves the intended deed
// without wording in this mode.
const Row kDonjon[] = {
    {"tueur_dragons", "Dragonslayer", "🐉", "Looter 10 dragons / boss d'élite"},
    {"invaincu", "Run sans Mort", "💀", "10 boss, zéro wipe"},
    {"veilleur", "Veille de Garde", "🔦", "5 nuits en éveil forcé"},
    {"chevalier_reine", "Escorte de la PNJ Reine", "🛡️", "Escorter la quête « future maman » 10 fois"},
    {"gardien_couche", "Donjon de la Couche", "🧷", "Clear 15 fois le donjon des langes"},
    {"collectionneur", "Set Complété", "🎲", "Compléter un set légendaire"},
    {"porteur_legendes", "Looteur Légendaire", "🏆", "Dropper 3 objets légendaires distincts"},
    {"gardien_rituel", "Daily Streak ×30", "🔥", "Valider le run du soir 30 jours d'affilée"},
    {"coeur_immense", "Tank au Grand Cœur", "❤️", "Atteindre 500 en Cœur"},
    {"grand_sage", "Théorycraft", "🧠", "Atteindre 500 en Sagesse"},
    {"titan", "Niveau 10", "⭐", "Atteindre le niveau 10"},
    {"maitre_reunions", "Raid Leader", "🤝", "Mener 20 raids en réunion"},
    {"athlete_foyer", "Grind de Stats", "💪", "Farm 15 sessions d'entraînement"},
    {"chef_foyer", "Crafteur de Potions", "🧪", "Cuisiner 20 repas (buff +1)"},
    {"compagnon_jeu", "Co-op Partner", "🎮", "20 parties en coopération"},
    {"grand_voyageur", "Explorateur de Cartes", "🧭", "Découvrir 30 zones de la carte"},
    {"chroniqueur", "Quest Logger", "🗒️", "Logger 100 quêtes accomplies"},
};

// Decodes the three visible texts and drops the id, which callers keep as the hash key or in the
// Deed itself.
DeedDisplay display(const Row& row) {
  return DeedDisplay{QString::fromUtf8(row.title), QString::fromUtf8(row.emoji), QString::fromUtf8(row.desc)};
}

// Takes the array by reference so that N is deduced from it; a table can grow or shrink without a
// separate length to maintain.
template <std::size_t N>
QHash<QString, DeedDisplay> lore(const Row (&rows)[N]) {
  QHash<QString, DeedDisplay> map;
  // QHash::insert replaces an existing value, so if an id appeared twice in a table the later row
  // would win. The hash does not keep the order of the rows.
  for (const Row& row : rows) map.insert(QString::fromLatin1(row.id), display(row));
  return map;
}

}  // namespace

// Has to equal the id of the kDeeds row that tests worldBossVictories; the two literals are
// separate, and the compiler does not check that they agree.
QString worldBossDeedID() { return QStringLiteral("fleautueur"); }

// The function-local static is built once, on the first call, and C++ makes that initialisation
// thread-safe. The returned reference stays valid until static objects are destroyed at exit.
const QList<DeedDef>& deeds() {
  static const QList<DeedDef> table = [] {
    QList<DeedDef> list;
    for (const RuleRow& row : kDeeds) {
      const DeedDisplay d = display(row.text);
      // Copies the rule's function pointer beside the text, so a caller can judge a deed without
      // access to kDeeds.
      list.append(DeedDef{Deed{QString::fromLatin1(row.text.id), d.title, d.emoji, d.desc}, row.unlocked});
    }
    return list;
  }();
  return table;
}

// Reads the same rows as deeds(), so the two agree on every text and this map, unlike those of
// deedLore(), does contain fleautueur.
const QHash<QString, DeedDisplay>& heroicPapaLore() {
  static const QHash<QString, DeedDisplay> map = [] {
    QHash<QString, DeedDisplay> m;
    for (const RuleRow& row : kDeeds) m.insert(QString::fromLatin1(row.text.id), display(row.text));
    return m;
  }();
  return map;
}

// The wording of kDeeds is not repeated under a mode here; it is reached through heroicPapaLore().
// A lookup by mode therefore has to cope with a missing entry, and within a mode with a missing
// id.
const QHash<RPGMode, QHash<QString, DeedDisplay>>& deedLore() {
  static const QHash<RPGMode, QHash<QString, DeedDisplay>> map{
      {RPGMode::darkEpic, lore(kDarkEpic)},
      {RPGMode::comic, lore(kComic)},
      {RPGMode::mythological, lore(kMythological)},
      {RPGMode::fairyTale, lore(kFairyTale)},
      {RPGMode::donjon, lore(kDonjon)},
  };
  return map;
}

// A ranked subset of the deed ids, kept in a list because the order carries the meaning. Eight
// deeds are named; the others, such as veilleur or fleautueur, have no rank here, so a search for
// them gives -1.
const QStringList& titlePriority() {
  static const QStringList order{"gardien_rituel", "tueur_dragons", "invaincu",   "porteur_legendes",
                                 "collectionneur", "coeur_immense", "grand_sage", "titan"};
  return order;
}

}  // namespace Achievements
