/*
 * Blurs an image's alpha in place: the alpha is copied into a table of ints, smoothed by three
 * rounds of a row pass and a column pass, and written back as black.
 */
#include "app/ui/alpha_blur.h"

#include <algorithm>
#include <vector>

// Rows are read as QRgb, so the image must have a 32-bit format, and the radius must not be
// negative.
void blurAlpha(QImage& image, int radius) {
  const int w = image.width();
  const int h = image.height();
  std::vector<int> alpha(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) alpha[size_t(y) * w + x] = qAlpha(row[x]);
  }
  std::vector<int> scratch(alpha.size());
  const int span = 2 * radius + 1;
  const auto pass = [&](int count, int length, auto at) {
    for (int line = 0; line < count; ++line) {
      int sum = 0;
      for (int i = -radius; i <= radius; ++i) sum += alpha[at(line, std::clamp(i, 0, length - 1))];
      for (int i = 0; i < length; ++i) {
        scratch[at(line, i)] = sum / span;
        // Slides the window by one pixel instead of summing it anew. With radius 1, going from i =
        // 3 to 4 adds pixel 5 and drops pixel 2. Past either end the edge pixel is repeated.
        sum +=
            alpha[at(line, std::min(i + radius + 1, length - 1))] - alpha[at(line, std::max(i - radius, 0))];
      }
    }
    alpha.swap(scratch);
  };
  for (int round = 0; round < 3; ++round) {
    pass(h, w, [w](int y, int x) { return size_t(y) * w + x; });
    pass(w, h, [w](int x, int y) { return size_t(y) * w + x; });
  }
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = qRgba(0, 0, 0, alpha[size_t(y) * w + x]);
  }
}
