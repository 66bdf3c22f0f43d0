#include "rules/quest/choice_consequences.h"

#include <gtest/gtest.h>

#include "rules/core/hashing.h"
#include "rules/core/loc.h"

namespace {

TEST(ChoiceConsequences, SeedPicksTheOriginalOrAnAlternative) {
  Loc::LanguageScope french(QStringLiteral("fr"));
  ASSERT_EQ(Hashing::djb2(QStringLiteral("abc#c0")), 1900525185u);
  const QString original = QStringLiteral("original");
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

}  // namespace
