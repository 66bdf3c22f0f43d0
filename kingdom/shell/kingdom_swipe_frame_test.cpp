#include "kingdom/shell/kingdom_swipe_frame.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr QSize kPage{240, 150};

QImage page(QColor from, QColor to) {
  QImage image(kPage, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, kPage.width(), kPage.height());
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  painter.fillRect(image.rect(), gradient);
  return image;
}

// The largest difference of one channel between the two pictures, inside a
// margin that leaves out the scaled edges.
int difference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 8; y < a.height() - 8; ++y) {
    for (int x = 8; x < a.width() - 8; ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return most;
}

QImage frame(const KingdomSwipeLayers& layers, double progress, QImage::Format format) {
  QImage out(kPage, format);
  out.fill(QColor(0x10, 0x0A, 0x20));
  QPainter painter(&out);
  KingdomSwipeFrame::paint(painter, QRectF(QPointF(), kPage), layers, progress, 1, QColor(0xF0, 0xA0, 0x5F),
                           QColor(0x10, 0x0A, 0x20));
  painter.end();
  return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(KingdomSwipeFrame, TheDirectFrameMatchesThePaintersFromStartToEnd) {
  const KingdomSwipeLayers layers = KingdomSwipeLayers::from(page(QColor(0x20, 0x60, 0xC0), QColor(0xE0, 0xD0, 0x30)),
                                                             page(QColor(0x90, 0x20, 0x40), QColor(0x30, 0xC0, 0x70)));
  // Untouched at both ends: the layer on screen, then the destination.
  EXPECT_LE(difference(frame(layers, 0, QImage::Format_ARGB32_Premultiplied), layers.current), 1);
  EXPECT_LE(difference(frame(layers, 1, QImage::Format_ARGB32_Premultiplied), layers.destination), 1);
  // Between them the straight path agrees with the painter's (which the
  // other formats take) within rounding.
  for (double progress : {0.2, 0.5, 0.8}) {
    EXPECT_LE(difference(frame(layers, progress, QImage::Format_ARGB32_Premultiplied),
                         frame(layers, progress, QImage::Format_RGB32)),
              4)
        << progress;
  }
  // The softened copy keeps a flat colour flat.
  QImage flat(kPage, QImage::Format_ARGB32_Premultiplied);
  flat.fill(QColor(0x40, 0x80, 0xC0));
  EXPECT_LE(difference(KingdomSwipeFrame::soften(flat), flat), 1);
}

}  // namespace
