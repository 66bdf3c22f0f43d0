/*
 * Checks how the kingdom's map pictures are found by name, remembered, and probed without
 * decoding. A resource bundle of test pictures is mounted for the whole suite. The lookup order is
 * tested on the static loadImage, and the memory on caches local to a test, whose counting loader
 * shows when a picture is really read. Only the last test goes through the app's shared cache and
 * its own pictures.
 */
#include "kingdom/map/kingdom_zone_map_image_cache.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResource>

namespace {

// The bundle is mounted once for the suite and unmounted with the same path. The path starts from
// QCoreApplication::applicationDirPath(), so an application object must exist before the suite
// runs.
class KingdomZoneMapImageCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(QResource::registerResource(QCoreApplication::applicationDirPath() + "/map_test_art.rcc"));
  }
  static void TearDownTestSuite() {
    QResource::unregisterResource(QCoreApplication::applicationDirPath() + "/map_test_art.rcc");
  }
  // The sprites folder, then the root, of the test pictures.
  const QStringList folders{QStringLiteral("maptest/sprites"), QStringLiteral("maptest")};
};

// The sprites folder comes first in `folders` and lacks this file, so the lookup has to go on to
// the second folder. The size shows that the picture was decoded whole.
TEST_F(KingdomZoneMapImageCacheTest, APictureAtTheRootOnlyIsFound) {
  const auto picture = KingdomZoneMapImageCache::loadImage(QStringLiteral("zone_top_only"), folders);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size(), QSize(1672, 941));
}

TEST_F(KingdomZoneMapImageCacheTest, AFileThatDoesNotDecodeEndsTheLookup) {
  // A good picture of the same name waits at the root: it is not taken.
  ASSERT_TRUE(
      KingdomZoneMapImageCache::loadImage(QStringLiteral("zone_broken"), {QStringLiteral("maptest")}));
  // With the sprites folder in front, its undecodable file is met first and ends the search.
  EXPECT_FALSE(KingdomZoneMapImageCache::loadImage(QStringLiteral("zone_broken"), folders));
  // A name that neither folder holds gives the same empty answer as a broken file.
  EXPECT_FALSE(KingdomZoneMapImageCache::loadImage(QStringLiteral("zone_nowhere"), folders));
}

// Six questions about two names must give two loader calls. A miss that was not remembered would
// add "zone_missing" to `asked` in each round.
TEST_F(KingdomZoneMapImageCacheTest, EachNameIsLookedForOnceHitOrMiss) {
  QStringList asked;
  KingdomZoneMapImageCache cache([&](const QString& name) {
    asked << name;
    return KingdomZoneMapImageCache::loadImage(name, folders);
  });
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(cache.image(QStringLiteral("zone_top_only")));
    EXPECT_FALSE(cache.image(QStringLiteral("zone_missing")));
  }
  EXPECT_EQ(asked, (QStringList{QStringLiteral("zone_top_only"), QStringLiteral("zone_missing")}));
  // The one decoded picture is shared by every later answer.
  EXPECT_EQ(cache.image(QStringLiteral("zone_top_only"))->cacheKey(),
            cache.image(QStringLiteral("zone_top_only"))->cacheKey());
}

// The counting loader stands for decoding: readable() must leave the count at 0 whether the file
// is there or not.
TEST_F(KingdomZoneMapImageCacheTest, APictureIsKnownToBeThereWithoutBeingDecoded) {
  int decoded = 0;
  KingdomZoneMapImageCache cache([&](const QString& name) {
    ++decoded;
    return KingdomZoneMapImageCache::loadImage(name, folders);
  });
  EXPECT_TRUE(cache.readable(QStringLiteral("zone_top_only"), folders));
  EXPECT_FALSE(cache.readable(QStringLiteral("zone_nowhere"), folders));
  // Without folders, readable() looks in the app's own, so this name comes from the real map art.
  EXPECT_TRUE(cache.readable(QStringLiteral("kingdom_live_map_no_buildings")));
  EXPECT_EQ(decoded, 0);
  // One decoded and kept answers for itself.
  EXPECT_FALSE(cache.image(QStringLiteral("zone_missing")));
  EXPECT_FALSE(cache.readable(QStringLiteral("zone_missing"), folders));
  // The one call came from image(); the readable() after it added none.
  EXPECT_EQ(decoded, 1);
}

TEST_F(KingdomZoneMapImageCacheTest, TheAppsMapPicturesAreFound) {
  for (const char* name :
       {"kingdom_live_map", "kingdom_live_map_no_buildings", "kingdom_calendar_map", "kingdom_live_map_snow",
        "kingdom_weather_overcast_sky_plate", "kingdom_weather_rain_sky_plate",
        "kingdom_weather_snow_fog_sky_plate", "kingdom_weather_storm_sky_plate"})
    EXPECT_TRUE(KingdomZoneMapImageCache::shared().image(QString::fromLatin1(name))) << name;
}

}  // namespace
