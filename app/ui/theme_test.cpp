#include "app/ui/theme.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(Theme, PairsResolvePerAppearance) {
  EXPECT_EQ(Theme::base.resolve(Appearance::light), QColor(0xCF, 0xE0, 0xF2));
  EXPECT_EQ(Theme::base.resolve(Appearance::dark), QColor(0x10, 0x0A, 0x20));
  EXPECT_EQ(Theme::onAccentText.resolve(Appearance::dark), QColor(0x0C, 0x08, 0x20));
  EXPECT_EQ(Theme::amber.resolve(Appearance::light), QColor(0xD2, 0x86, 0x2C));
  EXPECT_EQ(Theme::rarityColor(Rarity::legendary), (ColorPair{0xA8761F, 0xE8C25E}));
  EXPECT_EQ(Theme::rarityColor(Rarity::common).resolve(Appearance::dark), QColor(0x9A, 0xA3, 0xB0));
}

TEST(Theme, WidgetsResolveFromTheirPalette) {
  QWidget w;
  w.setPalette(Theme::palette(Appearance::dark));
  EXPECT_EQ(Theme::appearanceOf(&w), Appearance::dark);
  EXPECT_EQ(Theme::color(Theme::text, &w), QColor(0xEF, 0xE9, 0xFB));
  // Switching the palette switches every colour resolved afterwards.
  w.setPalette(Theme::palette(Appearance::light));
  EXPECT_EQ(Theme::appearanceOf(&w), Appearance::light);
  EXPECT_EQ(Theme::color(Theme::text, &w), QColor(0x0C, 0x1C, 0x3E));
}

TEST(Theme, BundledFacesRegister) {
  Theme::registerFontsIfNeeded();
  Theme::registerFontsIfNeeded();  // a second call changes nothing
  for (const char* face : {"PixelifySans-Bold", "Nunito-Regular", "Nunito-Bold", "Nunito-ExtraBold"})
    EXPECT_TRUE(Theme::hasFace(QString::fromLatin1(face))) << face;
  EXPECT_FALSE(Theme::hasFace(QStringLiteral("Nunito-Hairline")));
  EXPECT_EQ(Theme::body(14).family(), QStringLiteral("Nunito"));
  EXPECT_EQ(Theme::body(14, true).weight(), QFont::Bold);
  EXPECT_EQ(Theme::num(12).weight(), QFont::ExtraBold);
  EXPECT_EQ(Theme::display(20).family(), QStringLiteral("Pixelify Sans"));
  EXPECT_EQ(Theme::display(20).pixelSize(), 20);
}

}  // namespace
