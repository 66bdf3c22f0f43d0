/*
 * Checks which text a seed leads to, and that the list of alternatives follows the numbering of
 * the pick. Expected texts are written out in French or English, so each check runs inside a
 * language scope. One known hash value is pinned first, because the expected picks rest on it.
 */
#include "rules/quest/choice_consequences.h"

#include <gtest/gtest.h>

#include "rules/core/hashing.h"
#include "rules/core/loc.h"

namespace {

TEST(ChoiceConsequences, SeedPicksTheOriginalOrAnAlternative) {
  Loc::LanguageScope french(QStringLiteral("fr"));
  // Guards the picks noted in the table below: if the hash changed, the test would stop here
  // instead of failing on texts that look unrelated.
  ASSERT_EQ(Hashing::djb2(QStringLiteral("abc#c0")), 1900525185u);
  const QString original = QStringLiteral("original");
  // The last four rows must keep the original: one index past the two answers of reunion, two ids
  // absent from the table, and one id that differs only by its capital.
  const struct {
    const char* id;
    qsizetype choice;
    const char* seed;
    const char* expected;
  } cases[] = {
      {"reunion", 0, "abc", "original"},  // 1900525185 % 3 == 0
      {"reunion", 1, "abc",
       "+5 Ruse, -2 Énergie. Caméra noire, tu vides ta boîte mail. Ton fantôme opine poliment."},  // % 3 == 1
      {"reunion", 0, "a",
       "+15 Charisme. Tu coupes court au verbiage d'un mot net. La table ronde t'acclame en silence."},  // %
                                                                                                         // 3
                                                                                                         // ==
                                                                                                         // 2
      {"inconnu", 1, "abc", "Parfois, le héros se contente de respirer et d'avancer. +Énergie."},
      {"reunion", 2, "abc", "original"},
      {"echeance", 1, "abc", "original"},
      {"soin_couple", 1, "abc", "original"},
      {"Reunion", 1, "abc", "original"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChoiceConsequences::consequence(QString::fromUtf8(c.id), c.choice, original,
                                              QString::fromUtf8(c.seed)),
              QString::fromUtf8(c.expected))
        << c.id << " " << c.choice << " " << c.seed;
  }
}

// The alternatives are what the pick counts: pick n shows alternative n - 1,
// in the language of the moment.
TEST(ChoiceConsequences, AlternativesAreTheTextsThePickCounts) {
  const QString original = QStringLiteral("original");
  {
    Loc::LanguageScope french(QStringLiteral("fr"));
    const QStringList meeting = ChoiceConsequences::alternatives(QStringLiteral("reunion"), 1);
    // Stops the test before at(0) could read from a list that is too short.
    ASSERT_EQ(meeting.size(), 2);
    EXPECT_EQ(ChoiceConsequences::consequence(QStringLiteral("reunion"), 1, original, QStringLiteral("abc")),
              meeting.at(0));  // pick 1
    EXPECT_EQ(ChoiceConsequences::consequence(QStringLiteral("reunion"), 0, original, QStringLiteral("a")),
              ChoiceConsequences::alternatives(QStringLiteral("reunion"), 0).at(1));  // pick 2
    // Covers an index past the end, a negative one, an unknown id and a wrong capital.
    for (const auto& [id, choice] :
         {std::pair{"reunion", 2}, {"reunion", -1}, {"echeance", 0}, {"Reunion", 0}})
      EXPECT_TRUE(ChoiceConsequences::alternatives(QString::fromUtf8(id), choice).isEmpty()) << id << choice;
  }
  // The French scope ended with the block above, so the same process now has to serve English
  // texts.
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(ChoiceConsequences::alternatives(QStringLiteral("sport"), 0).at(0),
            QStringLiteral("+20 Strength. Arms on fire, total glory, and you can't even reach the remote any "
                           "more. Perfect."));
  // Same seed, other language: the pick is still 1, only the wording changes.
  EXPECT_EQ(ChoiceConsequences::consequence(QStringLiteral("reunion"), 1, original, QStringLiteral("abc")),
            ChoiceConsequences::alternatives(QStringLiteral("reunion"), 1).at(0));
}

}  // namespace
