/*
 * Supplies the comic mode's French texts as one literal value, with no logic, state or required
 * call order of its own. The lookups declared in namespace Lore describe how such texts are used:
 * archetype ids select intros and quest names, biome and move ids select places and combat lines,
 * and positions select labels and forms. The French wording is only the default behind a
 * translation key, so rewording a sentence leaves its key alone, while renaming an id changes both
 * the lookup and the key. Ids are therefore plain ASCII tokens, kept apart from the accented prose
 * they lead to.
 */
#include "rules/quest/lore_table.h"

// The comic voice: family life pushed to the absurd, told by a parent who has
// seen everything twice and still laughs about it, mostly.

namespace LoreTable {

// Returns the whole row by value, so a caller owns its copy and nothing here outlives the call.
// The row fills the same twelve fields that Lore::Pack declares. Intros and quest names share one
// set of 29 archetype ids, "inconnu" included; an id added to one map needs adding to the other,
// or that archetype gets an intro without names, or the reverse. Name lists hold three, four or
// seven entries, so code choosing among them has to use the list's own length. The two move maps
// likewise share their four ids: "garde" gives "Pause Goûter" in one and its sentence in the
// other.
PackRow comicPack() {
  // Designated initializers must follow the field order of PackRow, and a field left out still
  // compiles, just empty. Adjacent literals join into one string, so a comma lost between two
  // consequences would merge them into a single text with four "%@". Each consequence needs
  // exactly two, emoji first, then label: "Tu regardes %@ %@ droit" with 👶 and X reads "Tu
  // regardes 👶 X droit". Subject templates use "{x}" instead. Label order is meaningful: tier 1 is
  // "Le balayer…", tier 5 "Tout donner…", tier 6 nothing. todFlavor has no `jour` entry, and its
  // texts end in a comma or dash because a sentence follows.
  return PackRow{
      .subjectTemplates = {"La Grande Saga Ridicule de {x}", "{x}, ou Comment Tout a Dégénéré",
                           "L'Improbable Affaire {x}", "Le Fiasco Légendaire dit {x}",
                           "{x} : Personne n'Était Préparé à Ça", "La Quête Bancale de {x}",
                           "{x}, un Grand Moment de Solitude", "Chroniques Absurdes de {x}"},
      .intros =
          {{"echeance",
            "La date limite, c'est aujourd'hui. Tu le savais depuis trois semaines, et pourtant te voilà à "
            "ranger le tiroir à épices par ordre alphabétique plutôt que d'ouvrir ce fichier. Il est temps "
            "d'affronter le monstre que tu as toi-même nourri."},
           {"entretien_embauche",
            "Tu as repassé ta plus belle chemise, qui porte déjà une trace de compote à hauteur du cœur. En "
            "face, quelqu'un va te demander tes trois principaux défauts, et « je mange debout au-dessus de "
            "l'évier » n'est sans doute pas la réponse attendue. Souris, respire, et ne parle surtout pas de "
            "ta machine à laver."},
           {"presentation",
            "Quinze diapos, trois graphiques et une animation qui fait tourner le titre : tu es prêt. Sauf "
            "que l'ordinateur vient de lancer une mise à jour de quarante minutes. Debout devant tout le "
            "monde, tu découvres l'art noble de l'improvisation."},
           {"formation",
            "Une journée entière pour apprendre à remplir un tableau que tu remplis déjà très bien, merci. "
            "Le formateur ouvre la séance par un tour de table « avec une anecdote amusante ». Ton anecdote "
            "amusante, c'est que tu n'as pas dormi une nuit complète depuis des années."},
           {"celebration",
            "Un anniversaire, un vrai, avec des ballons qui éclatent tout seuls et un gâteau en forme de "
            "quelque chose. Quatorze enfants gavés de sucre vont transformer le salon en zone sinistrée. Ton "
            "rôle : survivre, sourire sur les photos et retrouver les chaussures de chacun."},
           {"sortie",
            "Une sortie ! Dehors ! Comme les gens normaux ! Il suffit de préparer le sac, les goûters, les "
            "rechanges, le doudou, le doudou de secours, et de partir à l'heure — ce qui n'arrivera pas. "
            "L'aventure commence dans l'entrée, par une chaussure introuvable."},
           {"rdv_amoureux",
            "Un dîner à deux, sans personne pour réclamer le sel ou raconter son rêve de dinosaure. Vous "
            "avez réservé, payé la baby-sitter et enfilé une tenue sans tache visible. Reste à trouver un "
            "sujet de conversation qui ne soit pas les enfants. Bonne chance."},
           {"voyage",
            "Les valises sont prêtes, c'est-à-dire qu'elles débordent et qu'il faut s'asseoir dessus pour "
            "les fermer. Quelqu'un demande « on arrive quand ? » avant même que la voiture ait quitté la "
            "rue. Des vacances, dit-on. Des vacances."},
           {"bien_etre",
            "On t'a offert un massage : pendant une heure, personne ne va hurler ton nom depuis la salle de "
            "bains. Le silence est si étrange que ton cerveau se met à dresser la liste des courses. "
            "Détends-toi. C'est un ordre."},
           {"animaux",
            "Le chien a mangé quelque chose. On ne sait pas quoi, mais c'était rose et ça couinait. "
            "Direction le vétérinaire, où la salle d'attente sent le chat mouillé et l'angoisse. Garde ton "
            "calme : lui, il remue la queue."},
           {"couche_bebe",
            "Une odeur suspecte plane sur le salon et tout le monde fait soudain semblant d'être très "
            "occupé : c'est donc toi qui t'y colles."},
           {"femme_enceinte",
            "La future maman veut des fraises, des cornichons et un sorbet au citron vert — ensemble, "
            "maintenant, et sans le moindre commentaire."},
           {"reunion",
            "Une réunion d'une heure pour fixer la date de la prochaine réunion : tu prends un café, puis "
            "ton "
            "courage à deux mains."},
           {"sport",
            "Tu as mis ton jogging pour autre chose que traîner le dimanche, et ton corps n'est pas du tout "
            "d'accord avec ce changement de programme."},
           {"repas_cuisine",
            "Il faut nourrir des gens qui trouvent que les pâtes « ont un goût bizarre » alors que ce sont "
            "exactement les mêmes qu'hier."},
           {"nuit_sans_sommeil",
            "Il est trois heures du matin : quelqu'un a soif, quelqu'un a fait un cauchemar, et quelqu'un "
            "d'autre veut savoir si les requins dorment."},
           {"courses",
            "Tu pars acheter du pain et du lait, et tu vas revenir avec quatre sacs, un ballon gonflable et "
            "toujours pas de pain."},
           {"teletravail",
            "Tu travailles depuis la maison, c'est-à-dire entre une visio, une machine à étendre et un "
            "enfant "
            "qui tient absolument à te montrer son genou."},
           {"transport",
            "La route est longue, la banquette arrière est un champ de bataille, et quelqu'un a envie de "
            "faire pipi juste après l'aire de repos."},
           {"menage",
            "Tu as rangé le salon il y a dix minutes, et il ressemble déjà à la scène d'un cambriolage "
            "commis "
            "par des ratons laveurs."},
           {"jeu_avec_enfant",
            "Tu es un dragon, puis un client de la marchande, puis un cheval, et tu n'as le droit ni de "
            "gagner, ni de perdre trop vite."},
           {"rdv_medical",
            "Rendez-vous chez le médecin à 10 h, ce qui veut dire, en langage de salle d'attente, quelque "
            "part "
            "entre 10 h 45 et la fin des temps."},
           {"social_amis",
            "Des amis ! Des adultes ! Des conversations où personne ne demande à aller aux toilettes au "
            "milieu d'une phrase — en théorie."},
           {"temps_pour_soi",
            "Tu as trente minutes rien qu'à toi, et tu vas sans doute les passer à te demander ce que tu "
            "aimais faire avant."},
           {"urgence_imprevu",
            "Quelque chose déborde, fuit, brûle ou hurle — peut-être les quatre à la fois — et tout le monde "
            "te regarde comme si tu avais un plan."},
           {"administratif",
            "Un formulaire en trois exemplaires réclame une pièce justificative qu'on n'obtient qu'en "
            "fournissant ce même formulaire, déjà rempli."},
           {"ecole_creche",
            "Il reste huit minutes avant la fermeture du portail, et une chaussure, un bonnet et ta dignité "
            "manquent encore à l'appel."},
           {"bain_rituel_coucher",
            "Le bain, le pyjama, les dents, l'histoire, l'autre histoire, le verre d'eau, le bisou oublié : "
            "la soirée est encore longue."},
           {"inconnu",
            "Quelque chose s'est passé, tu n'es pas tout à fait sûr de quoi, mais ça comptera sûrement dans "
            "la légende."}},
      .questNames =
          {{"echeance",
            {"Le Fichier Final (v12, Vraie)", "La Date Limite d'Hier Soir", "Le Rendu de 23 h 59",
             "Opération Je M'y Mets Demain"}},
           {"entretien_embauche",
            {"L'Oral en Chemise Tachée", "Mes Trois Défauts (Sélection)", "La Poignée de Main Moite",
             "Le Recruteur et le Gros Blanc"}},
           {"presentation",
            {"Le Vidéoprojecteur Boudeur", "Quinze Diapos et un Bug", "L'Exposé Sans Télécommande",
             "Le Graphique qui Ment"}},
           {"formation",
            {"Le Tour de Table Fatal", "La Formation du Déjà-Su", "Le Quiz de 16 h 30",
             "La Pause Café Sacrée"}},
           {"celebration",
            {"Quatorze Enfants et un Gâteau", "Le Ballon qui a Éclaté", "La Fête du Sucre Intégral",
             "La Piñata de la Discorde"}},
           {"sortie",
            {"La Chaussure Introuvable", "Le Sac de Sortie (12 kg)", "Opération Pique-Nique",
             "Le Parking Complet"}},
           {"rdv_amoureux",
            {"Le Dîner Sans Enfants", "On Parle d'Autre Chose ?", "La Baby-Sitter Facture",
             "Le Tête-à-Tête Bâillé"}},
           {"voyage",
            {"On Arrive Quand ?", "La Valise qui Ne Ferme Pas", "Le Départ en Vacances (Ha)",
             "L'Aire de Repos Promise"}},
           {"bien_etre",
            {"Une Heure Sans Personne", "Le Lâcher-Prise Obligatoire", "La Serviette Chaude",
             "Le Silence Suspect du Spa"}},
           {"animaux",
            {"Le Chien a Mangé un Truc", "Le Chat Contre la Cage", "La Balade Sous la Pluie",
             "La Facture du Vétérinaire"}},
           {"couche_bebe", {"L'Explosion Silencieuse", "Le Body Jusqu'à la Nuque", "Qui a Fait Ça ? (Lui.)"}},
           {"femme_enceinte",
            {"Fraise, Cornichon, Sorbet", "La Livraison de Minuit", "Le Coussin Géant du Lit"}},
           {"reunion",
            {"La Réunion sur la Réunion", "Tu M'entends ? Et Là ?", "Le Point Rapide de 2 Heures",
             "Le Tour de Table Infini", "Le Chat en Fond de Visio", "On Recale un Point ?",
             "Ça Aurait Pu Être un Mail"}},
           {"sport", {"Le Jogging du Dimanche", "Les Abdos de la Rentrée", "Mes Cuisses Ont Démissionné"}},
           {"repas_cuisine",
            {"Les Pâtes au Goût Bizarre", "Le Gratin de la Discorde", "Un Légume ? Jamais !",
             "La Purée Sur le Plafond", "Le Menu des Restes", "Qui Veut des Brocolis ?",
             "L'Alarme Incendie du Dîner"}},
           {"nuit_sans_sommeil",
            {"Les Requins Dorment-Ils ?", "Le Verre d'Eau de 3 h", "Le Lit Envahi à 4 h"}},
           {"courses",
            {"Le Pain Oublié", "Le Chariot à la Roue Folle", "Le Rayon des Bonbons",
             "La Caisse la Plus Lente", "La Liste Restée sur la Table", "Le Ballon Gonflable Imprévu",
             "Le Parking du Samedi"}},
           {"teletravail",
            {"La Visio en Bas de Pyjama", "Le Genou à Montrer d'Urgence", "La Machine à Étendre",
             "Le Chat sur le Clavier", "Le Réseau qui Rame", "Tu Es en Sourdine !",
             "Le Bureau-Table à Repasser"}},
           {"transport",
            {"Pipi Juste Après l'Aire", "La Banquette de la Guerre", "Le Bouchon des Vacances",
             "Il M'a Touché !", "Le Mal de Cœur du Virage", "Le Bus Parti Sous ton Nez",
             "La Chanson en Boucle"}},
           {"menage",
            {"Le Raton Laveur Invisible", "La Chaussette Sous le Canapé", "Le Lave-Vaisselle Plein",
             "La Pâte à Modeler au Sol", "Le Linge qui Se Reproduit", "Le Grand Rangement (Raté)",
             "Les Miettes Éternelles"}},
           {"jeu_avec_enfant", {"Toi, T'es le Dragon", "La Marchande à Un Euro", "Le Cache-Cache Sans Fin"}},
           {"rdv_medical", {"Les Magazines de l'An Dernier", "Le Thermomètre Refusé", "Dites Trente-Trois"}},
           {"social_amis", {"Des Adultes, Enfin !", "L'Apéro qui Finit à 21 h", "La Soirée Sans Couches"}},
           {"temps_pour_soi",
            {"Trente Minutes Rien qu'à Moi", "Le Bain qui Refroidit", "Qu'Est-ce Que J'Aimais Déjà ?"}},
           {"urgence_imprevu", {"Ça Déborde, Ça Fuit, Ça Crie", "Le Plan B du Plan B", "Le Lait Sur le Feu"}},
           {"administratif", {"Le Formulaire du Formulaire", "La Pièce Justificative", "Le Tampon Manquant"}},
           {"ecole_creche",
            {"Le Portail dans Huit Minutes", "Le Bonnet Disparu", "La Kermesse de Juin",
             "Le Mot dans le Cahier", "Les Poux du Mardi", "Le Doudou Resté en Classe",
             "Le Déguisement pour Demain"}},
           {"bain_rituel_coucher",
            {"L'Histoire, Puis l'Autre", "Le Verre d'Eau Stratégique", "Le Bisou Oublié",
             "Le Shampoing dans les Yeux", "Le Pyjama à l'Envers", "Encore Cinq Minutes !",
             "La Mousse Jusqu'au Plafond"}},
           {"inconnu", {"Un Truc S'est Passé", "L'Affaire Mystère du Jour", "Personne n'a Rien Compris"}}},
      .heroicLabels = {"Le balayer d'un « non » ferme et définitif",
                       "Compter jusqu'à trois, et vraiment arriver à trois",
                       "Foncer dans le tas en pyjama, cri de guerre compris",
                       "Sortir la Grosse Voix, celle des grands jours",
                       "Tout donner, quitte à finir en boule sous la couette"},
      .heroicConsequences =
          {"Tu fonces sur %@ %@ en chaussettes sur le parquet ciré. Glissade, roulade, victoire : personne "
           "n'a "
           "filmé, hélas.",
           "Tu regardes %@ %@ droit dans les yeux et tu comptes jusqu'à trois. Il n'a jamais su ce qui se "
           "passait à trois. Toi non plus.",
           "%@ %@ n'avait pas prévu ta Grosse Voix. Il recule, le chat recule, les voisins reculent. "
           "Victoire "
           "bruyante.",
           "Tu négocies avec %@ %@ comme avec un enfant de trois ans : un biscuit, un câlin, un ultimatum. "
           "Ça "
           "marche. Tu n'en reviens pas.",
           "Tu affrontes %@ %@ avec une cuillère en bois et une patience à bout. Il capitule. Le goûter "
           "est sauvé."},
      .todFlavor = {{TimeOfDay::aube, "Aux aurores, alors que le café n'a pas encore daigné faire effet,"},
                    {TimeOfDay::soir, "À la tombée du jour, entre deux bâillements héroïques —"},
                    {TimeOfDay::nuit,
                     "En pleine nuit, quand la maison dort enfin (ou fait très bien semblant),"}},
      .biomes = {{"home", "le Repaire en Pyjama"},
                 {"school", "le Portail des Retardataires"},
                 {"park", "le Bac à Sable Hostile"},
                 {"work", "l'Open Space du Désespoir"},
                 {"medical", "la Salle d'Attente Éternelle"},
                 {"supermarket", "le Supermarché des Caprices"},
                 {"restaurant", "le Resto aux Crayons de Couleur"},
                 {"transport", "la Banquette Arrière Hurlante"},
                 {"gym", "la Salle des Bonnes Résolutions"},
                 {"family", "le Castel de Belle-Maman"},
                 {"admin", "le Guichet du Mauvais Formulaire"},
                 {"spa", "le Spa des Dix Minutes Volées"},
                 {"entertainment", "le Cinéma aux Pop-Corn Renversés"},
                 {"vacation", "le Camping des Disputes"}},
      .moveNames = {{"frappe", "Le Gros Soupir"},
                    {"garde", "Pause Goûter"},
                    {"ruse", "Chantage au Dessert"},
                    {"dechainement", "Pétage de Plombs"}},
      .moveFlavors =
          {{"frappe", "un soupir si long et si lourd que l'adversaire en perd toute envie de discuter"},
           {"garde",
            "tu t'assois, croques un biscuit écrasé trouvé au fond du sac et retrouves un semblant "
            "d'humanité"},
           {"ruse",
            "« pas de dessert si… » : la phrase magique qui fait vaciller les volontés les plus farouches"},
           {"dechainement",
            "tu cries, tu gesticules, tu fais peur même au chat — efficace, mais tu le regretteras au "
            "coucher"}},
      .nemesisName = "Le Marmot qui Refuse de Dormir",
      .nemesisEmoji = "👶",
      .forms = {"Colère Rouge", "Bouderie Glaciale", "Caprice Électrique", "Sieste Fantôme", "Crise Totale"}};
}

}  // namespace LoreTable
