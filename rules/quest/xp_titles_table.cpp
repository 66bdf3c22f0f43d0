#include <QHash>

#include "rules/quest/xp_titles.h"

namespace XpTitles {

namespace {

constexpr qint64 kMinimums[] = {1, 3, 5, 8, 12, 16, 20, 30};

struct ModeTitles {
  RPGMode mode;
  const char* titles[8];
};

constexpr ModeTitles kTitles[] = {
    {RPGMode::heroicPapa,
     {"Apprenti du Foyer", "Veilleur des Nuits", "Chevalier du Quotidien", "Gardien du Foyer",
      "Sage de la Tribu", "Héraut du Quotidien", "Champion Légendaire", "Mythe Vivant"}},
    {RPGMode::darkEpic,
     {"Âme Éveillée", "Veilleur des Cendres", "Lame des Damnés", "Rempart des Ténèbres",
      "Seigneur des Veilles", "Héraut Funeste", "Légende Maudite", "Immortel des Ombres"}},
    {RPGMode::comic,
     {"Bleu du Quotidien", "Rescapé du Matin", "Pro de la Débrouille", "Boss du Canapé",
      "Cerveau Sur-Caféiné", "Demi-Dieu du Multitâche", "Légende du Salon", "GOAT du Quotidien"}},
    {RPGMode::mythological,
     {"Mortel Prometteur", "Élu des Oracles", "Demi-Dieu", "Héros d'Olympe", "Favori des Dieux",
      "Titan du Quotidien", "Légende de l'Olympe", "Immortel"}},
    {RPGMode::fairyTale,
     {"Apprenti Conteur", "Protégé des Fées", "Chevalier du Royaume", "Gardien du Château", "Sage du Royaume",
      "Héraut Enchanté", "Légende du Conte", "Étoile Éternelle"}},
    {RPGMode::donjon,
     {"PNJ de Niveau 1", "Aventurier Débutant", "Tueur de Gobelins", "Pilier du Groupe", "Vétéran de Taverne",
      "Héros Patenté", "Boss de Campagne", "Légende du MJ"}},
};

QHash<RPGMode, QList<Threshold>> build() {
  QHash<RPGMode, QList<Threshold>> table;
  for (const auto& row : kTitles) {
    QList<Threshold> list;
    for (int i = 0; i < 8; ++i) list.append({kMinimums[i], QString::fromUtf8(row.titles[i])});
    table.insert(row.mode, list);
  }
  return table;
}

}  // namespace

const QList<Threshold>& thresholds(RPGMode mode) {
  static const QHash<RPGMode, QList<Threshold>> table = build();
  return *table.find(mode);
}

}  // namespace XpTitles
