/*
 * Checks that the monster tables are complete for every mode, then that lookups choose the right
 * row, tier and language. The expected rows are built from the archetype catalogue, so a new
 * archetype without monsters fails here.
 */
#include "rules/quest/bestiary.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"
#include "rules/quest/archetypes.h"

namespace {

TEST(Bestiary, EveryModeNamesAMonsterForEveryRowAndTier) {
  const auto& tables = Bestiary::byMode();
  // QMap returns its keys in ascending order, so this comparison covers both the set of modes and
  // their order.
  EXPECT_EQ(tables.keys(), allCases<RPGMode>());
  QStringList rows = {QStringLiteral("inconnu"), QStringLiteral("__generic__")};
  for (const Archetype& archetype : Archetypes::all()) rows << archetype.id;
  for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
    const std::string mode = toString(it.key()).toStdString();
    // 29 archetypes plus the two special rows make 31. Together with the row-by-row check below,
    // the exact size rules out a stray or misspelt key.
    EXPECT_EQ(it->size(), 31) << mode;
    for (const QString& row : rows) {
      // value() gives an empty list for a missing row, which the size check then reports with the
      // mode and row.
      const QList<Bestiary::Menace> tiers = it->value(row);
      ASSERT_EQ(tiers.size(), 5) << mode << " " << row.toStdString();
      QStringList labels;
      for (const Bestiary::Menace& m : tiers) {
        EXPECT_FALSE(m.label.trimmed().isEmpty()) << mode << " " << row.toStdString();
        EXPECT_FALSE(m.emoji.isEmpty()) << mode << " " << row.toStdString();
        labels << m.label;
      }
      // Five labels must remain after duplicates are removed, so each step of a ladder has a name
      // of its own.
      labels.removeDuplicates();
      EXPECT_EQ(labels.size(), 5) << mode << " " << row.toStdString() << ": a monster twice on one ladder";
    }
  }
}

TEST(Bestiary, MenaceLookups) {
  using M = Bestiary::Menace;
  // Tiers 0 and -7 meet at the first monster and 9 at the last. The capital in "Reunion" prevents
  // a match, so that row expects the generic goblin rather than the paperclip.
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
      {RPGMode::darkEpic, QStringLiteral("not_a_row"), 2, M{"Fléau Mineur", "🦇"}},
      {RPGMode::donjon, QStringLiteral("urgence_imprevu"), 4, M{"Dé 20 Maudit Tombé sur 1", "🎲"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bestiary::menace(c.mode, c.id, c.tier), c.expected)
        << toString(c.mode).toStdString() << " " << c.id.value_or("<none>").toStdString() << " " << c.tier;
  }
}

TEST(Bestiary, LabelsAreLocalisedUnderTheRowActuallyUsedAndTheClampedTier) {
  // English labels show which key was used: tier 9 for an unknown id must be looked up as tier 5
  // of the generic row, and tier -1 as tier 1. A key built from the raw arguments would not name
  // those entries.
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(Bestiary::menace(RPGMode::heroicPapa, QStringLiteral("not_a_row"), 9),
            (Bestiary::Menace{"Ancient Leviathan", "🐲"}));
  EXPECT_EQ(Bestiary::menace(RPGMode::heroicPapa, std::nullopt, -1).label,
            QStringLiteral("Prankster Goblin"));
  // A row of its own: its English label, the same emoji.
  EXPECT_EQ(Bestiary::menace(RPGMode::heroicPapa, QStringLiteral("reunion"), 3),
            (Bestiary::Menace{"Slide Ogre", "📊"}));
}

}  // namespace
