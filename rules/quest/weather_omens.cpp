#include "rules/quest/weather_omens.h"

#include "rules/core/loc.h"

namespace WeatherOmens {
namespace {

struct Text {
  const char* name;
  const char* flavor;
};

// Rows in mode order, columns in kind order (clear, clouds, fog, rain, snow, storm).
constexpr Text kOmens[6][6] = {
    // heroicPapa
    {{"Faveur du Soleil", "Les astres sourient à ta croisade du jour."},
     {"Ciel Capricieux", "Quelques nuages boudent — rien qui t'arrête, héros."},
     {"Brume du Matin Flou", "Le monde est cotonneux ; avance au flair."},
     {"Déluge du Quotidien", "Le ciel arrose tes exploits — cape relevée !"},
     {"Froidure Vaillante", "Le gel pique : enfile l'armure de laine."},
     {"Tonnerre des Corvées", "Ça gronde là-haut : journée à hauts faits."}},
    // darkEpic
    {{"Trêve des Cieux", "Une clarté rare ; les fléaux se terrent un instant."},
     {"Voile de Cendres", "Le firmament se plombe, lourd de présages."},
     {"Brume des Damnés", "Les chemins se voilent ; nul ne sait ce qui rôde."},
     {"Pleurs du Ciel Noir", "Une pluie froide lave le sang des veilles."},
     {"Linceul de Givre", "Le froid mord l'os — la longue marche sera dure."},
     {"Courroux des Abysses", "La foudre déchire la nuit : une bataille s'annonce."}},
    // comic
    {{"Grand Beau Suspect", "Trop beau pour être honnête. Méfie-toi, papa."},
     {"Ciel d'Humeur", "Le ciel fait la tête, comme un lundi."},
     {"Purée de Pois", "On n'y voit rien — parfait pour perdre ses clés."},
     {"Douche Gratuite", "Le ciel te lave, que tu le veuilles ou non."},
     {"Confettis Glacés", "De la neige ! (et des chaussettes mouillées)."},
     {"Drama Météo", "Le ciel fait son cinéma. Pop-corn ?"}},
    // mythological
    {{"Faveur d'Hélios", "Le char solaire bénit ta route, mortel."},
     {"Voile de Nyx", "Les nuées des dieux pèsent sur l'Olympe."},
     {"Souffle de Léthé", "Une brume d'oubli noie les sentiers."},
     {"Larmes de Zeus", "Le maître du ciel répand ses pleurs."},
     {"Manteau de Khioné", "La nymphe des neiges drape le monde."},
     {"Foudre de Zeus", "Le Tonnant gronde — les titans s'agitent."}},
    // fairyTale
    {{"Soleil de Conte", "Un beau jour doré, comme dans les livres."},
     {"Ciel de Coton", "De doux nuages flânent au-dessus du royaume."},
     {"Brume Enchantée", "Un voile féerique endort la forêt."},
     {"Pluie de Cristal", "Mille gouttes scintillent sur les pétales."},
     {"Neige de Sucre", "Des flocons sucrés saupoudrent le pays."},
     {"Colère du Ciel", "L'orage gronde — mais tout finit bien."}},
    // donjon
    {{"Beau Temps, pour une fois", "Le MJ a oublié de lancer la pluie. Profitez."},
     {"Nuages Random", "Jet de météo raté : c'est gris, voilà."},
     {"Brouillard +2", "Malus de perception. Le ranger râle déjà."},
     {"Flotte Obligatoire", "Encore mouillés. Le mage geint."},
     {"Neige de Bas Niveau", "Il caille. Le nain trouve ça « viril »."},
     {"Orage Critique", "1d6 de dégâts d'ambiance. Courez."}},
};

}  // namespace

Omen omen(RPGMode mode, WeatherKind kind) {
  const Text& text = kOmens[int(mode)][int(kind)];
  const QString key = QStringLiteral("omen.%1.%2.").arg(toString(mode), toString(kind));
  return {Loc::string(key + QLatin1String("name"), QString::fromUtf8(text.name)),
          Loc::string(key + QLatin1String("flavor"), QString::fromUtf8(text.flavor))};
}

}  // namespace WeatherOmens
