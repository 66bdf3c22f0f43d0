/*
 * Checks how a persona's answer follows its weights, by giving chooseOption fixed draws in place
 * of random ones. A draw is scaled to the sum of the three weights, whose shares lie end to end,
 * and the share it falls in names the option. Option ids carry their position, so an expected id
 * tells which share was hit. The last test covers the personas' coded names.
 */
#include "rules/quest/persona.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The default archetype is not one of the two that shift the weights.
Quest questWith(int optionCount, const char* archetype = "reunion") {
  Quest quest;
  quest.archetypeId = QString::fromUtf8(archetype);
  for (int i = 0; i < optionCount; ++i) quest.choices.append(ChoiceOption{QStringLiteral("e1_opt%1").arg(i)});
  return quest;
}

Tovik withEnergy(qint64 energy) {
  Tovik t;
  t.stats.energy = energy;
  return t;
}

// Draws that land in the middle of each option's share, from the expected weights.
QStringList picksAcrossBands(const Quest& quest, const Tovik& tovik, Persona::Kind kind, double a, double b,
                             double c) {
  // chooseOption multiplies the draw by its own total, so dividing here puts the point back in
  // place. Brave at energy 24 weighs 0.21, 0.6 and 0.15: the points 0.105, 0.51 and 0.885 lie well
  // inside their shares, where rounding cannot tip them into a neighbour.
  const double total = a + b + c;
  QStringList picks;
  for (double point : {a / 2, a + b / 2, a + b + c / 2}) {
    picks.append(Persona::chooseOption(quest, tovik, kind, [&] { return point / total; }));
  }
  return picks;
}

TEST(Persona, WeightsByPersonaAndEnergyBand) {
  using K = Persona::Kind;
  // 24 and 25, then 70 and 71, stand on either side of the band edges; a negative energy falls in
  // the lowest band.
  const struct {
    K kind;
    qint64 energy;
    double a, b, c;
  } cases[] = {
      {K::brave, 24, 0.21, 0.6, 0.15},    {K::brave, 25, 0.3, 0.2, 0.5},    {K::brave, 80, 0.3, 0.12, 0.8},
      {K::balanced, -5, 0.28, 0.7, 0.09}, {K::balanced, 70, 0.4, 0.3, 0.3}, {K::balanced, 71, 0.4, 0.18, 0.6},
      {K::caring, 0, 0.35, 0.7, 0.06},    {K::caring, 50, 0.5, 0.3, 0.2},   {K::caring, 100, 0.5, 0.18, 0.5},
  };
  const QStringList abc = {"e1_opt0", "e1_opt1", "e1_opt2"};
  for (const auto& c : cases) {
    EXPECT_EQ(picksAcrossBands(questWith(3), withEnergy(c.energy), c.kind, c.a, c.b, c.c), abc)
        << toString(c.kind).toStdString() << " " << c.energy;
  }
}

TEST(Persona, FamilyArchetypesFavourTheFirstAnswer) {
  // caring at energy 80: 0.5 + 0.4, 0.18 × 0.5, 0.5 over 1.49.
  const QStringList abc = {"e1_opt0", "e1_opt1", "e1_opt2"};
  for (const char* archetype : {"femme_enceinte", "jeu_avec_enfant"}) {
    EXPECT_EQ(
        picksAcrossBands(questWith(3, archetype), withEnergy(80), Persona::Kind::caring, 0.9, 0.09, 0.5),
        abc);
  }
  // Just past the first share under the plain weights is still the first answer here.
  const double point = (0.5 + 0.05) / 1.18;
  // The draw is about 0.466. Under the plain weights it lands at 0.55 of 1.18, past the first
  // share of 0.5; under the family ones it lands near 0.69 of 1.49, short of 0.9.
  EXPECT_EQ(Persona::chooseOption(questWith(3), withEnergy(80), Persona::Kind::caring, [&] { return point; }),
            "e1_opt1");
  EXPECT_EQ(Persona::chooseOption(questWith(3, "femme_enceinte"), withEnergy(80), Persona::Kind::caring,
                                  [&] { return point; }),
            "e1_opt0");
}

TEST(Persona, FewOptionsAndOddDraws) {
  int calls = 0;
  EXPECT_EQ(
      Persona::chooseOption(questWith(0), withEnergy(50), Persona::Kind::brave, [&] { return ++calls, 0.5; }),
      "");
  EXPECT_EQ(calls, 0);

  // With one option, all three shares lead to it. With two, the second and third shares both give
  // the last: at weights 0.3, 0.2 and 0.5, a draw of 0 gives the first option and 0.7 the second.
  for (double draw : {0.0, 0.3, 0.7, 0.999}) {
    EXPECT_EQ(Persona::chooseOption(questWith(1), withEnergy(50), Persona::Kind::brave, [&] { return draw; }),
              "e1_opt0");
    const QString two = Persona::chooseOption(questWith(2), withEnergy(50), Persona::Kind::brave, [&] {
      ++calls;
      return draw;
    });
    EXPECT_TRUE(two == "e1_opt0" || two == "e1_opt1") << draw;
  }
  // One draw for each of the four two-option answers.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(Persona::chooseOption(questWith(2), withEnergy(50), Persona::Kind::brave, [] { return 0.999; }),
            "e1_opt1");
  // Without the rule that a non-finite draw counts as 0, both comparisons would be false and the
  // third option would come out.
  EXPECT_EQ(
      Persona::chooseOption(questWith(3), withEnergy(50), Persona::Kind::brave, [] { return std::nan(""); }),
      "e1_opt0");
}

TEST(PersonaKind, CodedAsItsRawValue) {
  // A name outside the table throws instead of falling back to a default persona.
  EXPECT_EQ(Json::toEnum<Persona::Kind>(QJsonValue("brave"), QString()), Persona::Kind::brave);
  EXPECT_THROW(Json::toEnum<Persona::Kind>(QJsonValue("courageux"), QString()), DecodingError);
  EXPECT_EQ(allCases<Persona::Kind>(),
            (QList<Persona::Kind>{Persona::Kind::brave, Persona::Kind::balanced, Persona::Kind::caring}));
}

}  // namespace
