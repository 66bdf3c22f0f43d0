/*
 * Supplies the dark epic mode's French texts: a grim, second-person voice that turns chores and
 * appointments into ordeals, with the recurring image of the "fléau" as the foe. It is pure data
 * handed over in one value, and it reads no shared state, so it can be built at any moment. The
 * ids and list sizes match those of the comic pack, which lets a lookup for the same archetype,
 * biome, move or tier succeed in either mode and differ only in wording. Keeping that match is
 * what makes switching modes change the tone without making a text vanish.
 */
#include "rules/quest/lore_table.h"

namespace LoreTable {

// Builds a fresh row on each call and hands it over by value. Keys are the contract and values are
// free prose: "work" must stay as it is, while "la Citadelle de Labeur" may be reworded. Biome
// names start with a lower-case article so that they can sit inside a sentence. The forms are
// complements such as "de Givre Sépulcral" or "d'Orage Damné", which need a noun in front of them,
// whereas the comic forms stand alone as "Bouderie Glaciale"; code that displays a form has to
// cope with both shapes. Forms count from 0, so index 1 is "de Givre Sépulcral" and index 4 the
// last.
PackRow darkEpicPack() {
  // Order matters in the lists read by position. Tier 3 yields "L'affronter de plein fouet…", the
  // third label, so inserting one above it moves each later tier by a step. Consequences are
  // picked by a hash of the seed, so reordering them gives an existing seed a different sentence.
  // They are also numbered independently of the labels: the third consequence is not the outcome
  // of the third label. In "%@ %@ s'effondre sous ta lame" the emoji opens the sentence, and both
  // markers must remain. "%@" is not a QString::arg marker, which expects "%1", so arg() would
  // leave it untouched.
  return PackRow{
      .subjectTemplates = {"Le Fléau {x}", "Les Ruines de {x}", "L'Augure {x}", "Le Tombeau de {x}",
                           "La Malédiction {x}", "L'Ombre de {x}", "Le Serment de {x}",
                           "La Longue Marche vers {x}"},
      .intros = {{"echeance",
                  "Le sablier s'est fendu et le sable noir coule à rebours. Quelque part dans les ruines du "
                  "bureau, un livrable réclame son tribut avant que la dernière cloche ne sonne. Tu marches "
                  "vers l'échéance comme on marche vers son propre tombeau."},
                 {"entretien_embauche",
                  "On t'a convoqué dans la salle où les serments se brisent et les destins se pèsent. "
                  "Derrière la table siège un juge dont le verdict scellera ta saison. Récite ton épopée "
                  "sans trembler, car l'ombre note chaque silence."},
                 {"presentation",
                  "Les projecteurs s'allument comme des bûchers et la foule attend, muette, le souffle "
                  "retenu. Une diapositive de trop, un mot qui flanche, et l'arène se changera en fosse. "
                  "Monte sur l'estrade : c'est là qu'on forge les légendes ou qu'on enterre les noms."},
                 {"formation",
                  "Les portes du séminaire se referment sur toi comme celles d'une crypte de savoir oublié. "
                  "Des heures durant, il te faudra arracher l'arcane à des grimoires arides et à la torpeur "
                  "de l'après-midi. Apprends, ou sombre dans l'oubli avec les ignorants."},
                 {"celebration",
                  "Les tables ploient sous les victuailles et les ombres dansent au son des cors. Mais toute "
                  "fête a son revers : l'oncle qui pérore, l'addition qui enfle, l'aube qui guette les "
                  "survivants. Lève ta coupe, car la longue nuit ne fait que commencer."},
                 {"sortie",
                  "Tu t'aventures hors du foyer, dans la cité grouillante où les files s'étirent comme des "
                  "serpents. Entre la salle obscure et la table réservée, mille embûches guettent le "
                  "promeneur du soir. Que la sortie soit mémorable, et non funeste."},
                 {"rdv_amoureux",
                  "Une flamme vacille sur la table et le destin de ton cœur se joue ce soir. Chaque mot pèse "
                  "comme une lame, chaque silence creuse un gouffre. Avance vers l'être aimé, car l'ombre "
                  "rôde autour des serments fragiles."},
                 {"voyage",
                  "Les bagages bouclés, tu t'élances vers l'horizon comme un pèlerin vers une terre "
                  "légendaire. Mais entre toi et le rivage promis se dressent les portes du grand oiseau de "
                  "fer et les caprices des cieux. Que ton odyssée déjoue les présages funestes."},
                 {"bien_etre",
                  "Tu pénètres dans le sanctuaire feutré où l'on prétend chasser les démons de la tension. "
                  "Sous les huiles et le silence, c'est ta propre ombre que l'on vient déloger des "
                  "profondeurs. Abandonne-toi au rituel, ou laisse les nœuds te dévorer."},
                 {"animaux",
                  "La bête qui partage ton foyer réclame son dû : une promenade dans la nuit, ou la marche "
                  "redoutée vers l'antre du guérisseur. Crocs, griffes et regards implorants composent ton "
                  "fardeau. Veille sur ta créature, car elle veille aussi sur toi."},
                 {"couche_bebe",
                  "Une puanteur d'outre-tombe sourd des langes du nourrisson, et tu sais que nul autre que "
                  "toi n'osera affronter cette souillure."},
                 {"femme_enceinte",
                  "La Reine porte en son sein un héritier dont le règne n'a pas commencé, et le moindre de "
                  "ses désirs tombe sur toi comme un décret que nul ne défie."},
                 {"reunion",
                  "Le conseil se rassemble dans la salle aux longues ombres, où chaque parole est une lame "
                  "tirée sous la table."},
                 {"sport",
                  "Tu offres ta chair à l'épreuve, car seule la douleur consentie forge un corps que les "
                  "fléaux ne sauraient briser."},
                 {"repas_cuisine",
                  "Les braises grondent et les lames s'aiguisent : tu dresses un festin pour une maisonnée "
                  "qui ne saura rien du sang versé en cuisine."},
                 {"nuit_sans_sommeil",
                  "Les cris de l'enfant déchirent les ténèbres, et le sommeil, ce vieux traître, te refuse "
                  "son asile une nuit de plus."},
                 {"courses",
                  "Tu franchis les portes du bazar, vaste labyrinthe d'étals où chaque allée cache une "
                  "pénurie et chaque file, une épreuve."},
                 {"teletravail",
                  "Cloîtré dans ton réduit, tu tiens le labeur d'une main pendant que mille petites mains "
                  "s'acharnent à briser ta concentration."},
                 {"transport",
                  "La route s'étend, longue et hostile, semée d'attentes et de murs d'acier où les voyageurs "
                  "s'entassent comme des damnés."},
                 {"menage",
                  "Le désordre s'est répandu tel un fléau rampant, et tu prends les armes du chiffon et du "
                  "fer contre l'entropie du foyer."},
                 {"jeu_avec_enfant",
                  "L'enfant t'ouvre les portes d'un royaume inventé où tu dois régner, mourir et ressusciter "
                  "au gré de ses lois insensées."},
                 {"rdv_medical",
                  "Tu te présentes au sanctuaire des soins, où l'oracle en blouse blanche lira ton sort dans "
                  "le silence des salles d'attente."},
                 {"social_amis",
                  "Le banquet t'appelle, rare trêve où les compagnons d'armes lèvent leurs coupes contre la "
                  "longue solitude des veilles."},
                 {"temps_pour_soi",
                  "Tu te retires dans le sanctuaire dérobé, ce répit volé aux fléaux où ton âme recouvre un "
                  "instant son tranchant."},
                 {"urgence_imprevu",
                  "Le sol se dérobe sans préavis : une catastrophe surgit des ombres et exige que tu agisses "
                  "avant que tout ne s'effondre."},
                 {"administratif",
                  "Tu pénètres le grand hall des scribes, dédale de sceaux et de formules où les âmes "
                  "patientes se perdent à jamais."},
                 {"ecole_creche",
                  "La cloche du préau sonne le glas de ton avance, et tu cours contre l'heure pour livrer "
                  "l'enfant avant que les portes ne se scellent."},
                 {"bain_rituel_coucher",
                  "Vient le dernier affrontement du jour : l'eau, le linge et le coucher, ce fléau obstiné "
                  "qui ne cède qu'à la plus pure patience."},
                 {"inconnu",
                  "Un instant sans nom surgit des brumes, ni quête ni fléau connu, et il te revient d'en "
                  "sonder l'augure."}},
      .questNames =
          {{"echeance",
            {"La Dernière Heure avant l'Effondrement", "Le Serment du Livrable Inachevé",
             "Veillée sous le Sablier Fendu", "La Marche forcée jusqu'à Minuit"}},
           {"entretien_embauche",
            {"Le Tribunal des Mérites", "L'Audience du Verdict", "Plaidoyer devant le Siège d'Ombre",
             "La Pesée des Serments"}},
           {"presentation",
            {"L'Estrade des Mille Regards", "La Soutenance sous les Bûchers", "Le Pitch au Bord du Gouffre",
             "L'Arène des Diapositives"}},
           {"formation",
            {"L'Apprentissage des Arcanes Oubliés", "La Longue Veille du Séminaire",
             "Le Grimoire qu'il faut Dompter", "L'Épreuve du Savoir Aride"}},
           {"celebration",
            {"Le Banquet de la Longue Nuit", "La Veillée des Cors et des Coupes",
             "Le Festin qui ne s'éteint pas", "La Marche jusqu'à l'Aube"}},
           {"sortie",
            {"L'Expédition en Cité Grouillante", "La Traversée des Files Sans Fin",
             "La Quête de la Table Réservée", "L'Incursion dans la Salle Obscure"}},
           {"rdv_amoureux",
            {"Le Serment à la Lueur des Bougies", "La Flamme au Bord du Gouffre", "La Veillée des Cœurs Liés",
             "Le Duel des Regards"}},
           {"voyage",
            {"L'Odyssée vers la Terre Promise", "La Traversée des Cieux Capricieux",
             "Le Grand Départ au Petit Matin", "Le Pèlerinage aux Confins"}},
           {"bien_etre",
            {"Le Rituel d'Exorcisme des Tensions", "La Descente dans le Sanctuaire Feutré",
             "La Purge des Nœuds Anciens", "La Veillée du Souffle Retrouvé"}},
           {"animaux",
            {"La Marche dans l'Antre du Guérisseur", "La Promenade sous la Lune Hostile",
             "Le Pacte avec la Bête du Foyer", "La Garde de la Créature Fidèle"}},
           {"couche_bebe",
            {"La Souillure des Langes", "Le Rite de l'Étoffe Maudite", "Purger l'Antre du Berceau"}},
           {"femme_enceinte",
            {"Le Caprice de la Reine Gravide", "La Quête du Mets Interdit", "Servir le Ventre qui Régnera"}},
           {"reunion",
            {"Le Conclave des Voix Creuses", "La Guerre des Sièges Froids", "Survivre au Long Conseil",
             "Le Verdict des Chaises Vides", "L'Agenda Gravé dans la Cendre", "La Visio aux Visages Pâles",
             "Le Serment du Micro Clos"}},
           {"sport", {"L'Épreuve de la Chair", "Le Forgeron des Muscles Las", "Briser le Mur de la Fatigue"}},
           {"repas_cuisine",
            {"Le Festin des Braises", "L'Alchimie du Chaudron", "Nourrir la Tablée Affamée",
             "Le Fourneau des Ombres", "La Marmite des Faims Noires", "La Table au Dernier Sel",
             "Le Couteau des Soupers Froids"}},
           {"nuit_sans_sommeil",
            {"La Veille sans Aurore", "Le Pleur qui Fend la Nuit", "Tenir jusqu'au Premier Rai"}},
           {"courses",
            {"Le Pillage des Étals", "La Liste aux Vivres Perdus", "Traverser les Allées Sans Fin",
             "Le Caddie des Pénuries", "L'Étal aux Fruits Défunts", "La File des Paniers Muets",
             "La Liste Tachée de Cendre"}},
           {"teletravail",
            {"Le Siège des Interruptions", "Le Réduit aux Mille Intrus", "Garder la Ligne sous l'Assaut",
             "La Visio des Ombres Fixes", "Le Bureau aux Murs Étouffants", "Les Notifications Funestes",
             "La Veille du Curseur Mort"}},
           {"transport",
            {"La Route des Lenteurs", "Le Fleuve de Fer Immobile", "Franchir les Voies Encombrées",
             "Le Quai des Âmes Retardées", "La Route aux Feux Sanglants", "L'Attente sous le Tunnel",
             "Le Trafic des Chars Muets"}},
           {"menage",
            {"La Guerre contre le Désordre", "Le Cycle Sans Fin du Linge", "Reconquérir les Salles Souillées",
             "Le Balai contre la Cendre", "La Poussière des Jours Perdus", "Le Linge des Salles Mortes",
             "La Serpillière du Jugement"}},
           {"jeu_avec_enfant",
            {"Le Royaume des Songes d'Enfant", "Le Pacte du Jeu Sacré", "Régner sur le Monde Imaginé"}},
           {"rdv_medical",
            {"L'Oracle aux Verdicts Froids", "La Salle des Heures Suspendues", "Quérir le Soin de l'Ancien"}},
           {"social_amis",
            {"Le Banquet des Compagnons", "La Trêve des Coupes Pleines", "Rallumer les Vieilles Alliances"}},
           {"temps_pour_soi",
            {"Le Sanctuaire Dérobé", "L'Heure Volée aux Ténèbres", "Reforger l'Âme en Silence"}},
           {"urgence_imprevu",
            {"La Catastrophe Sans Augure", "L'Heure du Désastre", "Endiguer le Fléau Soudain"}},
           {"administratif",
            {"Le Dédale des Sceaux", "La Litanie des Formulaires", "Vaincre le Guichet Immobile"}},
           {"ecole_creche",
            {"La Course contre la Cloche", "Le Glas du Préau", "Livrer l'Héritier à Temps",
             "Le Portail des Adieux Gris", "Le Cartable au Poids Funeste", "La Cloche qui Ferme le Jour",
             "L'Enfant Livré aux Brumes"}},
           {"bain_rituel_coucher",
            {"Le Boss du Crépuscule", "Le Rite de l'Eau et du Coucher", "Terrasser l'Heure du Sommeil",
             "Le Bain sous la Lune Froide", "Le Doudou du Dernier Rempart", "L'Histoire avant les Ombres",
             "Le Lit comme Tombeau Doux"}},
           {"inconnu", {"L'Augure Sans Nom", "L'Instant Voilé de Brume", "Sonder le Présage Obscur"}}},
      .heroicLabels = {"L'écraser d'un seul revers, sans un mot",
                       "Le briser avant qu'il ne grandisse, le cœur froid",
                       "L'affronter de plein fouet, lame contre fléau",
                       "Plonger dans la mêlée au mépris de tes blessures",
                       "Défier les ténèbres jusqu'à ce que l'une de vous s'effondre"},
      .heroicConsequences =
          {"Tu fauches %@ %@ d'un geste sans pitié ; le silence retombe, lourd du sang versé, et nul "
           "n'en saura rien.",
           "Face à %@ %@, ton âme ne vacille pas — tu paies le prix des ténèbres et arraches la "
           "victoire à la nuit.",
           "Tu te dresses contre %@ %@ comme un rempart contre l'abîme ; la douleur te traverse, et "
           "c'est elle qui te garde debout.",
           "%@ %@ s'effondre sous ta lame. Nulle joie — seulement le poids des veilles qui s'ajoute "
           "aux veilles.",
           "Tu défies %@ %@ jusqu'à ce que l'un de vous ploie. Ce ne sera pas toi. Pas cette nuit."},
      .todFlavor = {{TimeOfDay::aube,
                     "Aux premières lueurs grises, alors que les fléaux de la nuit reculent à peine,"},
                    {TimeOfDay::soir,
                     "Au crépuscule, quand les ombres s'allongent et que le monde retient son souffle —"},
                    {TimeOfDay::nuit,
                     "En pleine nuit, à l'heure morte où seules veillent les âmes damnées,"}},
      .biomes = {{"home", "le Foyer Assiégé"},
                 {"school", "le Préau des Glas"},
                 {"park", "la Clairière des Murmures"},
                 {"work", "la Citadelle de Labeur"},
                 {"medical", "le Sanctuaire des Soins"},
                 {"supermarket", "le Bazar des Pénuries"},
                 {"restaurant", "la Taverne des Trêves"},
                 {"transport", "les Routes du Monde"},
                 {"gym", "l'Arène de la Chair"},
                 {"family", "le Castel des Anciens"},
                 {"admin", "le Grand Hall des Sceaux"},
                 {"spa", "les Thermes Oubliés"},
                 {"entertainment", "le Théâtre des Merveilles"},
                 {"vacation", "le Relais des Voyageurs"}},
      .moveNames = {{"frappe", "Taille Funeste"},
                    {"garde", "Rempart d'Ombre"},
                    {"ruse", "Présage Funeste"},
                    {"dechainement", "Furie des Damnés"}},
      .moveFlavors =
          {{"frappe", "une frappe sûre et nette qui entame la chair du fléau sans jamais faillir"},
           {"garde", "tu lèves ta garde, amortis l'assaut et puises dans le répit pour panser tes plaies"},
           {"ruse", "une feinte lucide qui transperce la défense de l'ennemi et fissure sa volonté"},
           {"dechainement",
            "tu te livres tout entier au chaos, infligeant des ravages terribles au prix de ta propre "
            "garde"}},
      .nemesisName = "Le Fléau qui ne Meurt Jamais",
      .nemesisEmoji = "💀",
      .forms = {"de Braise Maudite", "de Givre Sépulcral", "d'Orage Damné", "des Ténèbres Profondes",
                "de Tempête Funeste"}};
}

}  // namespace LoreTable
