/*
 * Checks that kept pictures are drawn once per key and pixel ratio, and that a picture pasted at a
 * fractional position matches one drawn there directly. The second test paints one badge by both
 * routes on equal canvases and compares them channel by channel.
 */
#include "app/ui/kept_pictures.h"

#include <gtest/gtest.h>
#include <QPainterPath>

namespace {

QImage canvas() {
  QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void badge(QPainter& painter, QPointF at) {
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(at, QSizeF(17.5, 9.25)), 4, 4);
  painter.fillPath(shape, QColor(200, 40, 90, 230));
}

// Both images must have the same size, since the loops take their bounds from `a` alone.
int largestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return largest;
}

TEST(KeptPictures, APictureIsDrawnOncePerKeyAndRatio) {
  KeptPictures<int> pictures(3);
  int measures = 0, draws = 0;
  const auto take = [&](int key, qreal ratio) -> const KeptPictures<int>::Kept& {
    return pictures.picture(
        key, ratio,
        [&] {
          ++measures;
          return QSizeF(10.5, 4);
        },
        [&](QPainter&) { ++draws; });
  };
  EXPECT_EQ(take(1, 1).size, QSizeF(10.5, 4));
  EXPECT_EQ(take(1, 1).image.size(), QSize(11, 4));
  // The same key at another ratio is a picture of its own: 10.5 x 4 points at 2 make 21 x 8
  // pixels, where ratio 1 rounds 10.5 up to 11.
  EXPECT_EQ(take(1, 2).image.size(), QSize(21, 8));
  EXPECT_EQ(measures, 2);
  EXPECT_EQ(draws, 2);
  take(2, 1);
  take(3, 1);  // past the capacity: the set starts again
  EXPECT_EQ(pictures.count(), 1);
}

TEST(KeptPictures, APictureLaidWhereItFallsOnThePixelsLooksDrawnInPlace) {
  KeptPictures<int> pictures;
  for (const QPointF at : {QPointF(10, 5), QPointF(10.3, 5.7), QPointF(3.55, 12.125)}) {
    SCOPED_TRACE(at.x());
    QImage direct = canvas(), kept = canvas();
    {
      QPainter painter(&direct);
      badge(painter, at);
    }
    {
      QPainter painter(&kept);
      // The bounds leave a point free above and left of the badge, for its softened edges.
      pictures.paintAt(painter, 1, at, QRectF(-1, -1, 20, 12), [](QPainter& p) { badge(p, QPointF()); });
    }
    // Rounding to 1/64 shifts the badge by up to 1/128 of a pixel along an axis, so an edge pixel
    // may differ slightly.
    EXPECT_LE(largestDifference(direct, kept), 2);
  }
  EXPECT_EQ(pictures.count(), 3);  // one per part of a pixel
}

}  // namespace
