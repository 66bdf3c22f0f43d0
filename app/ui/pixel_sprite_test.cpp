/*
 * Checks that names without an image stay misses, that enlarging a sprite adds no blended colours,
 * and that an absent image still leaves something drawn.
 */
#include "app/ui/pixel_sprite.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSet>

namespace {

TEST(PixelSprite, MissingOrUnsafeNamesAreMisses) {
  EXPECT_FALSE(PixelSprite::load(QStringLiteral("tovik_nowhere")).has_value());
  EXPECT_FALSE(PixelSprite::load(QStringLiteral("tovik_nowhere")).has_value());  // remembered miss
  EXPECT_FALSE(PixelSprite::load(QStringLiteral("../fonts/Nunito_400Regular")).has_value());
}

TEST(PixelSprite, ScalesWithoutSmoothing) {
  QImage source(2, 2, QImage::Format_ARGB32);
  source.setPixelColor(0, 0, Qt::red);
  source.setPixelColor(1, 0, Qt::blue);
  source.setPixelColor(0, 1, Qt::blue);
  source.setPixelColor(1, 1, Qt::red);
  QImage canvas(34, 34, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the canvas is read.
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);  // the sprite turns it off
    PixelSprite::paint(p, QRectF(0, 0, 34, 34), std::optional<QImage>(source), QStringLiteral("🦊"));
  }
  QSet<QRgb> colours;
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 34; ++x) colours.insert(canvas.pixel(x, y));
  // The exact set catches two faults at once: a blended shade or an uncovered transparent pixel
  // would each add a third colour.
  EXPECT_EQ(colours, (QSet<QRgb>{QColor(Qt::red).rgba(), QColor(Qt::blue).rgba()}));
  // Each source pixel becomes a 17 by 17 square, so 16 is the last row and column of the first red
  // one.
  EXPECT_EQ(canvas.pixelColor(16, 16), QColor(Qt::red));
}

TEST(PixelSprite, FallsBackToTheEmoji) {
  QImage canvas(34, 34, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  {
    QPainter p(&canvas);
    PixelSprite::paint(p, QRectF(0, 0, 34, 34), std::optional<QString>(QStringLiteral("tovik_nowhere")),
                       QStringLiteral("🦊"));
  }
  int painted = 0;
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 34; ++x) painted += qAlpha(canvas.pixel(x, y)) > 0;
  // Any visible pixel will do, since the glyph's shape depends on the fonts installed.
  EXPECT_GT(painted, 0);
}

}  // namespace
