/*
 * Checks weekly role assignment, the synergy drawn from it, and the JSON forms of roles, synergies
 * and member profiles. Each guild in the first table goes through assign and synergy separately,
 * so one row pins both answers for the same members. Refused JSON is checked by the path it fails
 * at, which is empty when the bad value is the whole document.
 */
#include "rules/kingdom/guild_roles.h"

#include <gtest/gtest.h>

#include "rules/quest/record_test_support.h"

namespace {

using GuildRoles::MemberProfile;
using GuildRoles::Synergy;
using R = GuildRole;

TEST(GuildRoles, EachMemberTakesTheBestRoleStillFree) {
  const struct {
    const char* label;
    QList<MemberProfile> members;
    QMap<QString, GuildRole> roles;
    Synergy synergy;
  } cases[] = {
      {"three roles",
       {{"A", 300, 2, 5}, {"B", 100, 6, 1}, {"C", 0, 0, 4}},
       {{"A", R::champion}, {"B", R::artisan}, {"C", R::gardien}},
       Synergy::balanced},
      {"two roles",
       {{"A", 500, 5, 5}, {"B", 100, 1, 1}},
       {{"A", R::champion}, {"B", R::artisan}},
       Synergy::emerging},
      // B and C find champion taken and fall back on their own best claim.
      {"shared role",
       {{"A", 300, 0, 0}, {"B", 200, 0, 0}, {"C", 100, 0, 0}},
       {{"A", R::champion}, {"B", R::champion}, {"C", R::champion}},
       Synergy::solo},
      {"nothing to claim", {{"A", 40, 0, 0}, {"Z", 0, 0, 0}}, {{"A", R::champion}}, Synergy::solo},
      {"no members", {}, {}, Synergy::solo},
      // Equal shares: role order first, then member id.
      {"ties",
       {{"B", 10, 10, 0}, {"A", 10, 10, 0}},
       {{"A", R::champion}, {"B", R::artisan}},
       Synergy::emerging},
  };
  // In "three roles" A holds 300 of 400 XP and B 6 of 8 quests. C gets gardien with 4 of 10 streak
  // although A has 5 of 10, because A already took champion.
  for (const auto& c : cases) {
    EXPECT_EQ(GuildRoles::assign(c.members), c.roles) << c.label;
    EXPECT_EQ(GuildRoles::synergy(c.members), c.synergy) << c.label;
  }
}

TEST(GuildRoles, ProfilesClampWhenBuiltButNotWhenRead) {
  EXPECT_EQ(MemberProfile("A", -5, -1, -2), MemberProfile("A", 0, 0, 0));
  const auto read =
      fromJson<MemberProfile>(Json::parse(R"({"memberId":"A","weekXp":-5,"weekQuests":0,"streak":0})"));
  EXPECT_EQ(read.weekXp, -5);
  EXPECT_EQ(decodeFailurePath<MemberProfile>(R"({"memberId":"A","weekXp":1,"weekQuests":0})"), "streak");
}

TEST(GuildRoles, RolesAndSynergiesInJson) {
  EXPECT_EQ(toJson(R::gardien), QJsonValue("gardien"));
  EXPECT_EQ(decodeFailurePath<GuildRole>(R"("Gardien")"), "");
  EXPECT_EQ(emoji(R::champion), QString::fromUtf8("\u26A1\uFE0F"));
  // QString counts UTF-16 units: a scalar above U+FFFF takes two, so a selector would make this 3.
  EXPECT_EQ(emoji(R::artisan).size(), 2);  // one scalar, no selector

  EXPECT_EQ(toJson(Synergy::balanced), QJsonValue(2));
  EXPECT_EQ(fromJson<Synergy>(QJsonValue(1)), Synergy::emerging);
  EXPECT_EQ(decodeFailurePath<Synergy>("3"), "");
  EXPECT_EQ(decodeFailurePath<Synergy>(R"("solo")"), "");
}

}  // namespace
