/*
 * Checks the placing arithmetic on its own, then draws into transparent canvases: refused or
 * unknown names must leave every pixel untouched, and a real picture must come out unsmoothed.
 */
#include "app/ui/scourge_sprite.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

TEST(ScourgeSprite, APictureIsFittedWithItsAspectKeptAndCentred) {
  // In the first case the height limits: 64 by 64 grows to 80 by 80, and the 40 left over in width
  // puts it at x 20. In the second the width limits: 32 by 16 grows by 1.25 to 40 by 20, at y 10 +
  // 10.
  const struct {
    QSizeF size;
    QRectF place;
    QRectF fitted;
  } cases[] = {
      {{64, 64}, {0, 0, 120, 80}, {20, 0, 80, 80}},
      {{32, 16}, {10, 10, 40, 40}, {10, 20, 40, 20}},
      {{32, 32}, {0, 0, 16, 16}, {0, 0, 16, 16}},
      {{0, 32}, {0, 0, 16, 16}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScourgeSprite::fitted(c.size, c.place), c.fitted);
}

TEST(ScourgeSprite, TheVigilArtIsFoundAndAMissingPictureDrawsNothing) {
  for (const char* name : {"vigil_campfire", "vigil_candle_lit", "vigil_candle_flicker", "vigil_candle_out"})
    EXPECT_FALSE(ScourgeSprite::image(QString::fromLatin1(name)).isNull()) << name;

  for (const char* name : {"vigil_nowhere", "../sprites/vigil_campfire", ""}) {
    SCOPED_TRACE(name);
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    ScourgeSprite::paint(painter, QRectF(0, 0, 40, 40), QString::fromLatin1(name));
    painter.end();
    QImage blank(40, 40, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    EXPECT_EQ(canvas, blank);
  }

  // Drawn sharp: every pixel of the fitted campfire is one of the picture's.
  QImage canvas(128, 128, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  ScourgeSprite::paint(painter, QRectF(0, 0, 128, 128), QStringLiteral("vigil_campfire"));
  painter.end();
  const QImage source = ScourgeSprite::image(QStringLiteral("vigil_campfire"))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // scaled() defaults to the fast, unsmoothed transformation and ignores the aspect, so this
  // comparison also relies on the campfire picture being square.
  EXPECT_EQ(canvas, source.scaled(128, 128));
}
