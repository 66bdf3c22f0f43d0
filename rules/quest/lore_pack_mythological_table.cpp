/*
 * Builds the whole set of French texts for the mythological mode as one plain data record, with no
 * logic of its own. packs() calls the builder a single time and files the result under
 * RPGMode::mythological, and lookups then reach the texts by archetype id, biome key, move id,
 * tier or index. Nothing at compile time ties these string keys to the ids used elsewhere, so a
 * mistyped key simply becomes an entry that no lookup finds. The tests in lore_test.cpp hold the
 * counts, the distinctness of the texts and the number of placeholders.
 */
#include "rules/quest/lore_table.h"

// The Olympian voice: the day of a demigod among the gods, the monsters and
// the oracles of the old myths, told with a smile at the edge of the epic.

namespace LoreTable {

// Returns the record by value; the pointers in it refer to string literals, which live as long as
// the program, so copies of the record need no ownership rules. The keys must stay in step across
// the lists: intros and questNames carry the same 29 archetype ids, and moveNames and moveFlavors
// the same four moves. The number of quest names is fixed per id: seven for `reunion` or `menage`,
// four for `echeance` or `voyage`, three for `sport` or `inconnu`. An archetype with no entry,
// such as `soin_couple`, gets no intro and no names in this voice.
PackRow mythologicalPack() {
  // Designated initialisers must follow the order in which PackRow declares its fields, and a
  // field left out would silently keep its empty default. Adjacent literals are joined with
  // nothing between them, so a piece that ends mid-sentence keeps its trailing space. For the same
  // reason a forgotten comma merges two entries without an error: without the one after "Le
  // Jugement de Minos", `entretien_embauche` would have three names instead of four. Order carries
  // meaning in the consequences, since one is picked by seed hash modulo five and moving a text
  // changes what an existing seed shows.
  return PackRow{
      .subjectTemplates = {"L'Épreuve dite {x}", "Le Mythe de {x}", "L'Oracle a parlé : {x}",
                           "Le Travail nommé {x}", "Vers l'Olympe : {x}", "La Prophétie {x}",
                           "Le Serment {x}", "Sous l'œil des dieux : {x}"},
      .intros =
          {{"echeance",
            "Les Moires ont filé ton échéance et Atropos tient déjà ses ciseaux ouverts. Entre toi et le "
            "dernier grain du sablier reste un ouvrage à achever, digne des douze travaux. Hâte-toi, "
            "demi-dieu : même les Olympiens respectent les délais."},
           {"entretien_embauche",
            "Tu gravis les marches du temple où l'on pèse les mérites des mortels. Un juge assis comme Minos "
            "aux Enfers t'interrogera sur tes exploits passés. Raconte ton odyssée, mais garde-toi de "
            "l'hybris : les dieux punissent les vantards."},
           {"presentation",
            "L'agora s'est rassemblée et tous les regards se tournent vers toi, comme vers l'oracle un jour "
            "de "
            "grande question. Tes tablettes sont prêtes, ta voix doit porter jusqu'aux derniers gradins. "
            "Parle, et que l'éloquence d'Hermès guide ta langue."},
           {"formation",
            "Tu entres à l'école des sages, là où jadis le centaure Chiron instruisit Achille. Des heures "
            "d'enseignement t'attendent, et Hypnos rôde déjà au fond de la salle. Reste éveillé : les dieux "
            "n'offrent pas deux fois le même savoir."},
           {"celebration",
            "Dionysos a décrété la fête : les coupes débordent, les chants montent et les convives se "
            "couronnent de lierre. Mais prends garde, car tout banquet divin finit en querelle de famille. "
            "Lève ta coupe, et surveille l'oncle qui se prend pour Zeus."},
           {"sortie",
            "Tu quittes ton foyer pour la cité bruissante, où l'amphithéâtre et les tavernes attendent les "
            "mortels en quête de distraction. Les foules se pressent aux portes comme les âmes au bord du "
            "Styx. Que la sortie soit belle, et le retour sans naufrage."},
           {"rdv_amoureux",
            "Aphrodite a posé les yeux sur ta soirée et Éros tend déjà son arc. Une table, deux coupes, et "
            "la conversation délicate des amants de légende. Ne te retourne pas trop tôt, comme Orphée : "
            "savoure l'instant jusqu'au bout."},
           {"voyage",
            "Comme Ulysse, tu pars vers des rivages lointains, bagages serrés et famille embarquée. Poséidon "
            "gronde, les horaires changent, et les sirènes des boutiques chantent pour te retarder. Tiens le "
            "cap : Ithaque t'attend au bout du voyage."},
           {"bien_etre",
            "Les nymphes des sources t'ouvrent les thermes sacrés, où l'eau tiède dissout les fatigues des "
            "demi-dieux. Pour une heure, ni oracle, ni monstre, ni corvée. Laisse Morphée effleurer tes "
            "épaules sans t'emporter tout à fait."},
           {"animaux",
            "La bête de ton foyer, fidèle comme Argos qui attendit Ulysse vingt ans, réclame tes soins. Il "
            "faut la mener au temple du guérisseur, ou la promener sous le regard d'Artémis. Veille sur elle "
            ": "
            "les dieux jugent les mortels à la façon dont ils traitent leurs bêtes."},
           {"couche_bebe",
            "Une puanteur digne des écuries d'Augias monte du berceau, et il te revient, comme à Héraclès, "
            "de "
            "détourner un fleuve pour tout laver."},
           {"femme_enceinte",
            "La future mère porte un enfant promis aux étoiles, et ses désirs tombent comme des oracles : "
            "des "
            "figues, du miel et des olives, avant l'aube."},
           {"reunion",
            "Le conseil de l'Olympe siège, et chaque dieu veut parler le premier, le plus longtemps, et de "
            "préférence sans rien dire."},
           {"sport",
            "Tu descends au stade comme un athlète d'Olympie, prêt à offrir ta sueur aux dieux contre une "
            "couronne d'olivier."},
           {"repas_cuisine",
            "Hestia t'a confié le foyer : il faut nourrir la maisonnée d'ambroisie, ou à défaut de quelque "
            "chose que les petits demi-dieux voudront bien manger."},
           {"nuit_sans_sommeil",
            "Nyx étend son manteau sur la maison, mais un petit dieu pleure dans son berceau et Hypnos, le "
            "traître, s'est enfui avec ton sommeil."},
           {"courses",
            "Tu pars pour l'agora des marchands, où il faudra disputer figues et pains sous l'œil d'Hermès, "
            "patron des échanges et des files d'attente."},
           {"teletravail",
            "Dans ton foyer changé en forge, tu tiens l'ouvrage d'une main pendant que les petits dieux de "
            "la "
            "maison réclament ton attention à grands cris."},
           {"transport",
            "La route est longue comme l'errance d'Ulysse, semée de monstres d'acier, de détours imposés par "
            "les dieux et de sirènes qui hurlent aux carrefours."},
           {"menage",
            "Tel Sisyphe, tu ranges une pièce qui se dérange aussitôt, et tu recommences, car tel est le "
            "châtiment des héros du foyer."},
           {"jeu_avec_enfant",
            "Le petit demi-dieu t'entraîne dans son Olympe de coussins, où il est Zeus, où tu es le "
            "Minotaure, "
            "et où les règles changent à chaque tour."},
           {"rdv_medical",
            "Tu te rends au temple d'Asclépios, où le guérisseur lira les présages de ton corps après une "
            "attente digne de Pénélope."},
           {"social_amis",
            "Tes compagnons d'armes t'attendent au banquet, où l'on boit, où l'on rit, et où l'on refait le "
            "monde comme les philosophes d'Athènes."},
           {"temps_pour_soi",
            "Tu te retires au bord d'une source claire, loin du tumulte de l'Olympe, pour te souvenir que "
            "même "
            "les héros ont droit au repos."},
           {"urgence_imprevu",
            "Zeus a lancé sa foudre sans prévenir : quelque chose s'effondre, déborde ou s'enflamme, et tous "
            "les mortels se tournent vers toi."},
           {"administratif",
            "Tu entres dans le labyrinthe de Minos, où chaque couloir mène à un guichet, et chaque guichet à "
            "un "
            "autre formulaire, sans fil d'Ariane."},
           {"ecole_creche",
            "Le char du soleil monte trop vite : il faut conduire les petits héros chez leurs maîtres avant "
            "que "
            "les portes de bronze ne se referment."},
           {"bain_rituel_coucher",
            "Vient l'ultime épreuve du jour : plonger le petit dieu dans les eaux du bain, le vêtir, le "
            "border, "
            "et lui conter encore une légende."},
           {"inconnu",
            "Un présage sans nom traverse le ciel, ni bon ni funeste, et l'oracle lui-même hausse les "
            "épaules : "
            "à toi d'en deviner le sens."}},
      .questNames =
          {{"echeance",
            {"La Course contre les Ciseaux des Moires", "Livrer l'Ouvrage avant le Dernier Grain",
             "Arracher l'Œuvre aux Mâchoires du Temps", "Le Pacte Scellé sous le Sablier"}},
           {"entretien_embauche",
            {"Le Jugement de Minos", "La Pesée des Mérites", "L'Épreuve du Sphinx", "Devant l'Aréopage"}},
           {"presentation",
            {"La Harangue de l'Agora", "Le Discours aux Mille Yeux", "L'Éloquence d'Hermès",
             "Les Tablettes de l'Orateur"}},
           {"formation",
            {"L'Enseignement de Chiron", "Le Savoir d'Athéna", "La Leçon des Sages",
             "Vaincre Hypnos en Classe"}},
           {"celebration",
            {"Le Banquet de Dionysos", "Les Coupes Couronnées", "La Fête des Bacchantes",
             "Le Festin des Immortels"}},
           {"sortie",
            {"La Sortie vers l'Agora", "Au Théâtre d'Épidaure", "La Cité aux Mille Portes",
             "La Traversée des Foules"}},
           {"rdv_amoureux",
            {"Le Rendez-Vous d'Aphrodite", "La Flèche d'Éros", "Le Regard d'Orphée", "Le Festin des Amants"}},
           {"voyage",
            {"L'Odyssée Familiale", "Le Retour vers Ithaque", "La Colère de Poséidon",
             "Les Sirènes du Départ"}},
           {"bien_etre",
            {"Les Thermes des Nymphes", "Le Repos du Demi-Dieu", "La Source de Jouvence",
             "Les Mains de Morphée"}},
           {"animaux",
            {"La Fidélité d'Argos", "Le Temple du Guérisseur", "La Chasse d'Artémis",
             "La Bête du Foyer Sacré"}},
           {"couche_bebe", {"Les Écuries d'Augias", "Le Fleuve Détourné", "Le Travail le Plus Sale"}},
           {"femme_enceinte", {"L'Oracle des Envies", "Les Figues de Minuit", "La Reine Porte-Étoiles"}},
           {"reunion",
            {"Le Conseil de l'Olympe", "La Palabre des Dieux", "Le Discours Sans Fin de Zeus",
             "L'Aréopage Endormi", "La Querelle des Olympiens", "Les Tablettes du Jour",
             "L'Écho qui Répète Tout"}},
           {"sport", {"Les Jeux d'Olympie", "La Course du Messager", "La Couronne d'Olivier"}},
           {"repas_cuisine",
            {"L'Ambroisie du Soir", "La Flamme d'Hestia", "Le Festin de Tantale", "Le Chaudron de Médée",
             "Les Olives de la Discorde", "Le Nectar Renversé", "Nourrir les Petits Dieux"}},
           {"nuit_sans_sommeil", {"Le Manteau de Nyx", "La Fuite d'Hypnos", "La Veille d'Argos"}},
           {"courses",
            {"Le Marché de l'Agora", "Les Figues de Déméter", "La Liste d'Hermès",
             "La Corne d'Abondance Vide", "Le Panier de Pandore", "La File du Styx",
             "Les Pommes des Hespérides"}},
           {"teletravail",
            {"La Forge du Foyer", "Le Bureau d'Héphaïstos", "Les Messages d'Iris",
             "Le Siège de Troie Domestique", "La Toile de Pénélope", "L'Écran de Cassandre",
             "Les Mille Appels d'Écho"}},
           {"transport",
            {"L'Errance d'Ulysse", "Le Char Embourbé", "Entre Charybde et Scylla", "Les Vents d'Éole",
             "La Route de Delphes", "Le Passeur du Styx", "Le Fil d'Ariane Routier"}},
           {"menage",
            {"Le Rocher de Sisyphe", "L'Hydre du Linge", "La Toile Défaite", "Le Tonneau des Danaïdes",
             "Le Grand Nettoyage d'Hestia", "Les Harpies du Désordre", "La Poussière des Siècles"}},
           {"jeu_avec_enfant", {"Le Minotaure du Salon", "Les Jeux du Petit Zeus", "Troie en Coussins"}},
           {"rdv_medical", {"Le Temple d'Asclépios", "L'Attente de Pénélope", "Le Caducée du Guérisseur"}},
           {"social_amis", {"Le Banquet des Amis", "Les Compagnons d'Argo", "La Coupe de l'Amitié"}},
           {"temps_pour_soi", {"La Source Secrète", "Le Repos d'Héraclès", "Le Miroir de Narcisse"}},
           {"urgence_imprevu",
            {"La Foudre Sans Préavis", "La Jarre Renversée", "Le Courroux Soudain de Zeus"}},
           {"administratif", {"Le Labyrinthe de Minos", "Sans Fil d'Ariane", "Les Tablettes Scellées"}},
           {"ecole_creche",
            {"Le Char du Matin", "Les Portes de Bronze", "La Course d'Atalante", "Le Casque Oublié d'Hermès",
             "Les Petits Héros en Rang", "Le Sac des Douze Travaux", "L'Appel des Centaures"}},
           {"bain_rituel_coucher",
            {"Le Bain du Petit Dieu", "La Dernière Légende", "Le Talon d'Achille", "Les Eaux du Léthé",
             "La Berceuse d'Orphée", "Le Sommeil d'Endymion", "Le Lit de Procuste"}},
           {"inconnu", {"Le Présage Sans Nom", "L'Oracle Perplexe", "Le Signe des Dieux"}}},
      .heroicLabels = {"L'écarter d'un geste, comme on chasse une mouche de l'Olympe",
                       "Le saisir à bras-le-corps, comme Héraclès le lion de Némée",
                       "Brandir ton glaive et invoquer les dieux",
                       "Défier le destin sous le regard des Moires",
                       "Combattre jusqu'à ce que l'Olympe lui-même tremble"},
      .heroicConsequences =
          {"Tu terrasses %@ %@ d'un seul élan ; là-haut, Zeus hoche la tête, et quelque part un aède compose "
           "déjà ton chant.",
           "Face à %@ %@, tu invoques Athéna et gardes la tête froide. La ruse l'emporte là où la force "
           "aurait "
           "échoué.",
           "%@ %@ rugit comme l'Hydre ; tu tranches, il repousse, tu tranches encore. À la fin, c'est toi "
           "qui "
           "restes debout.",
           "Tu luttes contre %@ %@ comme Héraclès contre Antée : en l'arrachant du sol. Privé de sa force, "
           "il "
           "s'effondre.",
           "Tu affrontes %@ %@ sous l'œil des Moires. Elles rangent leurs ciseaux : ton fil à toi n'est pas "
           "près d'être coupé."},
      .todFlavor = {{TimeOfDay::aube,
                     "Aux premières lueurs, quand l'Aurore aux doigts de rose ouvre les portes du ciel,"},
                    {TimeOfDay::soir, "Au crépuscule, lorsque le soleil descend vers les Enfers —"},
                    {TimeOfDay::nuit, "En pleine nuit primordiale, sous l'œil froid des constellations,"}},
      .biomes = {{"home", "le Foyer d'Hestia"},
                 {"school", "l'Antre de Chiron"},
                 {"park", "le Bois Sacré des Nymphes"},
                 {"work", "la Forge d'Héphaïstos"},
                 {"medical", "le Sanctuaire d'Asclépios"},
                 {"supermarket", "l'Agora des Marchands"},
                 {"restaurant", "le Banquet des Immortels"},
                 {"transport", "les Routes d'Hermès"},
                 {"gym", "le Stade d'Olympie"},
                 {"family", "le Palais des Ancêtres"},
                 {"admin", "les Couloirs du Minotaure"},
                 {"spa", "les Thermes d'Aphrodite"},
                 {"entertainment", "l'Amphithéâtre de Dionysos"},
                 {"vacation", "les Rivages d'Ithaque"}},
      .moveNames = {{"frappe", "Coup de Foudre"},
                    {"garde", "Égide"},
                    {"ruse", "Ruse d'Ulysse"},
                    {"dechainement", "Courroux Titanesque"}},
      .moveFlavors =
          {{"frappe",
            "un éclair jailli de ta paume qui frappe juste et fait trembler l'ennemi jusqu'aux sandales"},
           {"garde", "tu lèves le bouclier d'Athéna : l'assaut se brise sur lui et tes forces te reviennent"},
           {"ruse", "un cheval de bois bien placé, et la défense ennemie s'ouvre d'elle-même"},
           {"dechainement",
            "tu libères la colère des premiers dieux et ravages tout sur ton passage, sans plus songer à te "
            "protéger"}},
      .nemesisName = "Le Titan qui Renaît de ses Cendres",
      .nemesisEmoji = "⚡",
      .forms = {"Titan de Braise", "Titan de Givre", "Titan d'Orage", "Titan d'Ombre", "Titan de Tempête"}};
}

}  // namespace LoreTable
