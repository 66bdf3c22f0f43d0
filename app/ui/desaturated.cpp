/*
 * Mixes each pixel's red, green and blue with its own luma.
 */
#include "app/ui/desaturated.h"

#include <cmath>

QImage desaturated(const QImage& source, double saturation) {
  // This format is not premultiplied, so channels mix without regard to alpha.
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = line[x];
      const double grey = 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
      // At 0.5, pure red (grey 54.2) becomes 155, 27, 27.
      const auto mix = [&](int v) { return int(std::lround(grey + (v - grey) * saturation)); };
      line[x] = qRgba(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)), qAlpha(c));
    }
  }
  return image;
}
