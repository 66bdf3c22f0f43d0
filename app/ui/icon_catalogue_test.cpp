#include "app/ui/icon_catalogue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

TEST(IconCatalogue, EverySymbolHasABundledDrawing) {
  for (const QString& symbol : IconCatalogue::symbols()) {
    const auto path = IconCatalogue::resourcePath(symbol);
    ASSERT_TRUE(path.has_value()) << symbol.toStdString();
    EXPECT_TRUE(QFile::exists(*path)) << path->toStdString();
    EXPECT_FALSE(IconCatalogue::pixmap(symbol, Qt::black, 16).isNull()) << symbol.toStdString();
  }
}

TEST(IconCatalogue, DrawsInTheTint) {
  const QColor tint(0xE0, 0x55, 0x6A);
  // A filled symbol is the tint at its centre; an outline leaves the centre empty.
  const QImage filled = IconCatalogue::pixmap(QStringLiteral("circle.fill"), tint, 24).toImage();
  EXPECT_EQ(filled.pixelColor(12, 12), tint);
  const QImage outline = IconCatalogue::pixmap(QStringLiteral("moon"), tint, 24).toImage();
  bool anyTint = false;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) anyTint |= outline.pixelColor(x, y).rgb() == tint.rgb();
  EXPECT_TRUE(anyTint);
}

TEST(IconCatalogue, EachTintSizeAndRatioIsARenderingOfItsOwn) {
  // Kept renderings are asked for again at every paint: one asked for
  // before must never stand for another tint, size or ratio.
  const QString symbol = QStringLiteral("circle.fill");
  const QColor red(0xE0, 0x20, 0x20), blue(0x20, 0x20, 0xE0);
  const QColor halfRed(0xE0, 0x20, 0x20, 0x80);
  struct Case {
    QColor tint;
    int size;
    qreal ratio;
  };
  for (const Case& c : {Case{red, 24, 1}, Case{blue, 24, 1}, Case{halfRed, 24, 1}, Case{red, 32, 1},
                        Case{red, 24, 2}, Case{red, 24, 1}}) {
    const QPixmap pm = IconCatalogue::pixmap(symbol, c.tint, c.size, c.ratio);
    const int px = qRound(c.size * c.ratio);
    ASSERT_EQ(pm.width(), px);
    EXPECT_EQ(pm.devicePixelRatio(), c.ratio);
    const QColor centre = pm.toImage().pixelColor(px / 2, px / 2);
    // Within the rounding of a half-transparent pixel.
    EXPECT_NEAR(centre.red(), c.tint.red(), 2) << c.tint.name(QColor::HexArgb).toStdString();
    EXPECT_NEAR(centre.blue(), c.tint.blue(), 2) << c.tint.name(QColor::HexArgb).toStdString();
    EXPECT_NEAR(centre.alpha(), c.tint.alpha(), 2) << c.tint.name(QColor::HexArgb).toStdString();
  }
  // Two names of one drawing, one filled and one not, stay apart.
  EXPECT_EQ(IconCatalogue::pixmap(QStringLiteral("flag.fill"), red, 24).toImage().pixelColor(8, 7).rgb(),
            red.rgb());
  EXPECT_NE(IconCatalogue::pixmap(QStringLiteral("flag"), red, 24).toImage().pixelColor(8, 7).rgb(), red.rgb());
}

TEST(IconCatalogue, UnknownSymbolsDrawNothing) {
  EXPECT_FALSE(IconCatalogue::resourcePath(QStringLiteral("no.such.symbol")).has_value());
  EXPECT_TRUE(IconCatalogue::pixmap(QStringLiteral("no.such.symbol"), Qt::black, 16).isNull());
}

}  // namespace
