/*
 * Runs the resolver over small pictures packed in resource files beside the test program. The main
 * set is registered once for the whole suite, and each test gets a new resolver, so its cache
 * starts empty. One test walks the fallback between stages and folders, the other checks what is
 * remembered and what is not.
 */
#include "kingdom/map/kingdom_building_asset_resolver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResource>

namespace {

using S = KingdomBuildingStage;
using R = KingdomRealmID;

// Over the test pictures: family has stages 1 and 2 (the second a 48-point
// figure, to tell them apart), personal none, factions stage 3 only,
// reminders stage 1 at the root, tickets stage 1 in "KingdomBuildings".
class KingdomBuildingAssetResolverTest : public ::testing::Test {
 protected:
  static QString file(const char* name) { return QCoreApplication::applicationDirPath() + "/" + name; }
  static void SetUpTestSuite() { ASSERT_TRUE(QResource::registerResource(file("map_test_art.rcc"))); }
  static void TearDownTestSuite() { QResource::unregisterResource(file("map_test_art.rcc")); }

  KingdomBuildingAssetResolver resolver{{QStringLiteral("maptest/sprites/KingdomBuildings"),
                                         QStringLiteral("maptest/KingdomBuildings"),
                                         QStringLiteral("maptest")}};
};

// For family, level4 falls past 4 and 3 to the 48-point stage 2, and level1 gives the 128-point
// one. A null image has width 0, which is how a case without a picture is told.
TEST_F(KingdomBuildingAssetResolverTest, AMissingStageFallsToTheHighestLowerOne) {
  const struct {
    R realm;
    S asked;
    S resolved;
    int pictureSide;  // 0: no picture
  } cases[] = {
      {R::family, S::level4, S::level2, 48},
      {R::family, S::level2, S::level2, 48},
      {R::family, S::level1, S::level1, 128},
      {R::personal, S::level1, S::level1, 0},
      {R::personal, S::level5, S::level1, 0},
      // Stage 3 is never looked at from below.
      {R::factions, S::level2, S::level1, 0},
      {R::factions, S::level5, S::level3, 128},
      // The root and the "KingdomBuildings" folder.
      {R::reminders, S::level3, S::level1, 128},
      {R::tickets, S::level5, S::level1, 128},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toString(c.realm).toStdString() + " " + std::to_string(int(c.asked)));
    EXPECT_EQ(resolver.resolvedStage(c.realm, c.asked), c.resolved);
    const QImage picture = resolver.image(c.realm, c.asked);
    EXPECT_EQ(picture.width(), c.pictureSide);
  }
  EXPECT_EQ(KingdomBuildingAssetResolver::assetName(R::factions, 3),
            QStringLiteral("factions_arena_level_3_iso"));
  EXPECT_FALSE(resolver.hasEveryFirstStage());
  // The shared resolver searches the default folders, not the three test ones, so this checks the
  // application's own art.
  EXPECT_TRUE(KingdomBuildingAssetResolver::shared().hasEveryFirstStage());
}

TEST_F(KingdomBuildingAssetResolverTest, APictureIsDecodedOnceAndAMissIsNotRemembered) {
  const QImage first = resolver.image(R::family, S::level1);
  // Copies of a QImage share their cache key, while a second decode would make an image with a new
  // one; equal keys show the kept picture was returned.
  EXPECT_EQ(resolver.image(R::family, S::level1).cacheKey(), first.cacheKey());

  // This miss comes before the late art is registered: had it been remembered, the next lookup
  // could not find the picture.
  EXPECT_TRUE(resolver.image(R::deadlines, S::level1).isNull());
  ASSERT_TRUE(QResource::registerResource(file("map_test_late_art.rcc")));
  // An EXPECT lets the test go on after a failure, so the late art is still unregistered below.
  EXPECT_EQ(resolver.image(R::deadlines, S::level3).width(), 128);
  QResource::unregisterResource(file("map_test_late_art.rcc"));
}

}  // namespace
