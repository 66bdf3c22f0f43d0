/*
 * Checks the directory on small boards built in memory: which address finds which member, which
 * names count as ambiguous, and how a profile fills in a missing sprite or level. Each test runs a
 * table of cases, or part of one, under a trace that names the failing row. Identity keys come
 * from GuildIdentity itself, so the tests fix how keys are matched and not what they look like.
 */
#include "services/guild/guild_directory.h"

#include <gtest/gtest.h>

#include "rules/quest/xp.h"
#include "services/guild/guild_identity.h"

namespace {

// Without keys the entry publishes no identity, so no address can find it. The mode and vocation
// are valid defaults that the profile test overwrites.
GuildBoard::Entry entry(const QString& id, const QString& name,
                        std::optional<QStringList> keys = std::nullopt) {
  GuildBoard::Entry e;
  e.memberId = id;
  e.tovikName = name;
  e.mode = QStringLiteral("heroicPapa");
  e.vocation = QStringLiteral("gardien");
  e.identityKeys = std::move(keys);
  return e;
}

QString k(const char* address) { return GuildIdentity::key(QString::fromUtf8(address)); }

GuildBoard boardOf(QList<GuildBoard::Entry> entries) {
  GuildBoard b;
  b.board = std::move(entries);
  return b;
}

}  // namespace

