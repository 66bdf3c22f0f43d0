/*
 * Holds the built-in French wording of items and sets as constant arrays of C strings, with no
 * logic. The three tables are tied together by string ids alone: a piece list names template ids
 * from the item table and set ids from the set table, and the compiler checks none of these links.
 * loot_skins.cpp scans the tables and passes their texts to Loc with a key built from the same
 * ids. Renaming an id therefore means changing each table that uses it as well as the translations
 * keyed on it.
 */
#include "rules/quest/loot_tables.h"

// Item skins in catalogue order; each row holds the six modes in mode order.
// Every effect reads the same way in every mode: the slot's label and " · "
// for a worn item, the summary of its modifiers (or "Maudit" for a cursed
// one), " — ", then the mode's own line.

namespace LootTables {

// The six entries of a row have no label and are found by position: heroicPapa, darkEpic, comic,
// mythological, fairyTale, donjon. For `lingette_survie`, index 2 is comic and gives "Lingette de
// Dernier Recours". The modifiers quoted in an effect are plain text, not computed from the
// template, so a changed bonus has to be edited in six strings here. Long effects are split into
// adjacent literals that the compiler joins: keep the space at the end of the first part, and put
// no comma between the parts. The bound must grow with the rows, since unused places would hold
// null pointers.
const ItemSkinRow kItemSkins[29] = {
    {"lingette_survie",
     {{"Lingette de Survie", "🧻",
       "+1 Force — l'arme blanche du parent : une seule lingette et toute catastrophe rebrousse chemin."},
      {"Linge des cendres", "🩹",
       "+1 Force — un haillon usé qui éponge le sang et la crasse des jours damnés."},
      {"Lingette de Dernier Recours", "🧻",
       "+1 Force — efface une catastrophe (taches, drames, honte sociale) en un seul coup de poignet, comme "
       "une formule magique à 2,99 € le paquet."},
      {"Linge d'Héraclès", "🧻", "+1 Force — l'étoffe qui essuie même les douze travaux."},
      {"Pétale de fée nettoyant", "🌸",
       "+1 Force — un pétale enchanté qui efface toute trace de boue d'un revers de main."},
      {"Lingette du Téméraire", "🧻",
       "+1 Force — le MJ ricane, mais ça décrasse même le boss le plus collant."}}},
    {"chaussette_orpheline",
     {{"Chaussette Orpheline", "🧦",
       "+1 Chaos — sa jumelle a disparu dans un autre royaume ; son seul pouvoir est de semer le désordre."},
      {"Chausse esseulée", "🧦",
       "+1 Chaos — vestige d'une paire que la nuit a dévorée ; elle sème le trouble où qu'elle passe."},
      {"Chaussette Sans Jumelle", "🧦",
       "+1 Chaos — sa jumelle vit quelque part derrière le tambour de la machine, heureuse, sans elle."},
      {"Sandale égarée d'Hermès", "🧦",
       "+1 Chaos — le messager l'a perdue en plein vol, et depuis elle ne sait plus où elle va."},
      {"Chaussette ensorcelée", "🧦",
       "+1 Chaos — un lutin l'a séparée de sa jumelle, et elle danse seule en semant la pagaille."},
      {"Chaussette Orpheline", "🧦",
       "+1 Chaos — objet de quête sans quête : le MJ jure qu'elle servira plus tard."}}},
    {"gants_manutention",
     {{"Gants du Manœuvre", "🧤",
       "+1 Force — pour soulever bambins, courses et meubles déplacés sans broncher."},
      {"Gantelets du portefaix", "🧤", "+1 Force — un cuir durci par mille fardeaux portés sans un mot."},
      {"Gants de Bricodéglingo", "🧤",
       "+1 Force — parfaits pour monter un meuble en kit sans la notice, ni la vis qui manque."},
      {"Gantelets d'Atlas", "🧤", "+1 Force — ceux qui ont porté le ciel porteront bien les courses."},
      {"Gants du bûcheron des bois", "🧤",
       "+1 Force — taillés pour fendre les bûches et porter les petits endormis jusqu'au lit."},
      {"Gantelets de Corvée", "🧤", "+1 Force — bonus aux jets de déménagement, malus à la dignité."}}},
    {"doudou_rechange",
     {{"Doudou de Rechange", "🧸",
       "+1 Amour — la relique secrète qui sauve toute soirée au bord des larmes."},
      {"Reliquaire de tendresse", "🧸",
       "+1 Amour — un vieux compagnon de chiffon, seul rempart contre les larmes de la nuit."},
      {"Doudou de Secours (Identique, Juré)", "🧸",
       "+1 Amour — l'enfant voit la différence en 0,3 seconde, mais ça vaut le coup d'essayer."},
      {"Toison réconfortante", "🧸",
       "+1 Amour — plus précieuse que la toison d'or, elle apaise tous les petits héros."},
      {"Compagnon de poussière d'étoiles", "🧸",
       "+1 Amour — une peluche tombée du ciel qui sèche les larmes d'un simple câlin."},
      {"Doudou de Secours", "🧸",
       "+1 Amour — consommable vital : sans lui, la séance s'arrête dans les hurlements."}}},
    {"tetine_apaisement",
     {{"Tétine d'Apaisement", "🍼",
       "+1 Sagesse — un talisman minuscule qui rend le silence à un château assiégé."},
      {"Sceau du silence", "🤫",
       "+1 Sagesse — posé sur les lèvres du nourrisson, il fait taire les cris comme on scelle une crypte."},
      {"Tétine Anti-Apocalypse", "🍼",
       "+1 Sagesse — tombe toujours sous le canapé au pire moment, mais quand elle tient, c'est la paix "
       "mondiale."},
      {"Pavot de Morphée", "🌺",
       "+1 Sagesse — une fleur du dieu des songes qui apaise les colères les plus divines."},
      {"Charme du doux sommeil", "🤍",
       "+1 Sagesse — un petit charme blanc qui ramène le calme dans la chaumière."},
      {"Tétine d'Apaisement", "🍼",
       "+1 Sagesse — sort de Silence à volonté, tant qu'elle ne tombe pas par terre."}}},
    {"bandeau_fatigue",
     {{"Bandeau du Veilleur", "😵",
       "TÊTE · +1 Sagesse — serré sur le front cabossé, il maintient l'esprit clair malgré les cernes."},
      {"Bandeau des nuits blanches", "🩹",
       "TÊTE · +1 Sagesse — ceint sur un front brûlant, il tient l'esprit debout quand le corps s'effondre."},
      {"Bandeau du Guerrier KO", "🤕",
       "TÊTE · +1 Sagesse — la classe d'un héros de film d'action, les cernes en plus."},
      {"Bandeau du veilleur d'Argos", "😵",
       "TÊTE · +1 Sagesse — emprunté au géant aux cent yeux, qui en gardait toujours quelques-uns ouverts."},
      {"Bandeau des paupières lourdes", "😴",
       "TÊTE · +1 Sagesse — brodé par les fées pour garder les idées claires malgré la fatigue."},
      {"Bandeau du Vétéran Crevé", "🎽",
       "TÊTE · +1 Sagesse — annule un niveau d'épuisement ; le MJ en rajoute deux."}}},
    {"gourde_isotherme",
     {{"Gourde Isotherme", "🥤",
       "MAIN · +1 Force — l'eau fraîche du soldat, fidèle dans la longue marche du quotidien."},
      {"Outre du marcheur", "🧴",
       "MAIN · +1 Force — une eau âcre et froide, seule grâce accordée au marcheur des routes grises."},
      {"Gourde Quasi-Indestructible", "🧴",
       "MAIN · +1 Force — survit aux chutes, aux cartables et aux lancers de colère ; le bouchon, moins."},
      {"Outre de nectar", "🍶",
       "MAIN · +1 Force — quelques gorgées du breuvage des dieux, et la route paraît moins longue."},
      {"Gourde de la source claire", "💧",
       "MAIN · +1 Force — remplie à la source des fées, elle ne tarit jamais tout à fait."},
      {"Outre du Marcheur", "🧴",
       "MAIN · +1 Force — ignore la règle de déshydratation, que personne ne connaissait de toute façon."}}},
    {"bracelet_perles",
     {{"Bracelet de Perles", "📿",
       "TALISMAN · +1 Amour — enfilé par de petites mains maladroites, il vaut plus que tout l'or du "
       "royaume."},
      {"Chapelet d'os", "📿",
       "TALISMAN · +1 Amour — chaque perle est un souvenir arraché à l'oubli, serré contre le poignet."},
      {"Bracelet en Perles Tordues", "📿",
       "TALISMAN · +1 Amour — fabriqué à l'atelier de la maternelle, porté avec plus de fierté qu'un bijou "
       "de reine."},
      {"Bracelet d'Aphrodite", "📿",
       "TALISMAN · +1 Amour — un présent de la déesse, qui rend chaque geste un peu plus tendre."},
      {"Bracelet de rosée perlée", "📿",
       "TALISMAN · +1 Amour — chaque perle est une goutte de rosée que le soleil a oublié de boire."},
      {"Bracelet de Perles", "📿",
       "TALISMAN · +1 Amour — artisanat de PNJ enfant : valeur marchande nulle, valeur sentimentale "
       "critique."}}},
    {"cafe_guerrier",
     {{"Café du Guerrier", "☕", "Potion brûlante qui ressuscite un héros vidé avant l'aube de la bataille."},
      {"Bouillon des veilles", "☕", "Breuvage noir et amer qui arrache encore un jour à la fatigue."},
      {"Café de Combat (Triple Dose)", "☕",
       "Assez fort pour réveiller un mort, pas tout à fait assez pour un parent le lundi."},
      {"Ambroisie du guerrier", "☕",
       "Une gorgée de l'Olympe, noire et brûlante, qui rend à l'aube sa vigueur de demi-dieu."},
      {"Élixir d'aurore dorée", "☕",
       "Un philtre chaud et doré qui chasse les brumes du sommeil au premier chant du coq."},
      {"Café du Guerrier", "☕",
       "Potion de soins mineurs : rend 2d4 points de vie et l'usage de la parole."}}},
    {"poussette_tt",
     {{"Poussette Tout-Terrain", "🛒",
       "MAIN · +2 Force, +1 Puissance de boss — le char de guerre du quotidien, franchit trottoirs et "
       "donjons sans faillir."},
      {"Char des damnés", "🛞",
       "MAIN · +2 Force, +1 Puissance de boss — ses roues grincent sur les pavés comme une complainte, mais "
       "rien ne l'arrête."},
      {"Poussette Tout-Terrain Mach 5", "🛒",
       "MAIN · +2 Force, +1 Puissance de boss — trois roues, quatre freins, une notice illisible et une "
       "vitesse de pointe inquiétante."},
      {"Char d'Apollon", "🛞",
       "MAIN · +2 Force, +1 Puissance de boss — le char du soleil, version trottoir, qui emporte le petit "
       "dieu par-dessus tout."},
      {"Carrosse des sentiers de fées", "🛒",
       "MAIN · +2 Force, +1 Puissance de boss — il roule sur la mousse comme sur les nuages et ne craint "
       "aucune ornière."},
      {"Char de Bataille Tout-Terrain", "🛒",
       "MAIN · +2 Force, +1 Puissance de boss — monture de siège : renverse pavés, files d'attente et sbires "
       "de bas niveau."}}},
    {"casque_antibruit",
     {{"Heaume Anti-Vacarme", "🎧",
       "TÊTE · XP de Conseil ×1,3 — laisse traverser les assemblées de grands sans perdre l'esprit."},
      {"Heaume du mutisme", "🪖",
       "TÊTE · XP de Conseil ×1,3 — il étouffe les clameurs du conseil et ne laisse passer que l'essentiel."},
      {"Casque Anti-Hurlements", "🎧",
       "TÊTE · XP de Conseil ×1,3 — filtre les cris, les « dis, dis, dis », et aussi, hélas, les annonces "
       "importantes."},
      {"Heaume d'Hadès", "⛑️",
       "TÊTE · XP de Conseil ×1,3 — le casque qui rend invisible aux yeux des bavards de l'Olympe."},
      {"Heaume du silence enchanté", "🎧",
       "TÊTE · XP de Conseil ×1,3 — un charme de silence cousu dans la doublure adoucit les longues "
       "assemblées."},
      {"Heaume du Silence", "🎧",
       "TÊTE · XP de Conseil ×1,3 — immunité aux effets sonores, y compris au barde, surtout au barde."}}},
    {"portebebe",
     {{"Porte-Héritier", "🎒",
       "TALISMAN · +1 Amour, +1 Force, +1 Puissance de boss — sangle le petit prince sur le dos et avance, "
       "mains libres, cœur plein."},
      {"Harnais du fardeau aimé", "🎒",
       "TALISMAN · +1 Amour, +1 Force, +1 Puissance de boss — le plus lourd des fardeaux, et le seul qu'on "
       "ne voudrait jamais déposer."},
      {"Porte-Bébé Kangourou Tactique", "🎒",
       "TALISMAN · +1 Amour, +1 Force, +1 Puissance de boss — quatorze sangles, trois boucles, et un "
       "passager qui gigote au moment de serrer."},
      {"Égide porteuse", "🎒",
       "TALISMAN · +1 Amour, +1 Force, +1 Puissance de boss — bouclier devant, petit dieu derrière : rien ne "
       "passe, ni monstre ni courant d'air."},
      {"Écharpe-berceau des fées", "👶",
       "TALISMAN · +1 Amour, +1 Force, +1 Puissance de boss — tissée de fil de lune, elle berce le petit au "
       "rythme de tes pas."},
      {"Harnais du Porteur", "🎒",
       "TALISMAN · +1 Amour, +1 Force, +1 Puissance de boss — emplacement d'inventaire spécial : un PNJ "
       "miniature qui tire les cheveux."}}},
    {"visiere_marchand",
     {{"Visière du Marchand", "🧢",
       "TÊTE · +1 Sagesse, Or ×1,1 — l'œil affûté qui repère la bonne affaire au marché du royaume."},
      {"Visière de l'usurier", "🕶️",
       "TÊTE · +1 Sagesse, Or ×1,1 — sous son ombre, chaque pièce se compte deux fois et nulle ne s'égare."},
      {"Visière du Roi de la Promo", "🧢",
       "TÊTE · +1 Sagesse, Or ×1,1 — repère un « deuxième à moitié prix » à quarante mètres, de nuit, sous "
       "la pluie."},
      {"Pétase d'Hermès", "🧢",
       "TÊTE · +1 Sagesse, Or ×1,1 — le chapeau du dieu des marchands, qui flaire la bonne affaire sur toute "
       "l'agora."},
      {"Loupe du marchand des fées", "🔍",
       "TÊTE · +1 Sagesse, Or ×1,1 — elle révèle les pièces d'or cachées sous les feuilles et les prix trop "
       "gonflés."},
      {"Visière du Maquignon", "🧢",
       "TÊTE · +1 Sagesse, Or ×1,1 — avantage aux jets de marchandage ; le marchand louche la déteste."}}},
    {"masque_sommeil",
     {{"Masque de Repos", "😴",
       "TÊTE · +3 Récup d'énergie, +1 Apaisement du chaos — voile les yeux et tient la nuit à distance."},
      {"Masque des ténèbres", "🌑",
       "TÊTE · +3 Récup d'énergie, +1 Apaisement du chaos — il offre l'obscurité complète, la seule paix que "
       "la nuit consente."},
      {"Masque Anti-Réveil-7h", "😷",
       "TÊTE · +3 Récup d'énergie, +1 Apaisement du chaos — efficace contre le soleil, impuissant contre un "
       "enfant qui soulève le masque."},
      {"Voile de Nyx", "😴",
       "TÊTE · +3 Récup d'énergie, +1 Apaisement du chaos — un pan du manteau de la Nuit, qui rend le "
       "sommeil jusque dans le vacarme."},
      {"Voile des songes paisibles", "🌙",
       "TÊTE · +3 Récup d'énergie, +1 Apaisement du chaos — brodé d'étoiles, il appelle les beaux rêves et "
       "tient les cauchemars au loin."},
      {"Masque des Songes", "😴",
       "TÊTE · +3 Récup d'énergie, +1 Apaisement du chaos — change n'importe quel court repos en long repos, "
       "selon l'humeur du MJ."}}},
    {"clef_a_molette",
     {{"Clé à Molette", "🔧",
       "MAIN · +1 Force, +1 Puissance de boss — l'outil du bricoleur-chevalier qui dompte machines et "
       "meubles rebelles."},
      {"Clé de fer noir", "🔧",
       "MAIN · +1 Force, +1 Puissance de boss — forgée pour tordre le métal rebelle et briser les mécanismes "
       "maudits."},
      {"Clé à Molette du Papa Bricoleur", "🔧",
       "MAIN · +1 Force, +1 Puissance de boss — répare tout, sauf ce qu'elle a cassé en essayant de réparer "
       "autre chose."},
      {"Marteau d'Héphaïstos", "🔨",
       "MAIN · +1 Force, +1 Puissance de boss — l'outil du dieu forgeron, qui dompte les machines comme les "
       "monstres."},
      {"Clé enchantée du bricoleur", "🔧",
       "MAIN · +1 Force, +1 Puissance de boss — elle resserre les écrous et les portes de la chaumière d'un "
       "seul tour magique."},
      {"Clé à Molette de Guerre", "🔧",
       "MAIN · +1 Force, +1 Puissance de boss — arme improvisée, 1d6 de dégâts, crochetage de serrure en "
       "prime."}}},
    {"bourse_porte_bonheur",
     {{"Bourse Porte-Bonheur", "🪙",
       "TALISMAN · +1 Amour, Or ×1,15 — un grigri de marchand qui fait pencher la chance du bon côté."},
      {"Bourse du présage", "🪙",
       "TALISMAN · +1 Amour, Or ×1,15 — les pièces qui y dorment attirent leurs sœurs, comme le festin "
       "attire les corbeaux."},
      {"Bourse de la Bonne Affaire", "🍀",
       "TALISMAN · +1 Amour, Or ×1,15 — contient un trèfle, un ticket de caisse et l'inébranlable certitude "
       "d'avoir économisé."},
      {"Corne d'abondance", "🪙",
       "TALISMAN · +1 Amour, Or ×1,15 — un éclat de la corne d'Amalthée, qui ne se vide jamais tout à fait."},
      {"Bourse porte-bonheur des fées", "🍀",
       "TALISMAN · +1 Amour, Or ×1,15 — chaque soir, une fée y glisse une piécette pour qui a été gentil."},
      {"Bourse Porte-Veine", "🍀",
       "TALISMAN · +1 Amour, Or ×1,15 — relance un jet de butin par jour ; le MJ fait semblant de ne rien "
       "voir."}}},
    {"coussin_grossesse",
     {{"Coussin des Grandes Veilles", "🛏️",
       "TALISMAN · XP de Future Reine ×1,4 — soutient la souveraine qui porte la prochaine quête."},
      {"Reliquaire de l'attente", "🌙",
       "TALISMAN · XP de Future Reine ×1,4 — il soutient celle qui veille sur la vie à venir, nuit après "
       "nuit."},
      {"Coussin Anaconda Géant", "🤰",
       "TALISMAN · XP de Future Reine ×1,4 — occupe les deux tiers du lit et tout l'amour de la future "
       "maman."},
      {"Berceau de Gaïa", "🛏️",
       "TALISMAN · XP de Future Reine ×1,4 — la Terre mère en personne soutient celle qui porte le prochain "
       "héros."},
      {"Nuage de la reine attendue", "🤰",
       "TALISMAN · XP de Future Reine ×1,4 — un nuage moelleux cueilli au ciel pour la reine qui attend son "
       "héritier."},
      {"Coussin du Dragon Endormi", "🛌",
       "TALISMAN · XP de Future Reine ×1,4 — bonus de Constitution pour la reine de la guilde, interdit aux "
       "autres membres."}}},
    {"veilleuse_etoilee",
     {{"Veilleuse Étoilée", "🌟",
       "TÊTE · +2 Sagesse, +4 Récup d'énergie — un ciel apprivoisé qui chasse les terreurs nocturnes."},
      {"Lanterne des présages", "🏮",
       "TÊTE · +2 Sagesse, +4 Récup d'énergie — sa lueur pâle tient les spectres de la chambre à distance."},
      {"Veilleuse Galaxie Hypnotique", "🌟",
       "TÊTE · +2 Sagesse, +4 Récup d'énergie — projette des étoiles au plafond et hypnotise tout le monde, "
       "adultes compris."},
      {"Diadème de Séléné", "🌙",
       "TÊTE · +2 Sagesse, +4 Récup d'énergie — la lune elle-même veille au chevet des petits, pâle et "
       "tendre."},
      {"Lanterne de poussière d'étoiles", "🌟",
       "TÊTE · +2 Sagesse, +4 Récup d'énergie — une pincée d'étoiles dans un bocal, qui fait fuir les ombres "
       "du placard."},
      {"Diadème des Étoiles", "🌟",
       "TÊTE · +2 Sagesse, +4 Récup d'énergie — aura de lumière de 3 mètres ; les monstres du placard "
       "subissent un malus de peur."}}},
    {"grimoire_recettes",
     {{"Grimoire des Recettes", "📖",
       "MAIN · +2 Force, XP de Cuisine ×1,5 — chaque page est un sort comestible qui rassasie la tablée."},
      {"Grimoire des festins", "📕",
       "MAIN · +2 Force, XP de Cuisine ×1,5 — ses pages tachées gardent les secrets qui nourrissent une "
       "maisonnée affamée."},
      {"Grimoire des Pâtes-Au-Beurre", "📖",
       "MAIN · +2 Force, XP de Cuisine ×1,5 — 342 pages, une seule recette réellement acceptée par les "
       "enfants."},
      {"Grimoire d'Hestia", "📖",
       "MAIN · +2 Force, XP de Cuisine ×1,5 — les recettes de la déesse du foyer, qui changent un simple "
       "repas en banquet."},
      {"Grimoire des festins de fées", "📖",
       "MAIN · +2 Force, XP de Cuisine ×1,5 — chaque recette est une formule qui fait sourire même les "
       "petits difficiles."},
      {"Grimoire des Fourneaux", "📖",
       "MAIN · +2 Force, XP de Cuisine ×1,5 — débloque la compétence Cuisine de Campement ; réussite "
       "critique sur les crêpes."}}},
    {"besace_pieces",
     {{"Besace de Pièces", "💰",
       "MAIN · +1 Force, Or ×1,2 — chaque secousse fait tinter le butin durement gagné."},
      {"Besace de l'avare", "💰",
       "MAIN · +1 Force, Or ×1,2 — lourde de pièces ternes, elle pèse à l'épaule comme une dette ancienne."},
      {"Besace à Petite Monnaie", "💰",
       "MAIN · +1 Force, Or ×1,2 — pleine de pièces de dix centimes et d'un bonbon collé depuis l'an "
       "dernier."},
      {"Besace de Ploutos", "💰",
       "MAIN · +1 Force, Or ×1,2 — le dieu de la richesse y a laissé quelques oboles qui se multiplient."},
      {"Besace sans fond du marchand", "💰",
       "MAIN · +1 Force, Or ×1,2 — on y met trois sous, on en retire quatre, et personne ne sait pourquoi."},
      {"Besace du Trésorier", "💰",
       "MAIN · +1 Force, Or ×1,2 — capacité de port doublée pour les pièces ; le voleur du groupe louche "
       "dessus."}}},
    {"veilleuse_portative",
     {{"Veilleuse Baladeuse", "🔦",
       "MAIN · +3 Récup d'énergie, +2 Apaisement du chaos — la lueur nomade qui guide les expéditions "
       "nocturnes vers la chambre."},
      {"Falot des veilles", "🔦",
       "MAIN · +3 Récup d'énergie, +2 Apaisement du chaos — une flamme tremblante pour traverser les "
       "couloirs quand la maison devient crypte."},
      {"Lampe-Torche Furtive de Nuit", "🔦",
       "MAIN · +3 Récup d'énergie, +2 Apaisement du chaos — éclaire juste assez pour ne pas marcher sur la "
       "brique, jamais assez pour la voir."},
      {"Flambeau d'Hécate", "🔦",
       "MAIN · +3 Récup d'énergie, +2 Apaisement du chaos — la déesse des carrefours éclaire tes pas dans "
       "les couloirs de la nuit."},
      {"Lampion vagabond des fées", "🏮",
       "MAIN · +3 Récup d'énergie, +2 Apaisement du chaos — il flotte devant toi et guide tes pas vers la "
       "chambre sans réveiller personne."},
      {"Falot des Insomnies", "🔦",
       "MAIN · +3 Récup d'énergie, +2 Apaisement du chaos — source de lumière portative, discrétion garantie "
       "face aux monstres de couloir."}}},
    {"medaillon_famille",
     {{"Médaillon de Famille", "🏅",
       "TALISMAN · +1 Amour, XP de Jeu ×1,4 — porté au cœur, il transforme chaque partie en haut fait."},
      {"Médaillon des lignées", "📛",
       "TALISMAN · +1 Amour, XP de Jeu ×1,4 — les visages qu'il garde sont la seule raison de tenir encore."},
      {"Médaillon du Selfie Familial Flou", "🖼️",
       "TALISMAN · +1 Amour, XP de Jeu ×1,4 — tout le monde a les yeux fermés sauf le chien, et c'est la "
       "plus belle photo du monde."},
      {"Médaillon d'Éros", "🏅",
       "TALISMAN · +1 Amour, XP de Jeu ×1,4 — il rend chaque jeu avec les petits aussi glorieux qu'une "
       "couronne gagnée à Olympie."},
      {"Médaillon du royaume joyeux", "💖",
       "TALISMAN · +1 Amour, XP de Jeu ×1,4 — il s'ouvre sur un rire d'enfant et change chaque jeu en "
       "aventure."},
      {"Médaillon du Clan", "🪬",
       "TALISMAN · +1 Amour, XP de Jeu ×1,4 — bonus de moral en mission de jeu : chaque partie rapporte de "
       "l'XP de clan."}}},
    {"peluche_anti_cauchemar",
     {{"Peluche Anti-Cauchemar", "🐻",
       "TALISMAN · +1 Amour, +4 Récup d'énergie — gardienne moelleuse qui monte la garde contre les monstres "
       "du noir."},
      {"Gardien des cauchemars", "🧸",
       "TALISMAN · +1 Amour, +4 Récup d'énergie — usé jusqu'à la trame, il garde encore la porte des mauvais "
       "rêves."},
      {"Ours Garde-du-Corps Nocturne", "🐻",
       "TALISMAN · +1 Amour, +4 Récup d'énergie — un œil en moins, beaucoup d'autorité : aucun monstre n'ose "
       "franchir le bord du lit."},
      {"Amulette de Morphée", "🧿",
       "TALISMAN · +1 Amour, +4 Récup d'énergie — le dieu des songes y a caché un rêve doux pour chaque "
       "nuit."},
      {"Gardien peluche des songes", "🧸",
       "TALISMAN · +1 Amour, +4 Récup d'énergie — une peluche qui s'anime à minuit pour chasser les "
       "cauchemars à coups de patte."},
      {"Peluche Anti-Croquemitaine", "🧸",
       "TALISMAN · +1 Amour, +4 Récup d'énergie — protection contre les terreurs nocturnes, jet de "
       "sauvegarde automatique."}}},
    {"lingette_legendaire",
     {{"Lingette Légendaire", "✨",
       "TALISMAN · XP de Lange ×1,5 — forgée dans mille batailles de table à langer, jamais prise au "
       "dépourvu."},
      {"Linge sacré des Pères", "✨",
       "TALISMAN · XP de Lange ×1,5 — transmis de père en père, il a essuyé mille souillures sans jamais "
       "faiblir."},
      {"La Lingette Originelle", "✨",
       "TALISMAN · XP de Lange ×1,5 — la toute première ; on raconte qu'elle sortait du paquet sans en "
       "entraîner dix autres."},
      {"Voile sacré d'ambroisie", "📜",
       "TALISMAN · XP de Lange ×1,5 — parfumé d'ambroisie, il purifie ce que même Héraclès n'aurait pas osé "
       "nettoyer."},
      {"Pétale sacré du Bon Roi", "✨",
       "TALISMAN · XP de Lange ×1,5 — un pétale béni qui rend chaque change aussi doux qu'une caresse."},
      {"Lingette des Anciens", "🧼",
       "TALISMAN · XP de Lange ×1,5 — relique légendaire : propreté garantie, même sur un 1 naturel."}}},
    {"couronne_legendaire",
     {{"Couronne du Père", "👑",
       "TÊTE · +5 Amour, +2 Puissance de boss, XP totale ×1,1 — sacre celui qui règne sans jamais s'asseoir "
       "sur son trône."},
      {"Couronne des cendres", "👑",
       "TÊTE · +5 Amour, +2 Puissance de boss, XP totale ×1,1 — forgée dans les braises des veilles, elle "
       "pèse le poids de tous les sacrifices."},
      {"Couronne du Parent Sacré", "👑",
       "TÊTE · +5 Amour, +2 Puissance de boss, XP totale ×1,1 — en carton doré, faite main, et plus "
       "précieuse que tous les diamants du monde."},
      {"Couronne de Zeus", "👑",
       "TÊTE · +5 Amour, +2 Puissance de boss, XP totale ×1,1 — la couronne du roi des dieux, posée sur la "
       "tête de qui règne sur le foyer."},
      {"Couronne du Bon Roi", "👑",
       "TÊTE · +5 Amour, +2 Puissance de boss, XP totale ×1,1 — elle brille d'une lumière douce et fait de "
       "chaque jour un jour de fête au royaume."},
      {"Couronne du Patriarche", "👑",
       "TÊTE · +5 Amour, +2 Puissance de boss, XP totale ×1,1 — objet légendaire unique : bonus de groupe, "
       "mais tout le monde vient te demander de l'aide."}}},
    {"heaume_sommeil",
     {{"Heaume du Sommeil", "⛑️",
       "TÊTE · +12 Récup d'énergie — l'artefact sacré qui rend une vraie nuit à un héros épuisé."},
      {"Heaume du long sommeil", "😴",
       "TÊTE · +12 Récup d'énergie — sous son acier, la nuit redevient un refuge et non une veille."},
      {"Heaume du Coma Réparateur", "😴",
       "TÊTE · +12 Récup d'énergie — huit heures d'affilée : les scientifiques n'y croyaient plus."},
      {"Heaume de Morphée", "🪖",
       "TÊTE · +12 Récup d'énergie — porté par le dieu des songes, il offre un sommeil digne des immortels."},
      {"Diadème du sommeil enchanté", "💤",
       "TÊTE · +12 Récup d'énergie — un sommeil si profond et si doux que cent ans paraîtraient courts."},
      {"Heaume du Repos Éternel", "⛑️",
       "TÊTE · +12 Récup d'énergie — long repos instantané ; le nom fait peur, mais ce n'est qu'une vraie "
       "nuit."}}},
    {"epee_du_quotidien",
     {{"Épée du Quotidien", "⚔️",
       "MAIN · +5 Force, +3 Puissance de boss — la lame légendaire qui tranche les corvées comme du beurre."},
      {"Lame du quotidien damné", "⚔️",
       "MAIN · +5 Force, +3 Puissance de boss — ébréchée par mille combats ordinaires, elle tranche encore "
       "et toujours."},
      {"Épée Légendaire du Tartinage", "⚔️",
       "MAIN · +5 Force, +3 Puissance de boss — tranche le pain, étale la confiture et tient tête à "
       "n'importe quel lundi."},
      {"Foudre de Zeus", "⚔️",
       "MAIN · +5 Force, +3 Puissance de boss — l'éclair même du maître de l'Olympe, qui réduit les corvées "
       "en cendres."},
      {"Épée légendaire des jours ordinaires", "⚔️",
       "MAIN · +5 Force, +3 Puissance de boss — elle ne quitte son fourreau que pour les petites batailles "
       "de tous les jours, et les gagne toutes."},
      {"Lame du Quotidien", "⚔️",
       "MAIN · +5 Force, +3 Puissance de boss — arme légendaire +3, critique sur 19-20 contre la "
       "vaisselle."}}},
    {"tasse_froide",
     {{"Tasse de Café Froid", "🫗",
       "Maudit — réchauffé trois fois, bu zéro : symbole amer du temps volé au héros."},
      {"Calice glacé", "🥶", "Maudit — un breuvage oublié, froid comme une promesse trahie."},
      {"Tasse Toujours Froide (Maudite)", "🥶",
       "Maudit — réchauffée quatre fois au four à micro-ondes, oubliée quatre fois dedans."},
      {"Coupe du Léthé", "🥶", "Maudit — qui boit à cette coupe oublie pourquoi il s'était servi un café."},
      {"Coupe au charme rompu", "🥶",
       "Maudit — une vilaine fée y a glissé un sort : tout ce qu'on y verse refroidit aussitôt."},
      {"Tasse Maudite", "🍵", "Maudit — impossible à déséquiper, toujours froide, et le MJ adore ça."}}},
    {"couche_deborde",
     {{"Lange du Déluge", "💧",
       "Maudit — la catastrophe qui frappe au pire instant et exige un changement d'armure complet."},
      {"Suaire souillé", "💀",
       "Maudit — la souillure surgit au pire instant et exige qu'on change jusqu'à l'armure."},
      {"Couche du Jugement Dernier", "💩",
       "Maudit — débordement garanti en voiture, juste après avoir bouclé la dernière ceinture."},
      {"Boîte de Pandore", "💀", "Maudit — une fois ouverte, tous les maux en sortent, et par le dos."},
      {"Marécage du petit lutin", "💩",
       "Maudit — un lutin farceur l'a ensorcelée pour qu'elle déborde au plus mauvais moment."},
      {"Couche du Cataclysme", "💩",
       "Maudit — piège de zone, 3 mètres de rayon, aucun jet de sauvegarde possible."}}},
};

// Six modes times three sets make 18 rows. Each row names its mode, so the grouping by mode is for
// the reader and lookups do not rely on it. A pair of mode and set must appear once: with a
// duplicate, setRow would use the first row while setSkins would keep the last. The heroicPapa
// rows also serve as the fallback for a pair that is not found. Some blurbs mention the pieces by
// their name in that mode, as "Voile, lampion et peluche" does for fairyTale, so renaming an item
// skin can call for a new blurb.
const SetSkinRow kSetSkins[18] = {
    {RPGMode::heroicPapa, "reliques_pere", "Reliques du Père",
     "Réunir les trois trésors du Père sacre le héros : XP, récup et amour décuplés pour celui qui ne "
     "renonce jamais."},
    {RPGMode::heroicPapa, "panoplie_marchand", "Panoplie du Marchand",
     "Coiffe, besace et bourse réunies font pleuvoir l'or sur le héros le plus avisé du marché."},
    {RPGMode::heroicPapa, "tenue_insomniaque", "Tenue de l'Insomniaque",
     "Masque, veilleuse et peluche assemblés font de la nuit blanche une victoire reposante contre le "
     "chaos."},
    {RPGMode::darkEpic, "reliques_pere", "Reliques des Pères damnés",
     "Réunir les trois reliques ancestrales réveille la lignée endormie : la puissance des aïeux coule dans "
     "le héros épuisé."},
    {RPGMode::darkEpic, "panoplie_marchand", "Parure de l'Usurier",
     "Porter l'attirail complet du marchand des ombres fait ruisseler l'or jusque dans les poches du damné."},
    {RPGMode::darkEpic, "tenue_insomniaque", "Atours de l'Insomnie",
     "Revêtir les trois pièces des veilleurs sans sommeil dompte la nuit et restaure l'âme rongée par le "
     "chaos."},
    {RPGMode::comic, "reliques_pere", "Les Reliques du Daron Suprême",
     "Réunis les trois artefacts sacrés du parent accompli et débloque le statut mythique de Papa-Qui-Gère, "
     "redouté dans toutes les aires de jeu."},
    {RPGMode::comic, "panoplie_marchand", "La Panoplie du Radin Magnifique",
     "Complète la tenue et deviens le Chasseur de Promos Ultime : chaque euro économisé fait briller ton or "
     "comme un trésor de dragon."},
    {RPGMode::comic, "tenue_insomniaque", "La Tenue de l'Insomniaque Pro",
     "Assemble l'équipement complet du veilleur de nuit et grappille quelques précieuses minutes de sommeil "
     "volées à l'ennemi."},
    {RPGMode::mythological, "reliques_pere", "Reliques de l'Olympe",
     "Réunir les trois reliques divines élève le mortel au rang de dieu vivant du foyer."},
    {RPGMode::mythological, "panoplie_marchand", "Attributs d'Hermès",
     "Porter les insignes du dieu du commerce attire l'or de l'Olympe à chaque échange."},
    {RPGMode::mythological, "tenue_insomniaque", "Voiles de Nyx",
     "Drapé des trois voiles de la Nuit primordiale, le veilleur règne sur les heures sombres."},
    {RPGMode::fairyTale, "reliques_pere", "Reliques sacrées du Bon Roi",
     "Réunis les trois trésors bénis et le héros règne sur le royaume tel un roi de conte."},
    {RPGMode::fairyTale, "panoplie_marchand", "Atours du marchand des fées",
     "Coiffe, besace et bourse réunies font tinter l'or comme à la grande foire enchantée."},
    {RPGMode::fairyTale, "tenue_insomniaque", "Habit des gardiens de la nuit",
     "Voile, lampion et peluche assemblés veillent ensemble sur les songes paisibles du foyer."},
    {RPGMode::donjon, "reliques_pere", "Reliques du Père",
     "Réunis les trois reliques et le MJ t'octroie le titre de Légende vivante du foyer."},
    {RPGMode::donjon, "panoplie_marchand", "Panoplie du Maquignon",
     "La triade complète transforme chaque jet de butin en jackpot d'échoppe."},
    {RPGMode::donjon, "tenue_insomniaque", "Tenue de l'Insomniaque",
     "Les trois pièces réunies offrent un repos digne d'un long repos de campagne."},
};

// Lists the three templates of each set once for all modes; their names are resolved in the mode
// of the set's skin. For `tenue_insomniaque` in fairyTale, the table's texts are "Voile des songes
// paisibles", "Lampion vagabond des fées" and "Gardien peluche des songes", in this order, which
// is also the order of pieceNames. A misspelt piece id raises no error: the id appears in place of
// the name. A misspelt set id leaves that set with no piece names.
const SetPieces kSetPieces[3] = {
    {"reliques_pere", {"lingette_legendaire", "couronne_legendaire", "heaume_sommeil"}},
    {"panoplie_marchand", {"visiere_marchand", "besace_pieces", "bourse_porte_bonheur"}},
    {"tenue_insomniaque", {"masque_sommeil", "veilleuse_portative", "peluche_anti_cauchemar"}},
};

}  // namespace LootTables
