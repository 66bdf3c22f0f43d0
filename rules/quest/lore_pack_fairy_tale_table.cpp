/*
 * Supplies the bedtime-story wording as a single self-contained PackRow, assembled from literals
 * whenever it is requested. Situation keys tie an opening narration to a list of three to seven
 * short quest titles, so "reunion" leads to one intro and seven titles while "sport" leads to one
 * intro and three. Places, times of day and combat moves are keyed in the same way, whereas
 * labels, consequences and forms are plain ordered lists of five. Nothing here checks that the
 * keys of one table match those of another, so a misspelt key compiles and simply leaves an entry
 * under a different name.
 */
#include "rules/quest/lore_table.h"

// The fairy-tale voice: a bedtime story, soft and full of wonder, where the
// chores of the day wear the clothes of the old tales.

namespace LoreTable {

// Some entries depend on each other's wording. The nemesis also appears in the "nuit_sans_sommeil"
// intro and as the quest title "La Voleuse de Sommeils", so renaming her means editing all three
// places. Heroic labels run from an effortless wave of the wand to breaking the spell at any cost,
// so reordering them breaks that progression. Time-of-day phrases end in a comma or a dash because
// they are unfinished lead-ins, not whole sentences. The nemesis emoji is several code points
// joined into one glyph, so code that cuts it after the first would show a different figure.
PackRow fairyTalePack() {
  return PackRow{
      .subjectTemplates = {"Le Conte de {x}", "La Fée de {x}", "Le Sortilège de {x}", "Au Pays de {x}",
                           "La Légende féerique de {x}", "Le Vœu de {x}", "Le Château de {x}",
                           "Il était une fois {x}"},
      .intros =
          {{"echeance",
            "Il était une fois une tâche qui devait être achevée avant le douzième coup de minuit. Le "
            "sablier "
            "de la fée s'écoule grain par grain, et chaque grain emporte un peu de ton temps. Hâte-toi, car "
            "à "
            "minuit les carrosses redeviennent citrouilles."},
           {"entretien_embauche",
            "Le roi cherche un nouveau chevalier pour sa cour, et tu te présentes au château, bottes bien "
            "cirées. On te posera trois questions, comme dans tous les contes, et la troisième sera la plus "
            "difficile. Réponds avec le cœur, et les portes s'ouvriront."},
           {"presentation",
            "Toute la cour est réunie dans la grande salle, et c'est à toi de conter ton histoire devant le "
            "trône. Les courtisans chuchotent derrière leurs éventails, le bouffon guette ton premier faux "
            "pas. Lève la tête : les plus beaux contes commencent par un peu de trac."},
           {"formation",
            "La vieille fée t'a convié à son école de sortilèges, au sommet d'une tour couverte de lierre. "
            "Il "
            "faudra apprendre des formules longues comme des tresses de princesse sans t'endormir sur le "
            "grimoire. Écoute bien : la magie n'aime pas les distraits."},
           {"celebration",
            "Le royaume est en fête : des lampions dans les arbres, un gâteau haut comme une tour, et des "
            "invités venus des quatre coins du conte. Mais on murmure qu'une fée n'a pas reçu son "
            "invitation. "
            "Danse, souris, et garde un œil sur la porte."},
           {"sortie",
            "Tu quittes la chaumière pour une journée au village, où dansent les saltimbanques et où les "
            "marchands de sucre d'orge hèlent les passants. Les chemins sont pleins de merveilles, et de "
            "petits pièges aussi. Tiens bien la main des petits et suis le sentier."},
           {"rdv_amoureux",
            "Ce soir, le bal t'attend, et quelqu'un de cher t'y accordera une danse. Les chandelles "
            "scintillent, la musique tourne, et le temps file plus vite qu'on ne le voudrait. Savoure chaque "
            "pas avant que sonnent les douze coups."},
           {"voyage",
            "Chausse tes bottes de sept lieues, car le voyage te mène au-delà des sept montagnes et des sept "
            "rivières. Les malles sont bouclées, les petits trépignent, et la carte du royaume tient à peine "
            "dans tes mains. Que les vents soient doux et les auberges accueillantes."},
           {"bien_etre",
            "Les fées de la source t'invitent à te reposer dans leur eau tiède, parfumée de fleurs des "
            "champs. "
            "Pour une heure, aucun ogre, aucune corvée, aucun petit pied dans tes côtes. Ferme les yeux et "
            "laisse-toi bercer par le murmure de la clairière."},
           {"animaux",
            "Ton fidèle compagnon à poils, qui parlerait sûrement s'il vivait dans un autre conte, a besoin "
            "de "
            "toi. Une promenade dans la forêt, ou une visite chez la fée des bêtes qui soigne pattes et "
            "museaux. Prends soin de lui : dans les contes, les animaux rendent toujours la pareille."},
           {"couche_bebe",
            "Un lutin farceur a jeté un mauvais sort sur les langes du bébé, et seul un cœur vaillant saura "
            "rompre cet enchantement parfumé."},
           {"femme_enceinte",
            "La reine attend un enfant et, comme dans les vieux contes, elle désire des raiponces du jardin "
            "d'à côté, tout de suite, s'il te plaît."},
           {"reunion",
            "Le roi a convoqué son grand conseil, où chaque ministre parle à son tour, puis encore, jusqu'à "
            "ce "
            "que les chandelles s'éteignent."},
           {"sport",
            "Tu pars courir à travers la lande, agile comme le chat du meunier, pour garder des jambes "
            "dignes "
            "des bottes de sept lieues."},
           {"repas_cuisine",
            "La marmite chante sur le feu : il faut préparer une soupe si bonne que même les petits qui "
            "n'aiment rien en redemanderont."},
           {"nuit_sans_sommeil",
            "La lune est haute, et la Sorcière qui vole les sommeils rôde autour du berceau, emportant tes "
            "rêves dans son grand sac."},
           {"courses",
            "Tu pars au marché du village, panier au bras, pour rapporter du pain, du lait, et peut-être "
            "quelques haricots magiques."},
           {"teletravail",
            "Dans ta chaumière changée en atelier, tu files la paille en or pendant que de petits lutins "
            "réclament sans cesse ton attention."},
           {"transport",
            "Le chemin serpente à travers la forêt, long et tortueux, et il te faudra de la patience pour ne "
            "pas t'y perdre avant le soir."},
           {"menage",
            "La chaumière est sens dessus dessous, comme si sept nains y avaient dîné sans toi, et tout doit "
            "retrouver sa place avant le soir."},
           {"jeu_avec_enfant",
            "Le petit prince de la maison t'entraîne dans son royaume de couvertures, où tu seras tour à "
            "tour "
            "dragon, fée, grenouille et carrosse."},
           {"rdv_medical",
            "Tu te rends chez la fée guérisseuse, qui lit les petits maux dans une boule de cristal et "
            "soigne "
            "avec des onguents de lavande."},
           {"social_amis",
            "Tes amis du village t'attendent à l'auberge, autour d'une table où l'on rit fort et où les "
            "histoires s'enchaînent jusqu'à la nuit."},
           {"temps_pour_soi",
            "Tu t'échappes un moment au fond du jardin, là où pousse un vieux chêne, pour retrouver un peu "
            "de "
            "silence et d'émerveillement."},
           {"urgence_imprevu",
            "Un mauvais sort vient de s'abattre sur la maisonnée : quelque chose déborde, se brise ou "
            "s'envole, et il faut agir sans attendre."},
           {"administratif",
            "Tu gravis l'escalier en colimaçon de la tour du chambellan, où dorment des parchemins scellés "
            "que "
            "nul n'a jamais lus jusqu'au bout."},
           {"ecole_creche",
            "La cloche de l'école des lutins va bientôt sonner, et il faut y mener les petits avant que la "
            "porte ne se referme en grinçant."},
           {"bain_rituel_coucher",
            "Vient l'heure du bain mousseux, du pyjama douillet et de l'histoire du soir, celle qui commence "
            "par « il était une fois »."},
           {"inconnu",
            "Un petit mystère flotte dans l'air, comme une plume tombée d'un oiseau qu'on n'a jamais vu, et "
            "il "
            "te revient d'en percer le secret."}},
      .questNames =
          {{"echeance",
            {"Avant le Douzième Coup", "Le Sablier de la Fée", "La Tâche de Minuit",
             "Le Fuseau qui Tourne Trop Vite"}},
           {"entretien_embauche",
            {"Les Trois Questions du Roi", "Le Chevalier à l'Essai", "Les Bottes Bien Cirées",
             "La Porte du Château"}},
           {"presentation",
            {"Le Conte Devant le Trône", "Les Éventails de la Cour", "Le Récit du Ménestrel",
             "Le Trac du Petit Tailleur"}},
           {"formation",
            {"L'École des Sortilèges", "La Tour Couverte de Lierre", "Le Grimoire Trop Épais",
             "La Leçon de la Vieille Fée"}},
           {"celebration",
            {"La Fée Sans Invitation", "Le Gâteau Haut Comme une Tour", "Le Bal des Lampions",
             "La Fête au Château"}},
           {"sortie",
            {"Le Village des Saltimbanques", "Le Sucre d'Orge du Marché", "Le Sentier des Merveilles",
             "La Foire Enchantée"}},
           {"rdv_amoureux",
            {"Le Bal des Douze Coups", "La Pantoufle de Verre", "La Valse aux Chandelles",
             "Le Baiser du Crapaud"}},
           {"voyage",
            {"Les Bottes de Sept Lieues", "Au-Delà des Sept Montagnes", "Le Carrosse des Vacances",
             "La Carte du Royaume"}},
           {"bien_etre",
            {"L'Eau Tiède des Fées", "Le Murmure de la Clairière", "Le Repos de la Belle",
             "La Rosée qui Apaise"}},
           {"animaux",
            {"Le Chat du Meunier Malade", "La Fée des Bêtes", "La Promenade du Loup Gentil",
             "Le Compagnon à Poils"}},
           {"couche_bebe", {"Le Sort des Langes", "L'Enchantement Parfumé", "Le Lutin Puant"}},
           {"femme_enceinte", {"Les Raiponces d'à Côté", "La Reine Attend", "Le Vœu de la Reine Ronde"}},
           {"reunion",
            {"Le Grand Conseil du Roi", "Les Chandelles du Conseil", "Le Ministre Intarissable",
             "La Table du Chambellan", "Le Héraut qui Radote", "La Séance aux Mille Mots",
             "L'Ordre du Jour Enchanté"}},
           {"sport", {"La Course du Chat Rusé", "Les Jambes de Sept Lieues", "La Lande des Coureurs"}},
           {"repas_cuisine",
            {"La Soupe au Caillou", "La Marmite qui Chante", "La Maison de Pain d'Épice",
             "Le Gâteau de la Marraine", "Les Légumes Enchantés", "Le Festin des Sept Nains",
             "La Bouillie des Trois Ours"}},
           {"nuit_sans_sommeil",
            {"La Voleuse de Sommeils", "Le Berceau au Clair de Lune", "Les Rêves dans le Grand Sac"}},
           {"courses",
            {"Les Haricots Magiques", "Le Panier du Chaperon", "Le Marché du Village", "La Pomme Trop Rouge",
             "Les Sept Pains d'Or", "Le Troc du Colporteur", "La Liste Ensorcelée"}},
           {"teletravail",
            {"La Paille Filée en Or", "Le Rouet du Matin", "L'Atelier des Lutins", "Le Miroir qui Parle",
             "La Chaumière-Atelier", "Les Corbeaux Messagers", "Le Lutin Sous le Bureau"}},
           {"transport",
            {"Le Chemin Tortueux", "La Forêt Sans Fin", "Le Carrosse Embourbé", "Les Cailloux Blancs",
             "Le Pont du Troll", "La Citrouille en Panne", "Le Détour du Loup"}},
           {"menage",
            {"Après le Dîner des Sept Nains", "La Chaumière en Désordre", "Le Balai qui Danse",
             "Les Cendres de la Cheminée", "Le Linge des Lavandières", "La Poussière de Fée",
             "Le Grenier aux Araignées"}},
           {"jeu_avec_enfant",
            {"Le Royaume de Couvertures", "La Grenouille et le Dragon", "Le Carrosse en Carton"}},
           {"rdv_medical", {"La Fée Guérisseuse", "La Boule de Cristal", "L'Onguent de Lavande"}},
           {"social_amis", {"L'Auberge des Amis", "Les Histoires de la Veillée", "La Table qui Rit"}},
           {"temps_pour_soi", {"Sous le Vieux Chêne", "Le Jardin Secret", "Le Silence de la Clairière"}},
           {"urgence_imprevu", {"Le Mauvais Sort Soudain", "Le Vase qui S'envole", "La Marmite qui Déborde"}},
           {"administratif", {"Les Parchemins Scellés", "L'Escalier en Colimaçon", "Le Sceau du Roi"}},
           {"ecole_creche",
            {"La Cloche des Lutins", "La Porte qui Grince", "Le Cartable Enchanté",
             "Le Bonnet du Petit Chaperon", "Le Chemin de l'École", "La Maîtresse-Fée", "Le Goûter Oublié"}},
           {"bain_rituel_coucher",
            {"Il Était une Fois, Encore", "Le Bain Mousseux", "Le Pyjama Douillet",
             "La Princesse au Petit Pois", "La Berceuse de la Lune", "Le Dernier Conte du Soir",
             "Les Dents du Petit Loup"}},
           {"inconnu", {"La Plume Mystérieuse", "Le Secret du Conte", "L'Énigme de la Fée"}}},
      .heroicLabels = {"Le chasser d'un coup de baguette, sans même y penser",
                       "Lui jeter une poignée de poudre de fée",
                       "Marcher droit sur lui, vaillant comme le petit tailleur",
                       "L'affronter au cœur de la forêt sombre, sans lanterne",
                       "Rompre son sortilège, quoi qu'il en coûte"},
      .heroicConsequences =
          {"D'un coup de baguette, tu changes %@ %@ en citrouille. Elle roule jusqu'au fossé, et la nuit "
           "retrouve sa douceur.",
           "Tu tends la main à %@ %@, et ta bonté désarme son sortilège. Il s'éloigne sur la pointe des "
           "pieds, "
           "honteux et consolé.",
           "Tu affrontes %@ %@ comme le petit tailleur : sept d'un coup, et pas un de moins. Les oiseaux "
           "chantent ta victoire.",
           "%@ %@ croyait te perdre dans la forêt ; mais tu avais semé des cailloux blancs. Tu rentres, et "
           "c'est lui qui s'égare.",
           "Tu romps le charme de %@ %@ au moment où sonne minuit. Le sortilège éclate en mille étincelles : "
           "le conte peut continuer."},
      .todFlavor = {{TimeOfDay::aube, "Aux premières lueurs, quand la rosée perle sur les pétales,"},
                    {TimeOfDay::soir, "Au crépuscule, quand les lucioles s'éveillent dans la clairière —"},
                    {TimeOfDay::nuit, "En pleine nuit, sous la lune complice des fées,"}},
      .biomes = {{"home", "la Chaumière aux Volets Bleus"},
                 {"school", "l'École des Petits Lutins"},
                 {"park", "la Clairière aux Lucioles"},
                 {"work", "l'Atelier des Mille Besognes"},
                 {"medical", "la Cabane de la Fée Guérisseuse"},
                 {"supermarket", "le Marché du Village Enchanté"},
                 {"restaurant", "l'Auberge du Chaudron d'Or"},
                 {"transport", "le Chemin des Sept Lieues"},
                 {"gym", "la Lande des Géants"},
                 {"family", "le Château de Grand-Mère"},
                 {"admin", "la Tour du Chambellan"},
                 {"spa", "la Source des Fées"},
                 {"entertainment", "le Théâtre des Marionnettes"},
                 {"vacation", "le Royaume d'Au-Delà des Mers"}},
      .moveNames = {{"frappe", "Coup de Baguette"},
                    {"garde", "Bouclier de Pétales"},
                    {"ruse", "Pincée de Poudre de Fée"},
                    {"dechainement", "Éclat de Féerie"}},
      .moveFlavors =
          {{"frappe",
            "une étincelle bien visée qui fait tourner l'ennemi comme une toupie et l'égratigne au passage"},
           {"garde",
            "mille pétales tourbillonnent autour de toi, amortissent le choc et pansent tes égratignures"},
           {"ruse",
            "un nuage scintillant qui fait éternuer l'ennemi et fond sa défense comme du sucre dans le lait"},
           {"dechainement",
            "toute la magie du royaume jaillit d'un coup, éblouissante et ravageuse, sans rien garder pour "
            "te "
            "protéger"}},
      .nemesisName = "La Sorcière qui Vole les Sommeils",
      .nemesisEmoji = "🧙‍♀️",
      .forms = {"Sorcière de Braise", "Sorcière de Givre", "Sorcière d'Orage", "Sorcière d'Ombre",
                "Sorcière de Tempête"}};
}

}  // namespace LoreTable
