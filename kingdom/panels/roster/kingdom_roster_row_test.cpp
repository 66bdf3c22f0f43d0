/*
 * Checks the row's building blocks directly, and through the model's row() where guild lookup and
 * drawing meet. A fake lookup records the address lists it receives, which shows both when the
 * board is asked and in what order the addresses arrive. The tables for the subline and the
 * reputation bar pin the priority of the rules and the points at which tiers change. Expected
 * texts are the French ones.
 */
#include "kingdom/panels/roster/kingdom_roster_row.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/panels/roster/kingdom_roster_model.h"

namespace {

using namespace KingdomRosterRow;

Inhabitant colleague(const char* name, QList<AliasKey> aliases = {}) {
  Inhabitant p;
  // The id is derived from the name, so "Bruno" ends up as "roster-row-id-Bruno" in the row's
  // accessibility id.
  p.id = QStringLiteral("id-") + QString::fromUtf8(name);
  p.displayName = QString::fromUtf8(name);
  p.kind = Inhabitant::Kind::colleague;
  for (const AliasKey& key : aliases) p.aliases.insert(key);
  return p;
}

AliasKey email(const char* value) { return AliasKey{AliasKey::Kind::email, QString::fromUtf8(value)}; }
AliasKey linear(const char* value) { return AliasKey{AliasKey::Kind::linearMember, QString::fromUtf8(value)}; }

TEST(KingdomRosterRow, AColleagueOnTheBoardShowsTheMembersNameAndLevel) {
  KingdomRosterModel model;
  QList<QStringList> asked;
  const GuildMemberProfile level12{QStringLiteral("Brunox"), QStringLiteral("tovik_comic_barde"), 12, {}, false};
  model.setGuild(
      [&](const QStringList& emails) {
        asked.append(emails);
        return std::optional(level12);
      },
      {});

  const Row none = model.row(colleague("Sans Adresse", {linear("l1")}));
  // A Linear alias alone is not enough to ask the board. The fake would have answered with Brunox,
  // so a needless call would also show in the name.
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_FALSE(none.guild);
  EXPECT_EQ(none.name, QStringLiteral("Sans Adresse"));

  const Row member = model.row(colleague("Bruno", {email("z@acme.fr"), email("b@acme.fr")}));
  // The addresses go in as z then b and arrive sorted, in one single call.
  EXPECT_EQ(asked, (QList<QStringList>{{"b@acme.fr", "z@acme.fr"}}));
  EXPECT_EQ(member.name, QStringLiteral("Brunox"));
  EXPECT_EQ(member.avatarAsset, QStringLiteral("tovik_comic_barde"));
  EXPECT_EQ(member.guild, (GuildStrip{QStringLiteral("Membre de guilde"), QStringLiteral("Niv. 12")}));
  // "Brunox" and "Bruno" differ by more than case, so the display name moves to the subline and
  // still tells who the character is.
  EXPECT_EQ(member.subline, QStringLiteral("Bruno"));
  EXPECT_EQ(member.accessibilityID, QStringLiteral("roster-row-id-Bruno"));
  // A member without a level keeps the strip but gets no level text.
  EXPECT_EQ(guildStrip(GuildMemberProfile{QStringLiteral("X"), {}, {}, {}, false}).levelText, std::nullopt);
}

TEST(KingdomRosterRow, TheSublineTakesTheFirstRuleThatApplies) {
  const GuildMemberProfile sameButCase{QStringLiteral("JEAN"), {}, {}, {}, false};
  const GuildMemberProfile ambiguous{QStringLiteral("Jean"), {}, {}, {}, true};
  const struct {
    const char* label;
    std::optional<GuildMemberProfile> member;
    QStringList teams;
    std::optional<QString> email;
    QString expected;
  } cases[] = {
      {"ambiguous, even with the same name", ambiguous, {"Core"}, {}, "Jean"},
      {"same name but for case: the teams", sameButCase, {"Core", "Web"}, "j@a.fr", "Core · Web"},
      {"same name but for case: the e-mail", sameButCase, {}, "j@a.fr", "j@a.fr"},
      {"same name but for case: one space", sameButCase, {}, {}, " "},
      {"no profile, no team, no e-mail", {}, {}, {}, " "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(subline(QStringLiteral("Jean"), c.member, c.teams, c.email), c.expected) << c.label;

  KingdomRosterModel model;
  // The address on this colleague matters: without one the lookup is not called and nothing would
  // be emphasised.
  model.setGuild([&](const QStringList&) { return std::optional(ambiguous); }, {});
  EXPECT_TRUE(model.row(colleague("Jean", {email("j@a.fr")})).sublineEmphasised);
}

TEST(KingdomRosterRow, TheReputationBarFollowsTheTiers) {
  // The rows sit on both sides of tier limits, such as 24 and 25 or 549 and 550. For 100 points
  // the tier starts at 75 and spans 75, so 25 / 75 fills a third. At 900 no span is left and the
  // bar is full.
  const struct {
    qint64 points;
    const char* tier;
    const char* figures;
    double fill;
    ColorPair colour;
  } cases[] = {
      {0, "Inconnu", "0 / 25", 0.02, Theme::textFaint},
      {16, "Inconnu", "16 / 25", 0.64, Theme::textFaint},
      {24, "Inconnu", "24 / 25", 0.96, Theme::textFaint},
      {25, "Connaissance", "0 / 50", 0.02, Theme::textDim},
      {100, "Camarade", "25 / 75", 1.0 / 3, Theme::primary},
      {549, "Compagnon", "249 / 250", 0.996, Theme::amber},
      {550, "Fidèle", "0 / 350", 0.02, ColorPair{0xD2691E, 0xF0913A}},
      {900, "Juré", "Palier maximal", 1, Theme::ember},
  };
  for (const auto& c : cases) {
    const ReputationBar bar = reputationBar(c.points);
    EXPECT_EQ(bar.tierName, QString::fromUtf8(c.tier)) << c.points;
    EXPECT_EQ(bar.figures, QString::fromUtf8(c.figures)) << c.points;
    EXPECT_EQ(bar.topTier, c.points >= 900) << c.points;
    // A third has no exact binary form, so the fill is compared within a tolerance.
    EXPECT_NEAR(bar.fill, c.fill, 1e-9) << c.points;
    EXPECT_EQ(bar.tierColor, c.colour) << c.points;
  }
  // Ten meetings give 30 points, two tickets 10 and the last count 8, 48 in all. The tier starts
  // at 25, which leaves 23 of 50.
  const ReputationBar mixed = reputationBar(LienTally{10, 2, 1});
  EXPECT_EQ(mixed.tierName, QStringLiteral("Connaissance"));
  EXPECT_EQ(mixed.figures, QStringLiteral("23 / 50"));
  EXPECT_EQ(mixed.accessibleValue, QStringLiteral("Connaissance, 48 pts"));
  // Index 7 lies beyond the tiers tested above and still gets a colour, as the unknown key below
  // still gets a name.
  EXPECT_EQ(tierColor(7), Theme::ember);
  EXPECT_EQ(tierName(QStringLiteral("reputation.tier.unknown")), QStringLiteral("Inconnu"));
}

TEST(KingdomRosterRow, RolePillsByKind) {
  EXPECT_EQ(rolePill(Inhabitant::Kind::current), (RolePill{"moi", Theme::onAccentText, Theme::amber, 1}));
  EXPECT_EQ(rolePill(Inhabitant::Kind::colleague), (RolePill{"Collègue", Theme::primary, Theme::primary, 0.16}));
  EXPECT_EQ(rolePill(Inhabitant::Kind::external).text, QStringLiteral("Externe"));
}

}  // namespace
