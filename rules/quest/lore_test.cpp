#include "rules/quest/lore.h"

#include <gtest/gtest.h>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/quest/archetypes.h"

namespace {

TEST(Lore, DarkEpicPackIsComplete) {
  const Lore::Pack& pack = Lore::packs().value(RPGMode::darkEpic);
  EXPECT_EQ(pack.subjectTemplates.size(), 8);
  for (const QString& t : pack.subjectTemplates)
    EXPECT_EQ(t.count(QStringLiteral("{x}")), 1) << t.toStdString();
  EXPECT_EQ(pack.heroicLabels.size(), 5);
  EXPECT_EQ(pack.heroicConsequences.size(), 5);
  for (const QString& c : pack.heroicConsequences)
    EXPECT_EQ(c.count(QStringLiteral("%@")), 2) << c.toStdString();
  EXPECT_EQ(pack.todFlavor.keys(), (QList<TimeOfDay>{TimeOfDay::aube, TimeOfDay::soir, TimeOfDay::nuit}));
  EXPECT_EQ(pack.biomes.size(), 14);
  EXPECT_EQ(pack.moveNames.size(), 4);
  EXPECT_EQ(pack.moveFlavors.size(), 4);
  EXPECT_EQ(pack.forms.size(), 5);
  EXPECT_EQ(pack.nemesisEmoji, QStringLiteral("💀"));

  // Every archetype but soin_couple, and the fallback, has an intro and names.
  const QStringList seven = {"reunion",   "repas_cuisine", "courses",      "teletravail",
                             "transport", "menage",        "ecole_creche", "bain_rituel_coucher"};
  const QStringList four = {"echeance", "entretien_embauche", "presentation", "formation", "celebration",
                            "sortie",   "rdv_amoureux",       "voyage",       "bien_etre", "animaux"};
  QList<Archetype> archetypes = Archetypes::all();
  archetypes << Archetypes::fallback();
  for (const Archetype& archetype : archetypes) {
    const bool expected = archetype.id != QStringLiteral("soin_couple");
    EXPECT_EQ(pack.intros.contains(archetype.id), expected) << archetype.id.toStdString();
    const qsizetype names = seven.contains(archetype.id)  ? 7
                            : four.contains(archetype.id) ? 4
                            : expected                    ? 3
                                                          : 0;
    EXPECT_EQ(pack.questNames.value(archetype.id).size(), names) << archetype.id.toStdString();
  }
  EXPECT_EQ(pack.intros.size(), 29);
}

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
  EXPECT_EQ(Lore::stableHash(QStringLiteral("abc#c1")), 1900525186);
  EXPECT_EQ(Lore::heroicConsequence(family, QString(), "🐉", "Dragon"),
            QStringLiteral("Tu charges 🐉 Dragon sans réfléchir. Ça passe ou ça casse — et ça passe. Les "
                           "enfants n'en sauront jamais rien."));
}

TEST(Lore, LookupsAnswerNothingOutsideTheirEntries) {
  const RPGMode dark = RPGMode::darkEpic;
  for (TimeOfDay t : allCases<TimeOfDay>())
    EXPECT_EQ(Lore::todFlavor(RPGMode::donjon, t).has_value(), t != TimeOfDay::jour);
  EXPECT_EQ(Lore::intro(dark, "soin_couple"), std::nullopt);
  EXPECT_EQ(Lore::questNames(dark, "soin_couple"), std::nullopt);
  EXPECT_EQ(Lore::heroicLabel(dark, 0), std::nullopt);
  EXPECT_EQ(Lore::heroicLabel(dark, 6), std::nullopt);
  EXPECT_EQ(Lore::heroicLabel(dark, 1), QStringLiteral("L'écraser d'un seul revers, sans un mot"));
  EXPECT_EQ(Lore::form(dark, -1), std::nullopt);
  EXPECT_EQ(Lore::form(dark, 5), std::nullopt);
  EXPECT_EQ(Lore::form(dark, 0), QStringLiteral("de Braise Maudite"));
  EXPECT_EQ(Lore::moveFlavor(dark, "bouclier"), std::nullopt);
  EXPECT_EQ(Lore::biome(dark, "moon"), std::nullopt);
  EXPECT_EQ(Lore::biome(RPGMode::donjon, "restaurant"), QStringLiteral("la Taverne du Sanglier Joyeux"));
  // Texts still to be written for a mode read as absent.
  EXPECT_EQ(Lore::heroicLabel(RPGMode::comic, 1), std::nullopt);
  EXPECT_EQ(Lore::intro(RPGMode::comic, "reunion"), std::nullopt);
}

TEST(Lore, HeroicConsequenceIsStableAndFallsBackToTheFamilyTextsUnderTheModesKey) {
  const QString seed = QStringLiteral("reunion|2025-03-03");
  const qint64 index = Lore::stableHash(seed) % 5;
  const QString dark = Lore::heroicConsequence(RPGMode::darkEpic, seed, "🕯️", "Murmure");
  EXPECT_EQ(dark, Format::format(Lore::packs().value(RPGMode::darkEpic).heroicConsequences.at(index),
                                 {QStringLiteral("🕯️"), QStringLiteral("Murmure")}));
  EXPECT_EQ(Lore::heroicConsequence(RPGMode::darkEpic, seed, "🕯️", "Murmure"), dark);

  Loc::LanguageScope english(QStringLiteral("en"));
  // The family texts have English under "lore.heroicPapa..." only: comic, which
  // borrows them, keeps its own key and so the French text.
  EXPECT_TRUE(
      Lore::heroicConsequence(RPGMode::heroicPapa, QString(), "🐉", "Dragon").startsWith("You charge"));
  EXPECT_TRUE(Lore::heroicConsequence(RPGMode::comic, QString(), "🐉", "Dragon").startsWith("Tu charges"));
  EXPECT_EQ(Lore::heroicLabel(RPGMode::darkEpic, 1),
            QStringLiteral("Crush it with a single backhand, without a word"));
  EXPECT_EQ(Lore::form(RPGMode::darkEpic, 0), QStringLiteral("de Braise Maudite"));  // no English yet
}

}  // namespace
