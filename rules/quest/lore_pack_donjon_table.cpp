/*
 * Builds the tabletop-voiced row of lore text as one constant PackRow, with no branching, no input
 * and no state kept between calls. The row is organised by string keys: the same 29 situation
 * keys, from "echeance" to "inconnu", index both the intros and the quest names, and the same four
 * move keys index both the move names and their flavours. A situation or move is therefore
 * complete only when its key appears in both tables with identical spelling. Keys are plain
 * unaccented identifiers, while the values are French display text, so wording can change freely
 * but a key cannot be changed alone.
 */
#include "rules/quest/lore_table.h"

// The tabletop voice: the day as a campaign run by a sly game master for a
// party of lovable bunglers, dice in hand and character sheets full of holes.

namespace LoreTable {

// Returns a fresh row by value on each call. Designated initializers must follow the declaration
// order of PackRow, and a field left out compiles but silently takes its default. Long texts rely
// on adjacent literals being joined, so the space ending a piece matters: "Lance " then
// "l'initiative" gives "Lance l'initiative". The same joining makes a lost comma dangerous:
// without the one after "de Braise", forms would hold "de Braisedes Glaciers" and shrink from five
// entries to four without an error. Keep the single {x} in each subject template and the two %@
// markers, in that form, in each heroic consequence.
PackRow donjonPack() {
  return PackRow{
      .subjectTemplates = {"La Quête Annexe {x}", "Le Donjon de {x} (niveau 1)", "Le Parchemin Maudit : {x}",
                           "L'Embuscade de {x}", "La Mission {x} (récompense : XP douteuse)",
                           "Le Boss Caché de {x}", "L'Énigme du MJ : {x}", "Le Couloir Piégé de {x}"},
      .intros =
          {{"echeance",
            "Le MJ pose un sablier sur la table et sourit d'un air mauvais : il te reste une séance pour "
            "boucler la quête principale. Tu as passé les trois dernières à revendre des peaux de rats. "
            "Lance "
            "l'initiative, le compte à rebours a commencé."},
           {"entretien_embauche",
            "Un PNJ important t'attend derrière un bureau en chêne pour décider si tu rejoins sa guilde. Il "
            "faudra réussir un jet de Persuasion, ou au moins ne pas rater ton jet de Charisme comme la "
            "dernière fois. Ta fiche de perso dit « diplomate » : prouve-le."},
           {"presentation",
            "Tout le conseil de la guilde est réuni, et c'est ton tour de présenter le plan d'attaque du "
            "donjon. Tu as des schémas, des flèches, et un barde qui veut ajouter une chanson. Lance ton jet "
            "d'Éloquence, et prie pour que personne ne pose de question."},
           {"formation",
            "Tu t'inscris à l'académie pour débloquer une nouvelle compétence, ce qui exige des heures de "
            "cours théoriques sans le moindre combat. Le maître d'armes lit son parchemin d'une voix "
            "monocorde. Fais un jet de Constitution pour ne pas t'endormir."},
           {"celebration",
            "La guilde fête un passage de niveau collectif à la taverne, et l'hydromel coule à flots. Tout "
            "le "
            "monde parle en même temps, le barde a sorti son luth, et le nain a déjà défié trois clients au "
            "bras de fer. Profite : ce genre de scène finit toujours en bagarre générale."},
           {"sortie",
            "Le groupe quitte enfin la taverne pour une petite quête en ville, rien de dangereux sur le "
            "papier. Sauf que le voleur veut visiter chaque échoppe et que le magicien s'est perdu dans une "
            "librairie. Garder le groupe uni, voilà le vrai boss."},
           {"rdv_amoureux",
            "Tu as décroché un rendez-vous avec un PNJ charmant, et le MJ a pris une petite voix pour "
            "l'occasion. Le reste du groupe ricane derrière ses fiches. Réussis ton jet de Séduction sans "
            "devenir la blague de toute la campagne."},
           {"voyage",
            "Le groupe part pour une longue expédition sur la carte du monde, avec un cheval de bât "
            "surchargé "
            "et trop peu de rations. Le MJ a préparé une table de rencontres aléatoires particulièrement "
            "cruelle. Tiens bon : la prochaine ville a sûrement une auberge."},
           {"bien_etre",
            "Le groupe s'offre enfin un long repos à l'auberge, avec bain chaud et vrai lit. Tu récupères "
            "tes "
            "points de vie et tes sorts, et pour une fois personne ne lance d'embuscade nocturne. Savoure : "
            "le "
            "MJ prépare forcément quelque chose."},
           {"animaux",
            "Ton familier a besoin de soins, et il faut le mener au temple avant que ses points de vie ne "
            "tombent à zéro. Le MJ tient à faire sa voix, et elle est ridicule. Prends soin de ta bête : "
            "c'est "
            "le seul membre du groupe qui ne conteste jamais tes décisions."},
           {"couche_bebe",
            "Une vase nauséabonde a pris possession du berceau, et personne dans le groupe ne veut faire le "
            "jet de Constitution : c'est donc toi."},
           {"femme_enceinte",
            "La reine de la guilde réclame des provisions introuvables, pour une quête sans récompense "
            "indiquée mais au délai très court."},
           {"reunion",
            "Le conseil de guilde se réunit pour parler du partage du butin, ce qui va prendre bien plus "
            "longtemps que le donjon lui-même."},
           {"sport",
            "Séance d'entraînement obligatoire : tu dois gagner un point de Force, et le maître d'armes "
            "ignore "
            "tout du mot « pause »."},
           {"repas_cuisine",
            "Le groupe a faim et le cuisinier de la troupe, c'est toi : il faut changer des rations "
            "douteuses "
            "en un repas qui rend des points de vie."},
           {"nuit_sans_sommeil",
            "Ton tour de garde commence, et d'étranges bruits résonnent autour du campement : aucun long "
            "repos "
            "ne sera possible cette nuit."},
           {"courses",
            "Tu pars faire le plein à l'échoppe : potions, rations, flèches, et tout ce que le marchand "
            "louche "
            "voudra bien te vendre au double du prix."},
           {"teletravail",
            "Tu joues ta séance à distance, caméra qui rame, pendant que ta maisonnée déclenche une "
            "rencontre "
            "aléatoire toutes les cinq minutes."},
           {"transport",
            "Le groupe se traîne sur la grand-route, où chaque embranchement déclenche un jet sur la table "
            "des "
            "rencontres aléatoires."},
           {"menage",
            "Après le donjon, il faut nettoyer le repaire : gobelins assommés, coffres renversés et toiles "
            "d'araignées géantes."},
           {"jeu_avec_enfant",
            "Ton PNJ préféré, haut comme trois dés, invente un scénario où c'est lui le MJ, et ses règles "
            "maison sont très créatives."},
           {"rdv_medical",
            "Tu te présentes au temple pour faire soigner tes blessures, mais le prêtre exige d'abord une "
            "obole et une longue attente."},
           {"social_amis",
            "Ta vieille équipe d'aventuriers se retrouve à la taverne pour raconter ses exploits, en les "
            "gonflant un peu plus à chaque tournée."},
           {"temps_pour_soi",
            "Tu prends un court repos à l'écart du groupe, le temps de relire ta fiche de perso et de faire "
            "semblant de méditer."},
           {"urgence_imprevu",
            "Le MJ lance ses dés derrière l'écran, sourit, et annonce : « Jetez l'initiative. » Personne ne "
            "l'avait vu venir."},
           {"administratif",
            "Tu entres à la guilde des scribes pour faire valider ta licence d'aventurier, en trois "
            "exemplaires, avec le tampon du bon bureau."},
           {"ecole_creche",
            "Tu escortes les jeunes apprentis jusqu'à l'académie : une mission d'escorte chronométrée, le "
            "pire "
            "genre de quête."},
           {"bain_rituel_coucher",
            "Dernière rencontre de la séance : le bain, le pyjama et l'histoire, un combat d'usure contre un "
            "adversaire qui ne veut jamais dormir."},
           {"inconnu",
            "Le MJ décrit une scène floue ; tu ne sais pas si c'est une quête ou du décor, mais tu lances "
            "quand "
            "même un jet de Perception."}},
      .questNames =
          {{"echeance", {"La Quête Principale Oubliée", "Le Sablier du MJ", "Le Dernier Round"}},
           {"entretien_embauche",
            {"Le Jet de Persuasion", "L'Entrée dans la Guilde", "Le PNJ Derrière le Bureau",
             "La Fiche de Perso Gonflée"}},
           {"presentation",
            {"Le Plan d'Attaque", "Le Jet d'Éloquence", "Le Barde Veut Chanter",
             "Questions de la Salle (1d6)"}},
           {"formation",
            {"Le Niveau Théorique", "Le Jet Contre l'Ennui", "La Nouvelle Compétence",
             "Le Parchemin Monocorde"}},
           {"celebration",
            {"La Fête du Niveau Gagné", "L'Hydromel à Volonté", "Le Bras de Fer du Nain",
             "La Bagarre Générale"}},
           {"sortie",
            {"La Petite Quête en Ville", "Le Voleur dans l'Échoppe", "Le Mage Perdu en Librairie",
             "Garder le Groupe Uni"}},
           {"rdv_amoureux",
            {"Le Jet de Séduction", "Le PNJ Charmant", "La Petite Voix du MJ", "Le Tête-à-Tête à 1d20"}},
           {"voyage", {"La Table des Rencontres", "Le Cheval de Bât Surchargé", "Les Rations Comptées"}},
           {"bien_etre",
            {"Le Long Repos", "Tous les PV Récupérés", "Le Bain de l'Auberge", "Aucune Embuscade, Promis"}},
           {"animaux",
            {"Le Familier à 1 PV", "La Voix du Familier", "La Laisse de Maîtrise", "Le Temple Vétérinaire"}},
           {"couche_bebe", {"La Vase du Berceau", "Jet de Constitution (DD 18)", "Le Piège Puant"}},
           {"femme_enceinte",
            {"La Quête Sans Récompense", "Les Provisions Introuvables", "L'Escorte de la Reine"}},
           {"reunion",
            {"Le Partage du Butin", "Le Conseil de Guilde", "Le Débat sur les Règles",
             "Le PNJ qui Parle Trop", "La Séance Sans Combat", "Le Jet d'Ennui Collectif",
             "La Réunion Hors Campagne"}},
           {"sport", {"La Séance d'Entraînement", "Un Point de Force", "Le Maître d'Armes Sans Pitié"}},
           {"repas_cuisine",
            {"Les Rations Douteuses", "Le Ragoût de Rat Géant", "La Marmite à PV", "Le Chaudron du Campement",
             "Potion ou Soupe ?", "Le Repas du Groupe Affamé", "L'Intoxication Critique"}},
           {"nuit_sans_sommeil", {"Le Tour de Garde", "Pas de Long Repos", "Les Bruits du Campement"}},
           {"courses",
            {"Le Marchand Louche", "Les Potions au Double Prix", "Le Plein de Flèches",
             "L'Inventaire Surchargé", "Le Marchandage Raté", "La Bourse Vide", "La File de l'Échoppe"}},
           {"teletravail",
            {"La Séance à Distance", "La Caméra qui Rame", "Les Rencontres Domestiques",
             "Le Micro du MJ Coupé", "Le Joueur en Retard", "Le Lancer de Dé Virtuel",
             "La Table Sans Table"}},
           {"transport",
            {"La Grand-Route", "L'Embranchement Maudit", "Le Jet de Rencontre", "Le Chariot Embourbé",
             "La Carte Mal Dessinée", "Le Péage des Trolls", "Le Voyage Résumé en Une Ligne"}},
           {"menage",
            {"Le Repaire à Nettoyer", "Les Toiles d'Araignées Géantes", "Les Coffres Renversés",
             "Le Ménage d'Après Donjon", "La Quête de la Chaussette", "La Vase du Lave-Vaisselle",
             "Jet de Rangement Raté"}},
           {"jeu_avec_enfant", {"Le Petit MJ", "Les Règles Maison", "La Campagne du Tapis"}},
           {"rdv_medical", {"L'Obole au Temple", "Le Prêtre Soigneur", "La File des Blessés"}},
           {"social_amis", {"La Vieille Équipe", "Les Exploits Gonflés", "La Tournée de la Taverne"}},
           {"temps_pour_soi", {"Le Court Repos", "Relire sa Fiche", "La Méditation Simulée"}},
           {"urgence_imprevu", {"Jetez l'Initiative !", "Le Jet Derrière l'Écran", "L'Embuscade Surprise"}},
           {"administratif",
            {"La Licence d'Aventurier", "Le Tampon du Bon Bureau", "Le Formulaire de Quête"}},
           {"ecole_creche",
            {"L'Escorte Chronométrée", "Les Jeunes Apprentis", "La Porte de l'Académie",
             "Le Sac d'Inventaire", "La Quête d'Escorte Maudite", "Le Casque Oublié",
             "Le Retard de Deux Rounds"}},
           {"bain_rituel_coucher",
            {"Le Combat d'Usure", "Le Bain du Boss Final", "Le Pyjama de Classe d'Armure",
             "Une Histoire, Puis Deux", "Le Jet de Sommeil", "La Dernière Rencontre",
             "Le Boss qui Veut Veiller"}},
           {"inconnu", {"La Scène Floue", "Jet de Perception", "Quête ou Décor ?"}}},
      .heroicLabels = {"Recrue de la Taverne", "Aventurier Patenté", "Ferrailleur Aguerri",
                       "Pourfendeur de Donjons", "Légende du Bestiaire"},
      .heroicConsequences =
          {"Tu lances le d20 contre %@ %@ : 20 naturel. Le MJ soupire, la table hurle, et tu décris ta "
           "victoire "
           "pendant dix minutes.",
           "Tu charges %@ %@ sans lire sa fiche. Jet de sauvegarde réussi de justesse — le groupe fait "
           "semblant "
           "d'avoir eu un plan.",
           "%@ %@ tombe à 0 PV. Tu fouilles ce qui reste : trois pièces de cuivre et une chaussette. Le "
           "butin, "
           "c'est pas ça.",
           "Le barde voulait négocier avec %@ %@ ; tu as préféré l'initiative. Combat plié en un round, le "
           "MJ "
           "range son scénario.",
           "Tu tiens tête à %@ %@ avec 1 PV restant. Le MJ « oublie » un jet de dégâts. Tout le monde a vu. "
           "Personne ne dit rien."},
      .todFlavor = {{TimeOfDay::aube, "Le MJ s'éclaircit la voix et déroule la carte du jour,"},
                    {TimeOfDay::soir, "Les torches faiblissent, le groupe compte ses points de vie —"},
                    {TimeOfDay::nuit, "On range les dés, on souffle la chandelle de la taverne,"}},
      .biomes = {{"home", "le Donjon de Départ"},
                 {"school", "l'Académie des Apprentis"},
                 {"park", "la Clairière aux Monstres Faciles"},
                 {"work", "la Mine aux Quêtes Annexes"},
                 {"medical", "le Temple du Soigneur"},
                 {"supermarket", "l'Échoppe du Marchand Louche"},
                 {"restaurant", "la Taverne du Sanglier Joyeux"},
                 {"transport", "la Route aux Rencontres Aléatoires"},
                 {"gym", "la Salle d'Entraînement"},
                 {"family", "le Fief du Clan"},
                 {"admin", "la Guilde des Scribes"},
                 {"spa", "l'Auberge du Long Repos"},
                 {"entertainment", "l'Arène des Bardes"},
                 {"vacation", "la Carte du Monde Ouvert"}},
      .moveNames = {{"frappe", "Coup Critique"},
                    {"garde", "Jet de Parade"},
                    {"ruse", "Attaque Sournoise"},
                    {"dechainement", "Charge du Barbare"}},
      .moveFlavors =
          {{"frappe",
            "un jet heureux, des dégâts doublés, et le MJ qui note en soupirant de corser le prochain "
            "monstre"},
           {"garde",
            "tu lèves le bouclier, lances le dé et regagnes quelques points de vie pendant que l'ennemi "
            "rate"},
           {"ruse",
            "dans le dos, avec l'avantage, pendant que le paladin fait diversion en parlant trop fort"},
           {"dechainement",
            "tu entres en rage, fonces dans le tas et frappes tout ce qui bouge — ta classe d'armure, elle, "
            "est "
            "restée à la taverne"}},
      .nemesisName = "Le Boss de Fin qui Refuse de Mourir",
      .nemesisEmoji = "🐉",
      .forms = {"de Braise", "des Glaciers", "de la Foudre", "des Ombres", "de la Tempête"}};
}

}  // namespace LoreTable
