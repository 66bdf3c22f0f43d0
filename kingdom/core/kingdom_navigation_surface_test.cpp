/*
 * Checks the two identities the navigation relies on: realms read back from their exact names, and
 * surfaces compared by case and realm or told apart by identifier. The last test builds on the
 * first, since it walks the same list of realms to cover every surface.
 */
#include "kingdom/core/kingdom_navigation_surface.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using Surface = KingdomNavigationSurface;

TEST(KingdomRealmID, BuiltOnlyFromTheExactLowerCaseNames) {
  // The rejected names are near misses: a capital, an empty text, a leading space, and the
  // identifier of a surface that is not a realm.
  const struct {
    const char* raw;
    std::optional<KingdomRealmID> realm;
  } cases[] = {
      {"deadlines", KingdomRealmID::deadlines},
      {"family", KingdomRealmID::family},
      {"Family", std::nullopt},
      {"", std::nullopt},
      {" family", std::nullopt},
      {"world-boss", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fromString<KingdomRealmID>(QString::fromUtf8(c.raw)), c.realm) << c.raw;

  // The order of the cases is pinned at both ends, and each realm must survive the trip to text
  // and back.
  const QList<KingdomRealmID> all = allCases<KingdomRealmID>();
  ASSERT_EQ(all.size(), 6);
  EXPECT_EQ(all.first(), KingdomRealmID::family);
  EXPECT_EQ(all.last(), KingdomRealmID::deadlines);
  for (KingdomRealmID realm : all) EXPECT_EQ(fromString<KingdomRealmID>(toString(realm)), realm);
}

TEST(KingdomNavigationSurface, EqualBySurfaceAndRealm) {
  EXPECT_EQ(Surface::realm(KingdomRealmID::family), Surface::realm(KingdomRealmID::family));
  EXPECT_NE(Surface::realm(KingdomRealmID::family), Surface::realm(KingdomRealmID::personal));
  EXPECT_NE(Surface::realm(KingdomRealmID::family), Surface::map());
  EXPECT_EQ(Surface::forge(), Surface::forge());
  EXPECT_NE(Surface::tasks(), Surface::forge());
}

TEST(KingdomNavigationSurface, TenDistinctIdentifiers) {
  EXPECT_EQ(Surface::realm(KingdomRealmID::reminders).id(), QStringLiteral("reminders"));
  EXPECT_EQ(Surface::worldBoss().id(), QStringLiteral("world-boss"));
  QList<Surface> surfaces{Surface::map(), Surface::worldBoss(), Surface::tasks(), Surface::forge()};
  for (KingdomRealmID realm : allCases<KingdomRealmID>()) surfaces.append(Surface::realm(realm));
  // A set drops repeats, so 10 entries from 4 plain surfaces and 6 realms prove that no two share
  // an identifier.
  QSet<QString> ids;
  for (const Surface& surface : surfaces) ids.insert(surface.id());
  EXPECT_EQ(ids.size(), 10);
  EXPECT_EQ(ids, (QSet<QString>{"family", "personal", "factions", "reminders", "tickets", "deadlines", "map",
                                "world-boss", "tasks", "forge"}));
}

}  // namespace
