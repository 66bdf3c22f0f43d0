/*
 * Checks the vocation rules and the sprite names through their public functions, with expected
 * numbers written out instead of read from the tables. Editing a delta, or a passive or text
 * quoted here, therefore has to be matched in these tests. The case lists are small arrays run by
 * a loop, and the failure messages name the identifier or target so that the failing row can be
 * found.
 */
#include "rules/quest/vocations.h"

#include <gtest/gtest.h>

#include "rules/quest/tovik_sprites.h"

namespace {

// Fills what changeVocation reads and changes, plus a name that must come through unaltered.
Tovik character(std::optional<QString> vocation, qint64 gold, Stats stats) {
  Tovik t;
  t.name = QStringLiteral("Léa");
  t.vocation = std::move(vocation);
  t.gold = gold;
  t.stats = stats;
  return t;
}

// Accents and spaces are significant: "rôdeur" and " gardien" find nothing, although "RODEUR" does
// resolve. An empty identifier and an absent one both give no role.
TEST(Vocations, IdentifiersResolveByWholeLowerCasedMatch) {
  const struct {
    std::optional<QString> id;
    std::optional<VocationRole> role;
  } cases[] = {
      {QStringLiteral("RODEUR"), VocationRole::funambule},
      {QStringLiteral("Mage"), VocationRole::erudit},
      {QStringLiteral("paladin"), VocationRole::gardien},
      {QStringLiteral("berserk"), VocationRole::bourrin},
      {QStringLiteral("bourrin"), VocationRole::bourrin},
      {QStringLiteral("rôdeur"), std::nullopt},
      {QStringLiteral("érudit"), std::nullopt},
      {QStringLiteral(" gardien"), std::nullopt},
      {QString(), std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vocations::role(c.id), c.role) << qPrintable(c.id.value_or("<absent>"));
}

// The order is love, energy, wisdom, strength, chaos. erudit moves two stats: wisdom 0 + 6 = 6 and
// chaos 20 - 4 = 16.
TEST(Vocations, StartingStats) {
  EXPECT_EQ(Vocations::startStats(VocationRole::gardien), (Stats{6, 60, 0, 0, 20}));
  EXPECT_EQ(Vocations::startStats(VocationRole::erudit), (Stats{0, 60, 6, 0, 16}));
  EXPECT_EQ(Vocations::startStats(VocationRole::bourrin), (Stats{0, 60, 0, 6, 20}));
  EXPECT_EQ(Vocations::startStats(VocationRole::funambule), (Stats{0, 68, 0, 0, 20}));
}

TEST(Vocations, ChangeTakesBackTheOldBonusGrantsTheNewAndCharges) {
  // Row by row: no old role; love 3 - 6 held at 0; energy 100 - 8 = 92 and chaos 3 - 4 held at 0;
  // an unknown old role with nothing to take back; energy 98 + 8 held at 100 and strength 2 - 6
  // held at 0.
  const struct {
    std::optional<QString> from;
    qint64 gold;
    Stats stats;
    const char* to;
    Stats expected;
  } cases[] = {
      {std::nullopt, 150, {0, 60, 0, 0, 20}, "mage", {0, 60, 6, 0, 16}},
      {QStringLiteral("gardien"), 200, {3, 50, 0, 1, 20}, "bourrin", {0, 50, 0, 7, 20}},
      {QStringLiteral("funambule"), 150, {0, 100, 1, 0, 3}, "erudit", {0, 92, 7, 0, 0}},
      {QStringLiteral("sorcier"), 150, {0, 60, 0, 0, 20}, "gardien", {6, 60, 0, 0, 20}},
      {QStringLiteral("BERSERK"), 150, {0, 98, 0, 2, 99}, "Rodeur", {0, 100, 0, 0, 99}},
  };
  for (const auto& c : cases) {
    const Tovik before = character(c.from, c.gold, c.stats);
    const auto result = Vocations::changeVocation(before, QString::fromUtf8(c.to), Vocations::changeCost);
    // std::get throws on the wrong alternative, so the test stops here first.
    ASSERT_TRUE(std::holds_alternative<Tovik>(result)) << c.to;
    // Starts from the input and replaces three fields, so equality also proves that the rest is
    // unchanged.
    Tovik expected = before;
    expected.stats = c.expected;
    expected.gold = c.gold - 150;
    expected.vocation = toString(*Vocations::role(QString::fromUtf8(c.to)));
    EXPECT_EQ(std::get<Tovik>(result), expected) << c.to;
  }
}

TEST(Vocations, ChangeRefusals) {
  const Stats stats{0, 60, 0, 0, 20};
  // 149 is one short of the price. The rows with no gold show the order of checks: sameRole and
  // unknownRole win over insufficientGold.
  const struct {
    std::optional<QString> from;
    qint64 gold;
    const char* to;
    Vocations::ChangeError error;
  } cases[] = {
      {std::nullopt, 149, "mage", Vocations::ChangeError::insufficientGold},
      {QStringLiteral("Paladin"), 0, "gardien", Vocations::ChangeError::sameRole},
      {QStringLiteral("mage"), 1000, "ERUDIT", Vocations::ChangeError::sameRole},
      {std::nullopt, 0, "sorcier", Vocations::ChangeError::unknownRole},
  };
  for (const auto& c : cases) {
    const auto result =
        Vocations::changeVocation(character(c.from, c.gold, stats), QString::fromUtf8(c.to), 150);
    ASSERT_TRUE(std::holds_alternative<Vocations::ChangeError>(result)) << c.to;
    EXPECT_EQ(std::get<Vocations::ChangeError>(result), c.error) << c.to;
  }
}

TEST(Vocations, DisplayAndPassiveByIdentifier) {
  const auto berserk =
      Vocations::display(std::optional<QString>(QStringLiteral("berserk")), RPGMode::darkEpic);
  ASSERT_TRUE(berserk.has_value());
  EXPECT_EQ(*berserk,
            (VocationDisplay{QStringLiteral("Briseur damné"), QStringLiteral("🪓"),
                             QStringLiteral("Il fend les épreuves à mains nues, car la fureur est la "
                                            "seule braise qui lui reste.")}));
  EXPECT_FALSE(Vocations::display(std::optional<QString>(), RPGMode::comic).has_value());
  // The shield and the temple carry the emoji variation selector.
  EXPECT_EQ(Vocations::display(VocationRole::gardien, RPGMode::donjon).emoji,
            QString::fromUtf8("\U0001F6E1\uFE0F"));
  EXPECT_EQ(Vocations::display(VocationRole::gardien, RPGMode::mythological).emoji,
            QString::fromUtf8("\U0001F3DB\uFE0F"));

  const auto passive = Vocations::passive(std::optional<QString>(QStringLiteral("Rodeur")));
  ASSERT_TRUE(passive.has_value());
  EXPECT_EQ(passive->goldMult, 1.15);
  EXPECT_EQ(passive->energyRegen, 1);
  // funambule sets only the two members above; these read as false because its passive leaves them
  // alone.
  EXPECT_FALSE(passive->xpMult || passive->bossPower || passive->statBonus);
}

TEST(TovikSprites, NameTheModeAndTheCanonicalRole) {
  EXPECT_EQ(TovikSprites::assetName(RPGMode::heroicPapa, VocationRole::gardien), "tovik_heroicPapa_gardien");
  // "Mage" yields erudit in the name: the sprite uses the canonical role, not the stored
  // identifier.
  EXPECT_EQ(TovikSprites::assetName(RPGMode::fairyTale, std::optional<QString>(QStringLiteral("Mage"))),
            std::optional<QString>(QStringLiteral("tovik_fairyTale_erudit")));
  EXPECT_EQ(TovikSprites::assetName(RPGMode::donjon, std::optional<QString>(QStringLiteral("ninja"))),
            std::nullopt);
}

}  // namespace
