/*
 * Pins down how a person on the map gets a sprite, from the seeded fallback to the match against
 * guild profiles. The expected hash indexes are literal numbers, so a change to the hash, or to
 * the order of modes or vocations, shows up here. The matching cases share a small set of profiles
 * whose names and e-mails are chosen to collide or to differ only by case, accents and blanks.
 */
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"

#include <gtest/gtest.h>

namespace {

using KingdomLinearSpriteResolver::fallbackSpriteAssetName;
using KingdomLinearSpriteResolver::firstTokenMatches;
using KingdomLinearSpriteResolver::matchingProfile;
using KingdomLinearSpriteResolver::stableIndex;

// Mode and vocation are the same for every profile made here, so only name, e-mail and flag tell
// two of them apart when they are compared.
KingdomLinearSpriteProfile guildProfile(const char* name, std::optional<QString> email = std::nullopt,
                                        bool isCurrentUser = false) {
  return {QString::fromUtf8(name), std::move(email), QStringLiteral("comic"), QStringLiteral("gardien"),
          isCurrentUser};
}

TEST(KingdomLinearSpriteResolver, FallbackSpritesHangOnlyOnTheSeed) {
  const struct {
    const char* seed;
    int index;
    // Null where the table checks the index alone.
    const char* asset;
  } cases[] = {
      {"", 5, "tovik_darkEpic_erudit"},
      {"abc", 3, "tovik_heroicPapa_funambule"},
      {"u1|Ana", 21, nullptr},
  };
  for (const auto& c : cases) {
    const QString seed = QString::fromUtf8(c.seed);
    EXPECT_EQ(stableIndex(seed, 24), c.index) << c.seed;
    if (c.asset) {
      EXPECT_EQ(fallbackSpriteAssetName(seed), QString::fromUtf8(c.asset)) << c.seed;
    }
  }
  // Index 21 splits into 21 / 4 = 5, the last mode, and 21 % 4 = 1, the second vocation.
  EXPECT_EQ(fallbackSpriteAssetName(QStringLiteral("u1|Ana")), QStringLiteral("tovik_donjon_erudit"));
  // The wide hash, unsigned: 14695981039346656037 is 5 modulo 24 but would
  // be negative read as a signed number.
  EXPECT_EQ(stableIndex(QString(), 1000), 37);
  EXPECT_EQ(stableIndex(QStringLiteral("abc"), 1), 0);
  // A count of 0 must be caught before the modulo, which would divide by zero.
  EXPECT_EQ(stableIndex(QStringLiteral("abc"), 0), 0);
}

// The inputs are already lower case because the function itself folds nothing. "jo" fails even
// against itself, being under three characters, and "marc" and "martin" share three letters
// without either starting the other.
TEST(KingdomLinearSpriteResolver, FirstTokensOfThreeCharactersOrMoreMatchByPrefix) {
  const struct {
    const char* a;
    const char* b;
    bool matches;
  } cases[] = {
      {"anne", "anne-sophie martin", true},
      {"anne-sophie martin", "anne", true},
      {"  jean   dupont", "jean-luc", true},
      {"jo", "jo", false},
      {"jo", "joseph", false},
      {"léa", "léa martin", true},
      {"", "anne", false},
      {"paul", "pauline", true},
      {"marc", "martin", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(firstTokenMatches(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.matches) << c.a << " / " << c.b;
}

TEST(KingdomLinearSpriteResolver, MatchingGoesUserEmailThenName) {
  const KingdomLinearSpriteProfile me = guildProfile("Moi", QStringLiteral("me@work.fr"), true);
  const KingdomLinearSpriteProfile ana = guildProfile("Ana Lopez", QStringLiteral("  Ána@Work.FR\n"));
  const KingdomLinearSpriteProfile anne = guildProfile("Anne-Sophie Martin");
  const KingdomLinearSpriteProfile jo = guildProfile("Jo");
  // Its key is empty, so a blank person would match it if empty names were compared.
  const KingdomLinearSpriteProfile blank = guildProfile("   ");
  // Ana stands before the flagged profile, so the first case shows that the flag beats an e-mail
  // and a name found earlier in the list.
  const QList<KingdomLinearSpriteProfile> all{ana, anne, me, jo, blank};
  const struct {
    const char* what;
    const char* name;
    std::optional<QString> email;
    bool isCurrentUser;
    // Lists vary by case because order decides: with Anne-Sophie ahead of an exact "Anne", the
    // prefix match is reached first and wins.
    QList<KingdomLinearSpriteProfile> profiles;
    std::optional<KingdomLinearSpriteProfile> expected;
  } cases[] = {
      {"the user's flagged profile first", "Ana Lopez", QStringLiteral("ana@work.fr"), true, all, me},
      {"a user without a flagged profile by e-mail", "X", QStringLiteral("ana@work.fr"), true, {ana, anne}, ana},
      {"e-mail up to case, accents and blanks", "Zed", QStringLiteral("ana@work.fr "), false, all, ana},
      {"an unknown e-mail falls to the name", "Anne", QStringLiteral("x@y.z"), false, all, anne},
      {"a blank name matches nothing", "  \n", std::nullopt, false, all, std::nullopt},
      {"two letters never by first token", "Jo Bloggs", std::nullopt, false, {jo}, std::nullopt},
      {"two letters by equality", " JO ", std::nullopt, false, all, jo},
      {"an earlier loose match wins", "Anne", std::nullopt, false, {anne, guildProfile("Anne")}, anne},
      {"no e-mail never matches by e-mail", "Zed", std::nullopt, false, {guildProfile("Zoé")}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Whole profiles are compared, so a match on the wrong person fails even if the sprite would
    // be the same.
    EXPECT_EQ(matchingProfile(QString::fromUtf8(c.name), c.email, c.isCurrentUser, c.profiles), c.expected)
        << c.what;
  }
}

TEST(KingdomLinearSpriteResolver, AProfilesSpriteIsItsModeAndVocation) {
  const struct {
    const char* modeRaw;
    const char* vocation;
    // Empty for both an empty and an unknown vocation, while an unknown or empty mode still gives
    // a heroicPapa sprite.
    std::optional<QString> asset;
  } cases[] = {
      {"darkEpic", "erudit", QStringLiteral("tovik_darkEpic_erudit")},
      {"nonsense", "bourrin", QStringLiteral("tovik_heroicPapa_bourrin")},
      {"", "funambule", QStringLiteral("tovik_heroicPapa_funambule")},
      {"comic", "", std::nullopt},
      {"comic", "sorcier", std::nullopt},
  };
  for (const auto& c : cases) {
    const KingdomLinearSpriteProfile profile{QStringLiteral("A"), std::nullopt, QString::fromUtf8(c.modeRaw),
                                             QString::fromUtf8(c.vocation), false};
    EXPECT_EQ(profile.spriteAssetName(), c.asset) << c.modeRaw << " " << c.vocation;
  }
}

}  // namespace
