/*
 * Paints real layers onto a canvas of the map art's size, where view points equal art points, and
 * checks single pixels. The first test uses a resolver that finds no art, which leaves the glow
 * alone on the canvas; the others use the shared resolver and need its pictures to load. The
 * layers are never advanced, so they are either at rest or at the very start of an evolution.
 */
#include "kingdom/map/kingdom_building_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "kingdom/map/kingdom_building_asset_resolver.h"

namespace {

using S = KingdomBuildingStage;

QImage paintedLayer(KingdomBuildingPainter& painter, const KingdomBuildingLayer& layer) {
  QImage canvas(1672, 941, QImage::Format_ARGB32_Premultiplied);
  // Cleared first, so any pixel that isn't transparent afterwards was drawn by the painter.
  canvas.fill(Qt::transparent);
  QPainter p(&canvas);
  painter.paint(p, layer, {1672, 941}, false);
  return canvas;
}

TEST(KingdomBuildingPainter, ABuildingWithoutArtShowsOnlyItsGlowWhileEvolving) {
  KingdomBuildingAssetResolver noArt({QStringLiteral("nowhere")});
  KingdomBuildingPainter painter(&noArt);
  KingdomBuildingLayer layer([](KingdomRealmID, S stage) { return stage; });
  layer.setLevel(1, 0);
  const QImage rest = paintedLayer(painter, layer);
  // At rest progress is 1, the glow's opacity is 0 and no picture is found, so nothing may be
  // drawn at all.
  EXPECT_TRUE(
      std::all_of(rest.constBits(), rest.constBits() + rest.sizeInBytes(), [](uchar b) { return b == 0; }));

  // Without an advance() the progress stays 0, which gives the glow its full 0.32.
  layer.setLevel(25, 0);
  const QImage evolving = paintedLayer(painter, layer);
  // The tickets building's glow, 95 points below the centre of its square:
  // warm, at about a third of its strength.
  const QPointF centre =
      layer.sprites()[qsizetype(KingdomRealmID::tickets)].square({1672, 941}).center() + QPointF(0, 95);
  const QColor glow = evolving.pixelColor(centre.toPoint());
  EXPECT_NEAR(glow.alphaF(), 0.32, 0.06);
  EXPECT_GT(glow.red(), glow.green());
  EXPECT_GT(glow.green(), glow.blue());
  // Nothing far from the glow.
  EXPECT_EQ(evolving.pixelColor(centre.toPoint() + QPoint(0, 140)).alpha(), 0);
}

TEST(KingdomBuildingPainter, ThePictureInFrontIsDrawnSharpInItsSquare) {
  KingdomBuildingPainter painter;
  KingdomBuildingLayer layer([](KingdomRealmID, S stage) { return stage; });
  layer.setLevel(1, 0);
  const QImage canvas = paintedLayer(painter, layer);
  const QImage art = KingdomBuildingAssetResolver::shared().image(KingdomRealmID::reminders, S::level1);
  ASSERT_FALSE(art.isNull());
  // The reminders building stands in front of every other: its square shows
  // its art scaled without smoothing.
  const QRect square = layer.sprites()[qsizetype(KingdomRealmID::reminders)].square({1672, 941}).toRect();
  const QImage expected = art.scaled(square.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int same = 0, opaque = 0;
  // Reminders' square runs from y 449 to 945, past the 941 rows of the canvas. With a step of 7
  // the last row read is 449 + 490 = 939, still inside; another step could read beyond the edge.
  for (int y = 0; y < square.height(); y += 7)
    for (int x = 0; x < square.width(); x += 7) {
      // Where the art is translucent, whatever lies behind shows through and the colours can't be
      // compared.
      if (qAlpha(expected.pixel(x, y)) < 255) continue;
      ++opaque;
      same += canvas.pixel(square.left() + x, square.top() + y) == expected.pixel(x, y);
    }
  // Without enough opaque samples the share below would prove nothing.
  ASSERT_GT(opaque, 100);
  EXPECT_GT(same, opaque * 9 / 10);
}

TEST(KingdomBuildingPainter, ATintMultipliesEveryColourOnceAndKeepsTheTransparency) {
  KingdomBuildingPainter painter;
  KingdomBuildingLayer layer([](KingdomRealmID, S stage) { return stage; });
  layer.setLevel(1, 0);
  const QImage plain = paintedLayer(painter, layer);
  const QColor amber = QColor::fromRgbF(0.8f, 0.66f, 0.56f);
  painter.setTint(amber);
  const QImage smoky = paintedLayer(painter, layer);
  // One picture per realm, tinted once whatever the number of frames.
  EXPECT_EQ(painter.tintings(), 6);
  // A second frame under the same tint must come out identical and take its pictures from the
  // cache, leaving the count at six.
  EXPECT_EQ(paintedLayer(painter, layer), smoky);
  EXPECT_EQ(painter.tintings(), 6);

  int coloured = 0;
  for (int y = 0; y < plain.height(); y += 5)
    for (int x = 0; x < plain.width(); x += 5) {
      const QRgb a = plain.pixel(x, y), b = smoky.pixel(x, y);
      ASSERT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
      // Keeps to opaque pixels with a fair amount of red, where the ratio stands out against
      // rounding.
      if (qAlpha(a) < 255 || qRed(a) < 60) continue;
      ++coloured;
      // A red of 200 should come out near 160; the 2 allows for rounding in the tint and in
      // blending.
      EXPECT_NEAR(qRed(b), qRed(a) * 0.8, 2) << x << "," << y;
      EXPECT_NEAR(qGreen(b), qGreen(a) * 0.66, 2) << x << "," << y;
      EXPECT_NEAR(qBlue(b), qBlue(a) * 0.56, 2) << x << "," << y;
    }
  EXPECT_GT(coloured, 1000);

  // White gives the pictures back as they are.
  painter.setTint(Qt::white);
  // White bypasses the tinted copies, so the frame must match the first one exactly.
  EXPECT_EQ(paintedLayer(painter, layer), plain);
}

}  // namespace
