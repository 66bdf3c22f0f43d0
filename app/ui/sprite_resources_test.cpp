/*
 * Runs the lookup against the resources compiled into the test, and against one resource file
 * registered while it runs. Together the tests cover which names are refused, which folder wins
 * and that a miss is not remembered.
 */
#include "app/ui/sprite_resources.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QResource>

namespace {

TEST(SpriteResources, RefusesNamesThatLeaveTheirFolder) {
  // Each would reach a compiled-in file if it were not refused.
  const QStringList root{QString()};
  // Proves that the picture exists, so the refusals below are not mere misses: from the root,
  // "sprites/tovik_comic_gardien" would otherwise give this very file's path.
  ASSERT_TRUE(SpriteResources::find(QStringLiteral("tovik_comic_gardien"), {QStringLiteral("sprites")}));
  for (const QString& name :
       {QStringLiteral("../sprites/tovik_comic_gardien"), QStringLiteral("sprites/tovik_comic_gardien"),
        QStringLiteral("sprites\\tovik_comic_gardien"), QStringLiteral("../fonts/x"), QStringLiteral("a/b"),
        QStringLiteral("a\\b"), QStringLiteral(".."), QString()})
    EXPECT_FALSE(SpriteResources::find(name, root)) << qPrintable(name);
}

TEST(SpriteResources, TakesTheFirstFolderThatHoldsThePicture) {
  EXPECT_EQ(SpriteResources::find(QStringLiteral("tovik_comic_gardien"), SpriteResources::spriteFolders()),
            QStringLiteral(":/kelvara/sprites/tovik_comic_gardien.png"));
  EXPECT_EQ(
      SpriteResources::find(QStringLiteral("tickets_forge_level_3_iso"), SpriteResources::buildingFolders()),
      QStringLiteral(":/kelvara/sprites/KingdomBuildings/tickets_forge_level_3_iso.png"));
  // The buildings are not where the sprites' loaders look.
  EXPECT_FALSE(
      SpriteResources::find(QStringLiteral("tickets_forge_level_3_iso"), SpriteResources::spriteFolders()));
  EXPECT_FALSE(SpriteResources::find(QStringLiteral("tovik_nowhere"), SpriteResources::spriteFolders()));
  const auto found =
      SpriteResources::find(QStringLiteral("tovik_comic_gardien"), SpriteResources::spriteFolders());
  // Opens the returned path as an image, showing that it leads to a readable picture and not just
  // to a well-formed string.
  EXPECT_EQ(QImage(*found).size(), QSize(48, 48));
}

TEST(SpriteResources, RemembersNoMiss) {
  // A picture registered after a miss is found at the next lookup.
  const QStringList late{QStringLiteral("late")};
  // The resource file must lie beside the test program; without it the registration fails and the
  // test stops there.
  const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/late_sprites.rcc");
  // This miss has to come before the registration: a lookup that remembered it would fail the same
  // question below.
  EXPECT_FALSE(SpriteResources::find(QStringLiteral("overlay_peon_raise"), late));
  ASSERT_TRUE(QResource::registerResource(file));
  EXPECT_EQ(SpriteResources::find(QStringLiteral("overlay_peon_raise"), late),
            QStringLiteral(":/kelvara/late/overlay_peon_raise.png"));
  // Resources are registered for the whole process, so the file is withdrawn for the tests that
  // follow.
  QResource::unregisterResource(file);
}

}  // namespace
