#include "rules/quest/bestiary.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"
#include "rules/quest/archetypes.h"

namespace {

TEST(Bestiary, EveryModeHasAGenericRowAndFiveTiersARow) {
  const auto& tables = Bestiary::byMode();
  EXPECT_EQ(tables.keys(), allCases<RPGMode>());
  for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
    EXPECT_TRUE(it->contains(QStringLiteral("__generic__"))) << toString(it.key()).toStdString();
    for (const auto& row : *it) EXPECT_EQ(row.size(), 5);
  }
  const Bestiary::Table& family = tables.value(RPGMode::heroicPapa);
  EXPECT_EQ(family.size(), 31);
  for (const Archetype& archetype : Archetypes::all()) EXPECT_TRUE(family.contains(archetype.id));
  EXPECT_TRUE(family.contains(QStringLiteral("inconnu")));
}

TEST(Bestiary, MenaceLookups) {
  using M = Bestiary::Menace;
  const struct {
    RPGMode mode;
    std::optional<QString> id;
    qint64 tier;
    M expected;
  } cases[] = {
      {RPGMode::heroicPapa, QStringLiteral("reunion"), 3, M{"Ogre des Slides", "📊"}},
      {RPGMode::heroicPapa, QStringLiteral("reunion"), 0, M{"Trombone Récalcitrant", "📎"}},
      {RPGMode::heroicPapa, QStringLiteral("reunion"), -7, M{"Trombone Récalcitrant", "📎"}},
      {RPGMode::heroicPapa, QStringLiteral("reunion"), 9, M{"Léviathan du Comité Sans Fin", "♾️"}},
      {RPGMode::heroicPapa, std::nullopt, 4, M{"Dragon", "🐉"}},
      {RPGMode::heroicPapa, QStringLiteral("Reunion"), 1, M{"Gobelin farceur", "👺"}},  // ids match exactly
      {RPGMode::heroicPapa, QStringLiteral("inconnu"), 1, M{"Lutin du Mystère", "❔"}},
      {RPGMode::darkEpic, QStringLiteral("reunion"), 5, M{"Hiérophante des Réunions Mortes", "📜"}},
      {RPGMode::darkEpic, QStringLiteral("sport"), 2, M{"Fléau Mineur", "🦇"}},  // a row still to write
      {RPGMode::donjon, QStringLiteral("urgence_imprevu"), 4, M{"Dé 20 Maudit Tombé sur 1", "🎲"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bestiary::menace(c.mode, c.id, c.tier), c.expected)
        << toString(c.mode).toStdString() << " " << c.id.value_or("<none>").toStdString() << " " << c.tier;
  }
}

TEST(Bestiary, LabelsAreLocalisedUnderTheRowActuallyUsedAndTheClampedTier) {
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(Bestiary::menace(RPGMode::heroicPapa, QStringLiteral("not_a_row"), 9),
            (Bestiary::Menace{"Ancient Leviathan", "🐲"}));
  EXPECT_EQ(Bestiary::menace(RPGMode::heroicPapa, std::nullopt, -1).label,
            QStringLiteral("Prankster Goblin"));
  // No English for this row yet: the French label, the same emoji.
  EXPECT_EQ(Bestiary::menace(RPGMode::heroicPapa, QStringLiteral("reunion"), 3),
            (Bestiary::Menace{"Ogre des Slides", "📊"}));
}

}  // namespace
