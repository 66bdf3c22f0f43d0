/*
 * Picks the ending text an answer shows: the original handed in by the caller, or one of the
 * alternatives kept here. The French table is turned, for each language, into texts that carry
 * their translation key, and one lookup in that result serves both public functions. The pick is a
 * hash of the seed and the answer's index, reduced to the number of candidates, so nothing has to
 * be stored to show the same text again. Positions in the table matter throughout: they are part
 * of the translation keys, and the pick counts them.
 */
#include "rules/quest/choice_consequences.h"

#include <QHash>
#include <QList>

#include "rules/core/hashing.h"
#include "rules/core/loc.h"
#include "rules/core/per_language.h"

namespace ChoiceConsequences {
namespace {

// Per archetype, per choice, the alternatives (French).
using Alternatives = QList<QList<const char*>>;

// The outer list is indexed by answer, the inner one by alternative. Ids are matched exactly,
// capitals included. Figures such as "+15 Charisme" are plain words of the text here: no code in
// this namespace reads them as values.
const QHash<QString, Alternatives>& alts() {
  // Neighbouring literals with no comma between them are one text continued on the next line. A
  // comma lost between two alternatives would still compile, join them into one and leave the pick
  // one candidate fewer.
  static const QHash<QString, Alternatives> table = {
      {"inconnu",
       {{"Un instant gris devient page d'or sous ta plume. Le grimoire frémit, enfin.",
         "Tu prends ce rien et tu en fais un chapitre. Le banal n'a qu'à bien se tenir."},
        {"Parfois, le héros se contente de respirer et d'avancer. +Énergie.",
         "Tu laisses le courant te porter, sans bataille ni gloire. +Énergie."}}},
      {"couche_bebe",
       {{"+5 Courage, mais le projectile surprise touche ta manche. Le bébé applaudit son chef-d'œuvre.",
         "+5 Courage. Tu plonges sans armure et le marais riposte sur ton jean. Embuscade parfaite."},
        {"+3 Stratégie. Tu ressors immaculé, au prix d'une dizaine de lingettes. Le paquet maigrit.",
         "+3 Stratégie. Plan exécuté, mains nettes, mais le stock vient de perdre une bataille."}}},
      {"femme_enceinte",
       {{"+200 Amour. Tu rentres bredouille de trois épiceries mais chargé du bon parfum. La Reine fond.",
         "+200 Amour. Mission nocturne accomplie, sac brandi comme un trophée. Le royaume respire."},
        {"+10 Cœur, +5 Patience. Tes mains parlent où les mots manquent. Elle soupire, apaisée.",
         "+10 Cœur, +5 Patience. Tu masses sans broncher jusqu'au sommeil. Chevalier sans armure."}}},
      {"reunion",
       {{"+15 Charisme. Une phrase, et le brouillard se dissipe. Les seigneurs raccrochent soulagés.",
         "+15 Charisme. Tu coupes court au verbiage d'un mot net. La table ronde t'acclame en silence."},
        {"+5 Ruse, -2 Énergie. Caméra noire, tu vides ta boîte mail. Ton fantôme opine poliment.",
         "+5 Ruse, -2 Énergie. Micro mort, tu plies deux tâches en douce. Présent sans l'être."}}},
      {"sport",
       {{"+20 Force. Bras de feu, gloire totale, et tu n'attrapes même plus la télécommande. Parfait.",
         "+20 Force. Tu termines la série en titan et finis incapable d'ouvrir un pot de compote."},
        {"+8 Force, +10 Cœur. Tu plies l'échauffement et files aider. Les abdos attendront, pas eux.",
         "+8 Force, +10 Cœur. Une série de moins, un câlin de plus. Le père range son ego en souriant."}}},
      {"repas_cuisine",
       {{"+18 Talent. La sauce prend ou la fumée monte. Pile ou face, tu cuisines avec panache.",
         "+18 Talent. Tu vises l'étoile des grands guides gastronomiques. Verdict : des bravos et trois "
         "assiettes vides."},
        {"+5 Sagesse. Pas de gloire, mais zéro gâchis et zéro crise. Le choix sûr, c'est aussi un art.",
         "+5 Sagesse. Beurre, sel, paix royale. Le héros économise son énergie pour les vraies batailles."}}},
      {"nuit_sans_sommeil",
       {{"+25 Amour, -15 Énergie. Tu chantes la même berceuse douze fois. Le sommeil revient. Le tien "
         "attendra.",
         "+25 Amour, -15 Énergie. Bras endormis, cœur grand ouvert. Tu berces jusqu'à l'aube comme un "
         "veilleur."},
        {"+5 Stratégie, +5 Cœur. Un murmure, un passage de relais discret. Dormir à tour de rôle, c'est "
         "gagner.",
         "+5 Stratégie, +5 Cœur. Tu confies le poste et regagnes l'oreiller. Le repos partagé est une "
         "victoire d'équipe."}}},
      {"courses",
       {{"+12 Discipline. Liste tenue, panier sage, tentation vaincue. Le donjon des rayons s'incline.",
         "+12 Discipline. Zéro achat impulsif, zéro biscuit clandestin. Tu ressors fier, le ticket te "
         "remercie."},
        {"+8 Cœur, -5 Budget. Un paquet de bonbons contre dix minutes de paix. Négociation de roi.",
         "+8 Cœur, -5 Budget. Le sourire de l'enfant coûte trois euros. Affaire conclue, cœur gagnant."}}},
      {"teletravail",
       {{"+20 Focus. Porte close, cerveau en feu, livrable bouclé. Les barbares n'ont rien pu faire.",
         "+20 Focus. Trente minutes de silence sacré et tout est rendu. Sprint divin avant le réveil."},
        {"+10 Cœur, -8 Focus. Un dessin d'enfant orne ta présentation. Le livrable a une âme, lui au moins.",
         "+10 Cœur, -8 Focus. Tu tapes d'une main, tu câlins de l'autre. Le rapport part en retard mais "
         "heureux."}}},
      {"transport",
       {{"+15 Patience. Klaxons ignorés, souffle calme, podcast zen. Tu glisses dans le chaos sans une ride.",
         "+15 Patience. Le feu rouge ne te vole plus rien. Maître des embouteillages, âme tranquille."},
        {"+12 Cœur. Trois mots d'enfant au téléphone et le bouchon fond. Le meilleur GPS, c'est l'amour.",
         "+12 Cœur. Un éclat de rire dans le haut-parleur et la route s'allège. Détour du cœur, jamais "
         "perdu."}}},
      {"menage",
       {{"+15 Ordre. Chaque jouet a regagné son royaume. Le sol redevient un sol. Dix minutes plus tard, "
         "l'invasion reprend.",
         "+15 Ordre. Aspirateur rangé, surfaces nettes, fierté au zénith. Personne ne verra ce chef-d'œuvre, "
         "mais toi tu sais."},
        {"+8 Sagesse, +5 Sérénité. Tu ranges trois choses, tu ignores le reste. Le chaos peut attendre, le "
         "café non.",
         "+8 Sagesse, +5 Sérénité. Un coussin remis, une priorité ailleurs. Le foyer respire, le héros "
         "aussi."}}},
      {"jeu_avec_enfant",
       {{"+30 Amour. Le canapé devient volcan, ta voix devient dragon. Ton enfant hurle de joie. Légende du "
         "salon, scellée.",
         "+30 Amour. Tu rugis, tu galopes, tu meurs trois fois. Rideau. Ton public d'un mètre réclame déjà "
         "la rejouer."},
        {"+12 Cœur. Tu bredouilles les bruitages, paupières lourdes. Mais tu es là, par terre, avec lui. Ça "
         "lui suffit.",
         "+12 Cœur. Dix minutes les yeux mi-clos, le corps à plat. Présent malgré tout. Le petit ne "
         "retiendra que ta présence."}}},
      {"rdv_medical",
       {{"+20 Courage, +10 Cœur. L'aiguille pique, tu chantes plus fort. Un sanglot, un câlin, c'est fini. "
         "Le roc a tenu.",
         "+20 Courage, +10 Cœur. Tu serres la petite main, tu encaisses le cri pour deux. Trois secondes "
         "d'enfer, puis le sourire revient."},
        {"+12 Sagesse. Tu vides ta liste de questions de père inquiet. L'Oracle répond, ta panique s'apaise. "
         "Savoir, c'est dormir mieux.",
         "+12 Sagesse. Quinze questions, zéro honte. Tu repars avec des réponses et un calme retrouvé. Le "
         "père informé est invincible."}}},
      {"social_amis",
       {{"+20 Joie, -10 Énergie demain. Vous refaites le monde jusqu'à pas d'heure. Le réveil sera un boss, "
         "mais ce soir vaut la guerre.",
         "+20 Joie, -10 Énergie demain. Rires, vieux souvenirs, dernière tournée. Demain pleurera, ce soir "
         "triomphe. Zéro regret, héros."},
        {"+10 Équilibre, +8 Joie. Tu pars avant minuit, fier et un peu nostalgique. Demain tu seras frais. "
         "La sagesse a un goût d'eau plate.",
         "+10 Équilibre, +8 Joie. Une bière, des rires, puis la retraite digne. Tu rentres entier pour la "
         "relève. Le père malin dose sa nuit."}}},
      {"temps_pour_soi",
       {{"+25 Sérénité, +15 Énergie. Tu t'assois, tu fixes le mur, tu ne fais RIEN. Acte radical. Tes "
         "batteries remercient le silence.",
         "+25 Sérénité, +15 Énergie. Quinze minutes de vide sacré, sans culpabilité. Tu recharges en héros. "
         "Un père reposé vaut deux père fatigués."},
        {"+8 Ordre, -5 Sérénité. Le silence appelait au repos, tu épongnes le plan de travail. La "
         "culpabilité a encore gagné ce round.",
         "+8 Ordre, -5 Sérénité. Au lieu de souffler, tu ranges l'évier. Pause sabotée de tes propres mains. "
         "On y travaillera, héros."}}},
      {"urgence_imprevu",
       {{"+30 Courage, +15 Stratégie. Tu désamorces la crise sans trembler. Le verre brisé balayé, nul ne "
         "saura ta sueur froide.",
         "+30 Courage, +15 Stratégie. Sang-froid total. La fièvre tombe, le chaos recule. Héros discret d'un "
         "mardi ordinaire."},
        {"+15 Sagesse, +10 Cœur. Tu lances l'appel à la cavalerie sans honte. À plusieurs, la tempête "
         "devient brise.",
         "+15 Sagesse, +10 Cœur. Un message, deux renforts, zéro orgueil. Seul on va vite, ensemble on tient "
         "bon."}}},
      {"administratif",
       {{"+20 Discipline. Mot de passe reconquis, pièce jointe domptée. Le formulaire rend les armes. Vidé, "
         "mais glorieux.",
         "+20 Discipline. Case par case, tu abats le grimoire administratif. Envoyé. Le néant cotonneux est "
         "ta récompense."},
        {"+5 Sagesse, +5 Sérénité. Tu fais la moitié et tu refermes l'onglet. Le reste attendra ; ta santé "
         "mentale aussi compte.",
         "+5 Sagesse, +5 Sérénité. Demi-bataille, retraite tactique. Les impôts ne fuiront pas. Le héros "
         "choisit ses fronts."}}},
      {"ecole_creche",
       {{"+18 Cœur, +10 Organisation. Chaussure retrouvée, cloche pile à l'heure. Bisou volé sur le pas de "
         "la porte. Sans faute.",
         "+18 Cœur, +10 Organisation. Manteau, cartable, câlin : combo parfait avant la sonnerie. Le père "
         "express frappe encore."},
        {"+8 Sérénité. Trois minutes de retard, zéro panique. Le portail grince, l'enfant sourit. Le temps "
         "attendra.",
         "+8 Sérénité. Tu arrives décoiffé mais zen. La maîtresse hausse un sourcil ; toi, tu hausses les "
         "épaules."}}},
      {"bain_rituel_coucher",
       {{"+25 Amour. Toutes les voix, même le dragon enrhumé. L'enfant sombre, comblé. Tu recules sur la "
         "pointe des pieds.",
         "+25 Amour. Tu lis jusqu'au dernier mot, sans tricher. Petits yeux clos, grand sourire. Le boss "
         "final est vaincu."},
        {"+12 Cœur, +8 Discipline. UNE histoire, pas deux. L'enfant négocie comme un avocat ; tu tiens le "
         "traité. Royaume calme.",
         "+12 Cœur, +8 Discipline. Tendre mais inflexible : un verre d'eau, point final. Le marchand de "
         "sable applaudit."}}}};
  return table;
}

// The alternatives of one answer in the current language; null where there
// are none. A missing one is reported when it is handed out, not when the
// table is built.
const QList<Loc::KeptText>* alternativesOf(const QString& archetypeId, qsizetype choiceIndex) {
  // A plain static map would keep the texts of the language in use when it was first built.
  // PerLanguage keeps them apart by language, and get() below returns those of the language of the
  // moment.
  static const Loc::PerLanguage<QHash<QString, QList<QList<Loc::KeptText>>>> localised([] {
    QHash<QString, QList<QList<Loc::KeptText>>> out;
    // QHash gives its entries in no fixed order, which does no harm: the result is again looked up
    // by id. Only the order inside the lists has to survive the copy.
    for (auto entry = alts().cbegin(); entry != alts().cend(); ++entry) {
      QList<QList<Loc::KeptText>> choices;
      for (qsizetype choice = 0; choice < entry->size(); ++choice) {
        QList<Loc::KeptText> texts;
        // Both numbers in the key count from 0: the second text for the first answer of reunion
        // has the key archetype.reunion.choice.0.consequence.alt.1, with the French text beside
        // it. Moving a text within its list therefore gives it another text's key, and its
        // translations have to move along.
        for (qsizetype n = 0; n < entry->at(choice).size(); ++n)
          texts << Loc::KeptText(QStringLiteral("archetype.%1.choice.%2.consequence.alt.%3")
                                     .arg(entry.key(), QString::number(choice), QString::number(n)),
                                 QString::fromUtf8(entry->at(choice).at(n)));
        // Appended even when it holds no text, so that a list's position stays equal to its
        // answer's index.
        choices << texts;
      }
      out.insert(entry.key(), choices);
    }
    return out;
  });
  const auto& all = localised.get();
  // constFind leaves the map as it is for an unknown id, and such ids are normal input: an
  // archetype may have no alternatives at all.
  const auto entry = all.constFind(archetypeId);
  // The test for a missing id has to come first, since entry->size() would otherwise read through
  // the end iterator. For reunion, which has two answers, -1 and 2 are both refused and 0 and 1 go
  // on.
  if (entry == all.cend() || choiceIndex < 0 || choiceIndex >= entry->size()) return nullptr;
  // at() yields a reference to the stored list. A copy, as value() would give, would die with this
  // function and leave the caller with a dangling pointer.
  const QList<Loc::KeptText>& alternatives = entry->at(choiceIndex);
  // An empty list counts as no alternatives, so callers have a single case to test and a non-null
  // result has at least one text.
  return alternatives.isEmpty() ? nullptr : &alternatives;
}

}  // namespace

// The archetype takes no part in the hash: with seed "abc" and answer 1, reunion and inconnu both
// get pick 1, each from its own list. The language takes no part either, so switching it
// translates the text without changing the pick.
QString consequence(const QString& archetypeId, qsizetype choiceIndex, const QString& original,
                    const QString& seed) {
  const QList<Loc::KeptText>* alternatives = alternativesOf(archetypeId, choiceIndex);
  // The original comes back just as the caller passed it. Nothing here translates it, so it should
  // already be in the language to show.
  if (!alternatives) return original;
  // The original is one of the candidates.
  const qint64 candidates = alternatives->size() + 1;
  // The index is hashed along with the seed so that the answers of one quest are picked
  // separately: with "abc", answer 0 of reunion gets 1900525185 % 3 = 0, the original, while
  // answer 1 gets 1. The number of candidates is the divisor, so adding or removing a text changes
  // picks already shown: with a third alternative, that first answer would get 1900525185 % 4 = 1,
  // the first alternative.
  const qint64 pick =
      qint64(Hashing::djb2(seed + QStringLiteral("#c") + QString::number(choiceIndex))) % candidates;
  // Pick 0 is reserved for the original, which shifts the alternatives by one: pick 1 is element 0
  // and pick 2 is element 1. Without this return, pick 0 would ask for element -1.
  if (pick == 0) return original;
  return alternatives->at(pick - 1).get();
}

// Goes through the same lookup as consequence(), so an id or index refused there gives an empty
// list here.
QStringList alternatives(const QString& archetypeId, qsizetype choiceIndex) {
  QStringList out;
  if (const QList<Loc::KeptText>* kept = alternativesOf(archetypeId, choiceIndex)) {
    // Each text is resolved here, so a missing translation is reported for any text of the list,
    // while consequence() resolves only the one it picked.
    for (const Loc::KeptText& text : *kept) out << text.get();
  }
  return out;
}

}  // namespace ChoiceConsequences
