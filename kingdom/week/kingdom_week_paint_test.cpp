#include "kingdom/week/kingdom_week_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace {

QImage blank(const QSize& size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Drawn band by band, a plate or a picture has the pixels of one fill: no
// seam where the bands meet, whatever the scale or the fraction of a pixel
// the plate starts on.
TEST(KingdomWeekPaint, BandsGiveThePixelsOfOneFill) {
  const struct {
    qreal scale;
    QPointF offset;
    QRectF rect;
  } cases[] = {
      {1, {0, 0}, QRectF(3.5, 2.25, 180, 57.3)},
      {2, {0.5, 0.25}, QRectF(1.5, 1.5, 90, 41)},
      {1.5, {0, 0.75}, QRectF(0, 0, 120, 16.2)},
  };
  const QColor fill(40, 90, 160, 200);
  const QColor stroke(230, 180, 60, 230);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    QImage banded = blank(QSize(200, 210));
    QImage whole = banded;
    {
      QPainter painter(&banded);
      painter.translate(c.offset);
      painter.scale(c.scale, c.scale);
      KingdomWeekPaint::plate(painter, c.rect, 9, fill, stroke, 1.5);
    }
    {
      QPainter painter(&whole);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.translate(c.offset);
      painter.scale(c.scale, c.scale);
      QPainterPath path;
      path.addRoundedRect(c.rect, 9, 9);
      painter.fillPath(path, fill);
      painter.setPen(QPen(stroke, 1.5));
      painter.drawPath(path);
    }
    EXPECT_EQ(banded, whole);

    QPixmap picture = QPixmap::fromImage(whole);
    picture.setDevicePixelRatio(c.scale);
    QImage copied = blank(QSize(200, 210));
    QImage drawn = copied;
    {
      QPainter painter(&copied);
      painter.scale(c.scale, c.scale);
      KingdomWeekPaint::copyInBands(painter, picture);
    }
    {
      QPainter painter(&drawn);
      painter.scale(c.scale, c.scale);
      painter.drawPixmap(0, 0, picture);
    }
    EXPECT_EQ(copied, drawn);
  }
}

}  // namespace
