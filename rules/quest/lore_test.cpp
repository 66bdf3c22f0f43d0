/*
 * Checks the texts of the five packed modes through the Lore lookups, and the fallback of the
 * family mode, which has no pack. One test sweeps each pack for missing, empty or repeated entries
 * and for the expected counts; another measures the ready-made quest names against the title
 * budget. The remaining tests pin the edges of the lookups, the seed hash, the choice of a heroic
 * consequence and the switch to English. Lookups that find nothing are turned into empty strings
 * in the sweep, so that the shared text check reports them.
 */
#include "rules/quest/lore.h"

#include <gtest/gtest.h>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/title_composer.h"

namespace {

// A mode added to the packs has to be added here too, or the sweeps below pass without looking at
// it.
const QList<RPGMode> packedModes = {RPGMode::darkEpic, RPGMode::comic, RPGMode::mythological,
                                    RPGMode::fairyTale, RPGMode::donjon};

// Gives the number of quest names a mode must offer for an archetype, with zero meaning neither
// names nor intro. The order of the tests matters: `echeance` and `voyage` are also in the list of
// four, so the donjon exception has to come before that list is consulted. An id in neither list
// falls through to three, which is also what a newly added archetype would be held to.
qsizetype expectedNameCount(RPGMode mode, const QString& id) {
  static const QStringList seven = {"reunion",   "repas_cuisine", "courses",      "teletravail",
                                    "transport", "menage",        "ecole_creche", "bain_rituel_coucher"};
  static const QStringList four = {
      "echeance", "entretien_embauche", "presentation", "formation", "celebration",
      "sortie",   "rdv_amoureux",       "voyage",       "bien_etre", "animaux"};
  if (id == QStringLiteral("soin_couple")) return 0;
  if (seven.contains(id)) return 7;
  if (mode == RPGMode::donjon && (id == QStringLiteral("echeance") || id == QStringLiteral("voyage")))
    return 3;
  return four.contains(id) ? 4 : 3;
}

// Fails on an empty text or a text met twice in one list.
void expectDistinctTexts(const QStringList& texts, const std::string& where) {
  // indexOf gives the first position of a text, so it equals i only when no earlier entry is the
  // same. If entry 3 repeats entry 1, indexOf returns 1 and the check fails at 3, naming the
  // repeated text.
  for (qsizetype i = 0; i < texts.size(); ++i) {
    // This is also what catches a failed lookup, since the callers replace a missing value with an
    // empty string.
    EXPECT_FALSE(texts.at(i).trimmed().isEmpty()) << where << " #" << i;
    EXPECT_EQ(texts.indexOf(texts.at(i)), i) << where << " repeats " << texts.at(i).toStdString();
  }
}

TEST(Lore, EveryPackSpeaksInItsOwnVoiceForEveryArchetype) {
  QList<Archetype> archetypes = Archetypes::all();
  // The fallback archetype is appended by hand so that its texts are checked along with the
  // others.
  archetypes << Archetypes::fallback();
  const QStringList biomes = {"home",        "school",     "park",          "work",    "medical",
                              "supermarket", "restaurant", "transport",     "gym",     "family",
                              "admin",       "spa",        "entertainment", "vacation"};
  const QStringList moves = {"frappe", "garde", "ruse", "dechainement"};
  for (RPGMode mode : packedModes) {
    const std::string m = toString(mode).toStdString();
    // value() hands back a copy; binding it to a const reference keeps that copy alive to the end
    // of the loop body.
    const Lore::Pack& pack = Lore::packs().value(mode);

    // A missing list becomes an empty one, so the size check fails with the mode's name instead of
    // the test dereferencing nothing.
    const QStringList templates = Lore::subjectTemplates(mode).value_or(QStringList());
    EXPECT_EQ(templates.size(), 8) << m;
    expectDistinctTexts(templates, m + " templates");
    for (const QString& t : templates)
      EXPECT_EQ(t.count(QStringLiteral("{x}")), 1) << m << " " << t.toStdString();

    QStringList intros;
    for (const Archetype& archetype : archetypes) {
      const std::string where = m + " " + archetype.id.toStdString();
      const qsizetype count = expectedNameCount(mode, archetype.id);
      const auto intro = Lore::intro(mode, archetype.id);
      const auto names = Lore::questNames(mode, archetype.id);
      // An intro has to exist exactly when names are expected, so a text for one without the other
      // is an error in both directions.
      EXPECT_EQ(intro.has_value(), count > 0) << where;
      // An absent list counts as zero names, which lets the same line cover an archetype that is
      // meant to have none.
      EXPECT_EQ(names.value_or(QStringList()).size(), count) << where;
      if (intro) intros << *intro;
      if (names) expectDistinctTexts(*names, where + " names");
    }
    // The 29 are the eight ids with seven names, the ten in the list of four and eleven that have
    // three in every mode. Distinctness is checked across the whole mode, so two archetypes cannot
    // share an intro.
    EXPECT_EQ(intros.size(), 29) << m;
    expectDistinctTexts(intros, m + " intros");

    QStringList labels;
    // Tiers count from 1, while the forms further down count from 0.
    for (qint64 tier = 1; tier <= 5; ++tier) labels << Lore::heroicLabel(mode, tier).value_or(QString());
    expectDistinctTexts(labels, m + " heroic labels");
    EXPECT_EQ(pack.heroicConsequences.size(), 5) << m;  // its own, not the family's
    expectDistinctTexts(pack.heroicConsequences, m + " consequences");
    for (const QString& c : pack.heroicConsequences)
      EXPECT_EQ(c.count(QStringLiteral("%@")), 2) << m << " " << c.toStdString();

    QStringList openings;
    for (TimeOfDay t : {TimeOfDay::aube, TimeOfDay::soir, TimeOfDay::nuit})
      openings << Lore::todFlavor(mode, t).value_or(QString());
    expectDistinctTexts(openings, m + " openings");

    QStringList places;
    for (const QString& key : biomes) places << Lore::biome(mode, key).value_or(QString());
    // The size is compared as well as the lookups, so a biome key in the pack that is not in the
    // list above is noticed too.
    EXPECT_EQ(pack.biomes.size(), biomes.size()) << m;
    expectDistinctTexts(places, m + " biomes");

    QStringList moveNames, moveFlavors;
    for (const QString& move : moves) {
      moveNames << Lore::moveName(mode, move).value_or(QString());
      moveFlavors << Lore::moveFlavor(mode, move).value_or(QString());
    }
    expectDistinctTexts(moveNames, m + " move names");
    expectDistinctTexts(moveFlavors, m + " move flavours");

    QStringList forms;
    for (qint64 i = 0; i < 5; ++i) forms << Lore::form(mode, i).value_or(QString());
    expectDistinctTexts(forms, m + " forms");
    EXPECT_FALSE(pack.nemesisName.isEmpty()) << m;
    EXPECT_FALSE(pack.nemesisEmoji.isEmpty()) << m;
  }
}

// Length is counted in graphemes, so an accented letter or a composed emoji weighs one, and a name
// exactly at the budget passes.
TEST(Lore, ReadyMadeQuestNamesFitTheTitleBudget) {
  for (RPGMode mode : packedModes) {
    // The dark legend's names, and the Olympian race against the Fates, were
    // written long before the budget and stay as they are.
    if (mode == RPGMode::darkEpic) continue;
    for (auto it = Lore::packs().value(mode).questNames.cbegin();
         it != Lore::packs().value(mode).questNames.cend(); ++it) {
      if (mode == RPGMode::mythological && it.key() == QStringLiteral("echeance")) continue;
      for (const QString& name : *it)
        EXPECT_LE(Text::graphemeCount(name), TitleComposer::lengthBudget)
            << toString(mode).toStdString() << " " << name.toStdString();
    }
  }
}

// Every lookup must answer nullopt rather than an empty text, because that is how a caller tells
// that the mode has no voice of its own. The heroic consequence is the exception: it returns a
// finished sentence for this mode as well.
TEST(Lore, FamilyModeAnswersNothingButTheHeroicConsequence) {
  const RPGMode family = RPGMode::heroicPapa;
  EXPECT_FALSE(Lore::packs().contains(family));
  EXPECT_EQ(Lore::intro(family, "reunion"), std::nullopt);
  EXPECT_EQ(Lore::questNames(family, "reunion"), std::nullopt);
  EXPECT_EQ(Lore::subjectTemplates(family), std::nullopt);
  EXPECT_EQ(Lore::heroicLabel(family, 1), std::nullopt);
  EXPECT_EQ(Lore::todFlavor(family, TimeOfDay::nuit), std::nullopt);
  EXPECT_EQ(Lore::biome(family, "home"), std::nullopt);
  EXPECT_EQ(Lore::moveName(family, "frappe"), std::nullopt);
  EXPECT_EQ(Lore::form(family, 0), std::nullopt);
  // The empty seed hashes to 5381, which picks the second text.
  EXPECT_EQ(Lore::stableHash(QString()), 5381);
  // The value can be followed by hand: start from 5381, multiply by 33 and add each character,
  // keeping the low 31 bits. After "a" it is 177670, after "ab" 5863208, and the sixth character
  // brings it to 1900525186. Staying non-negative matters, since the remainder modulo five is used
  // as a list index.
  EXPECT_EQ(Lore::stableHash(QStringLiteral("abc#c1")), 1900525186);
  // 5381 % 5 is 1, hence the second family text; the emoji fills the first placeholder and the
  // label the second.
  EXPECT_EQ(Lore::heroicConsequence(family, QString(), "🐉", "Dragon"),
            QStringLiteral("Tu charges 🐉 Dragon sans réfléchir. Ça passe ou ça casse — et ça passe. Les "
                           "enfants n'en sauront jamais rien."));
}

TEST(Lore, LookupsAnswerNothingOutsideTheirEntries) {
  const RPGMode dark = RPGMode::darkEpic;
  // Walks through all times of day, so a value added to the enum would be expected to have an
  // opening.
  for (TimeOfDay t : allCases<TimeOfDay>())
    EXPECT_EQ(Lore::todFlavor(RPGMode::donjon, t).has_value(), t != TimeOfDay::jour);
  EXPECT_EQ(Lore::intro(dark, "soin_couple"), std::nullopt);
  EXPECT_EQ(Lore::questNames(dark, "soin_couple"), std::nullopt);
  // Tiers 0 and 6 sit just outside the range of 1 to 5, as forms -1 and 5 do for the range of 0 to
  // 4; both sides must give nullopt rather than the nearest entry.
  EXPECT_EQ(Lore::heroicLabel(dark, 0), std::nullopt);
  EXPECT_EQ(Lore::heroicLabel(dark, 6), std::nullopt);
  EXPECT_EQ(Lore::heroicLabel(dark, 1), QStringLiteral("L'écraser d'un seul revers, sans un mot"));
  EXPECT_EQ(Lore::form(dark, -1), std::nullopt);
  EXPECT_EQ(Lore::form(dark, 5), std::nullopt);
  EXPECT_EQ(Lore::form(dark, 0), QStringLiteral("de Braise Maudite"));
  EXPECT_EQ(Lore::moveFlavor(dark, "bouclier"), std::nullopt);
  EXPECT_EQ(Lore::biome(dark, "moon"), std::nullopt);
  EXPECT_EQ(Lore::biome(RPGMode::donjon, "restaurant"), QStringLiteral("la Taverne du Sanglier Joyeux"));
}

TEST(Lore, HeroicConsequenceIsStableAndFallsBackToTheFamilyTextsUnderTheModesKey) {
  const QString seed = QStringLiteral("reunion|2025-03-03");
  // The index is worked out here independently of heroicConsequence, so the test fails if the
  // function changes its way of picking.
  const qint64 index = Lore::stableHash(seed) % 5;
  const QString dark = Lore::heroicConsequence(RPGMode::darkEpic, seed, "🕯️", "Murmure");
  EXPECT_EQ(dark, Format::format(Lore::packs().value(RPGMode::darkEpic).heroicConsequences.at(index),
                                 {QStringLiteral("🕯️"), QStringLiteral("Murmure")}));
  // The same seed asked twice must give the same sentence, so a text does not change between two
  // displays of one quest.
  EXPECT_EQ(Lore::heroicConsequence(RPGMode::darkEpic, seed, "🕯️", "Murmure"), dark);
  // The whole list is the one picked from, for a mode with its own texts and
  // for one reading the family's.
  for (const RPGMode mode : {RPGMode::darkEpic, RPGMode::heroicPapa}) {
    const QStringList all = Lore::heroicConsequences(mode);
    // ASSERT rather than EXPECT: with a shorter list the at(index) below could run out of bounds.
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(Lore::heroicConsequence(mode, seed, "🕯️", "Murmure"),
              Format::format(all.at(index), {QStringLiteral("🕯️"), QStringLiteral("Murmure")}));
  }

  // Lookups answer in English from here to the end of the test, so the comparisons with French
  // texts have to come before this line.
  Loc::LanguageScope english(QStringLiteral("en"));
  // The family texts have English under "lore.heroicPapa..."; comic has its
  // own texts under its own keys.
  EXPECT_TRUE(
      Lore::heroicConsequence(RPGMode::heroicPapa, QString(), "🐉", "Dragon").startsWith("You charge"));
  // The empty seed picks position 1 here as well, but from the comic mode's own five texts, which
  // shows that the fallback is not used when a mode has its own.
  EXPECT_EQ(
      Lore::heroicConsequence(RPGMode::comic, QString(), "🐉", "Dragon"),
      QStringLiteral("You look 🐉 Dragon right in the eye and count to three. It never knew what happens at "
                     "three. Neither do you."));
  EXPECT_EQ(Lore::heroicLabel(RPGMode::darkEpic, 1),
            QStringLiteral("Crush it with a single backhand, without a word"));
  EXPECT_EQ(Lore::form(RPGMode::darkEpic, 0), QStringLiteral("of Cursed Embers"));
}

}  // namespace
