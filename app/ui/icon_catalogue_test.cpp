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

TEST(IconCatalogue, UnknownSymbolsDrawNothing) {
  EXPECT_FALSE(IconCatalogue::resourcePath(QStringLiteral("no.such.symbol")).has_value());
  EXPECT_TRUE(IconCatalogue::pixmap(QStringLiteral("no.such.symbol"), Qt::black, 16).isNull());
}

}  // namespace