TEST(GuildDirectory, FindsTheColleagueOfTheFirstKnownAddress) {
  // The right key in the wrong case: the index stores it as spelled, while the lookup computes the
  // lower-case form and misses it.
  GuildBoard::Entry upper = entry("m9", "Upper", QStringList{k("zoe@acme.fr").toUpper()});
  const struct {
    const char* name;
    // nullopt stands for a default-built directory, which is not the same path as a board without
    // entries.
    std::optional<GuildBoard> board;
    QStringList emails;
    std::optional<QString> found;  // tovikName
  } cases[] = {
      {"no board", std::nullopt, {"anne@acme.fr"}, std::nullopt},
      {"nobody shares",
       boardOf({entry("m1", "Anne"), entry("m2", "Bruno", QStringList{})}),
       {"anne@acme.fr"},
       std::nullopt},
      {"trim and case",
       boardOf({entry("m1", "Anne", QStringList{k("anne@acme.fr")})}),
       {" Anne@ACME.fr\n"},
       QStringLiteral("Anne")},
      {"blank addresses skipped",
       boardOf({entry("m1", "Anne", QStringList{k("anne@acme.fr")})}),
       {"", "   ", "anne@acme.fr"},
       QStringLiteral("Anne")},
      {"no address", boardOf({entry("m1", "Anne", QStringList{k("anne@acme.fr")})}), {}, std::nullopt},
      {"first address wins",
       boardOf({entry("m1", "Anne", QStringList{k("anne@acme.fr")}),
                entry("m2", "Bruno", QStringList{k("bruno@acme.fr")})}),
       {"nobody@acme.fr", "bruno@acme.fr", "anne@acme.fr"},
       QStringLiteral("Bruno")},
      {"first entry keeps a shared key",
       boardOf({entry("m1", "Anne", QStringList{k("team@acme.fr")}),
                entry("m2", "Bruno", QStringList{k("team@acme.fr")})}),
       {"team@acme.fr"},
       QStringLiteral("Anne")},
      {"the user's own row matches too",
       [] {
         // Built in a lambda because isYou has to be set after the entry is made. The flag does
         // not keep the row out of the index.
         GuildBoard b = boardOf({entry("m1", "Me", QStringList{k("me@acme.fr")})});
         b.board[0].isYou = true;
         return b;
       }(),
       {"me@acme.fr"},
       QStringLiteral("Me")},
      {"upper-case hex never matches", boardOf({upper}), {"zoe@acme.fr"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GuildDirectory directory = c.board ? GuildDirectory(*c.board) : GuildDirectory();
    const std::optional<GuildMemberProfile> profile = directory.memberProfile(c.emails);
    // An ASSERT, as a mismatch here leaves nothing to compare. It ends the whole test, so the rows
    // after the failing one do not run.
    ASSERT_EQ(profile.has_value(), c.found.has_value());
    if (profile) {
      EXPECT_EQ(profile->tovikName, *c.found);
    }
  }
  EXPECT_TRUE(GuildDirectory().identityIndex().isEmpty());
  EXPECT_TRUE(GuildDirectory().ambiguousTovikNameKeys().isEmpty());
}

TEST(GuildDirectory, NamesThatFoldAlikeAreAmbiguousButABlankNameNeverIs) {
  const GuildBoard board = boardOf({
      entry("m1", QStringLiteral("Élodie"), QStringList{k("a@acme.fr")}),
      entry("m2", QStringLiteral("elodie "), QStringList{k("b@acme.fr")}),
      entry("m3", QStringLiteral("Bruno"), QStringList{k("c@acme.fr")}),
      entry("m4", QStringLiteral(" "), QStringList{k("d@acme.fr")}),
      entry("m5", QStringLiteral(""), QStringList{k("e@acme.fr")}),
  });
  const GuildDirectory directory(board);
  // "Élodie" and "elodie " both fold to elodie: accent, capital and trailing space all go. The two
  // blank names would also share a key, an empty one, if blanks were counted.
  EXPECT_EQ(directory.ambiguousTovikNameKeys(), QSet<QString>{"elodie"});
  const struct {
    const char* email;
    bool ambiguous;
  } cases[] = {{"a@acme.fr", true},
               {"b@acme.fr", true},
               {"c@acme.fr", false},
               {"d@acme.fr", false},
               {"e@acme.fr", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    // Dereferenced unchecked, as each address in the table belongs to a row of the board.
    EXPECT_EQ(directory.memberProfile({QString::fromLatin1(c.email)})->isPseudonymAmbiguous, c.ambiguous);
  }
  // The name is the board's, untrimmed.
  EXPECT_EQ(directory.memberProfile({"b@acme.fr"})->tovikName, "elodie ");
}

// Each row sets the entry's optional parts and states the sprite and level expected. In the first,
// level 7 wins over a total of 100. An empty vocation gives no sprite at all, while an unknown
// mode still gets the family one. The 5000 row takes its expected level from Xp, so it follows the
// curve if that changes.
TEST(GuildDirectory, AProfileFallsBackToTheModesSpriteAndTheLevelCurve) {
  const struct {
    const char* name;
    std::optional<QString> avatar;
    QString mode;
    QString vocation;
    std::optional<qint64> level;
    std::optional<qint64> totalXp;
    std::optional<QString> sprite;
    std::optional<qint64> expectedLevel;
  } cases[] = {
      {"avatar kept untrimmed", QStringLiteral(" tovik_comic_erudit"), "comic", "gardien", 7, 100,
       QStringLiteral(" tovik_comic_erudit"), 7},
      {"blank avatar: the mode's sprite", QStringLiteral(" "), "darkEpic", "gardien", std::nullopt,
       std::nullopt, QStringLiteral("tovik_darkEpic_gardien"), std::nullopt},
      {"unknown mode: the family mode", std::nullopt, "future", "bourrin", std::nullopt, std::nullopt,
       QStringLiteral("tovik_heroicPapa_bourrin"), std::nullopt},
      {"no vocation: no sprite", std::nullopt, "comic", "", std::nullopt, std::nullopt, std::nullopt,
       std::nullopt},
      {"negative total: level 1", std::nullopt, "comic", "gardien", std::nullopt, -50,
       QStringLiteral("tovik_comic_gardien"), 1},
      {"total only: the curve", std::nullopt, "comic", "gardien", std::nullopt, 5000,
       QStringLiteral("tovik_comic_gardien"), Xp::levelFromTotalXp(5000).level},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GuildBoard::Entry e = entry("m1", "Anne");
    e.avatar = c.avatar;
    e.mode = c.mode;
    e.vocation = c.vocation;
    e.level = c.level;
    e.totalXp = c.totalXp;
    const GuildMemberProfile p = GuildDirectory::profile(e);
    EXPECT_EQ(p.spriteAssetName, c.sprite);
    EXPECT_EQ(p.level, c.expectedLevel);
    // The total is passed on as it came: -50 stays -50, although the level worked out from it is
    // 1.
    EXPECT_EQ(p.totalXp, c.totalXp);
    // A single entry cannot show whether another wears the same name, so profile() leaves the mark
    // off.
    EXPECT_FALSE(p.isPseudonymAmbiguous);
  }
}
