#include "kingdom/shell/kingdom_swipe_frame.h"

#include <QLinearGradient>
#include <QPainter>
#include <array>
#include <vector>
#include <cmath>
#include <cstring>
#include <numbers>

KingdomSwipeLayers KingdomSwipeLayers::from(QImage current, QImage destination) {
  KingdomSwipeLayers layers;
  layers.currentSoft = KingdomSwipeFrame::soften(current);
  layers.destinationSoft = KingdomSwipeFrame::soften(destination);
  layers.current = std::move(current);
  layers.destination = std::move(destination);
  return layers;
}

namespace KingdomSwipeFrame {

namespace {

// The mean of three bytes: x·21846 over 65536 is x/3 rounded down for every
// sum of three bytes, and vectorises as a high multiply.
inline quint8 third(quint16 sum) { return quint8((quint32(sum) * 21846u) >> 16); }

// A three-pixel box along each row, then along each column, byte by byte
// over whole rows so that the compiler vectorises both passes.
void boxBlur(QImage& image) {
  const int w = image.width();
  const int h = image.height();
  const int bytes = w * 4;
  std::vector<quint8> row(static_cast<size_t>(bytes));
  for (int y = 0; y < h; ++y) {
    auto* __restrict line = image.scanLine(y);
    std::memcpy(row.data(), line, size_t(bytes));
    const quint8* __restrict r = row.data();
    for (int k = 0; k < std::min(4, bytes); ++k) line[k] = third(quint16(2 * r[k] + (bytes > 4 ? r[k + 4] : r[k])));
    for (int k = 4; k < bytes - 4; ++k) line[k] = third(quint16(r[k - 4] + r[k] + r[k + 4]));
    for (int k = std::max(4, bytes - 4); k < bytes; ++k) line[k] = third(quint16(r[k - 4] + 2 * r[k]));
  }
  std::vector<quint8> above(static_cast<size_t>(bytes));
  std::vector<quint8> current(static_cast<size_t>(bytes));
  for (int y = 0; y < h; ++y) {
    auto* __restrict line = image.scanLine(y);
    std::memcpy(current.data(), line, size_t(bytes));
    if (y == 0) above = current;
    const quint8* __restrict up = above.data();
    const quint8* __restrict mid = current.data();
    const quint8* __restrict down = y + 1 < h ? image.constScanLine(y + 1) : mid;
    for (int k = 0; k < bytes; ++k) line[k] = third(quint16(up[k] + mid[k] + down[k]));
    std::swap(above, current);
  }
}

// The sheen straight on the picture's pixels: screen blend, d + s − s·d, of
// the accent whose strength rises linearly to the middle of the area and
// falls again (the gradient's three stops), the way the painter's generic
// screen composition would, at a third of its cost.
void screenSheen(QImage& frame, const QRect& logical, double opacity, int direction, const QColor& accent) {
  const qreal ratio = frame.devicePixelRatio();
  const QRect rect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                   QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
  const QRect bounded = rect & frame.rect();
  if (bounded.isEmpty()) return;
  const int width = rect.width();
  // Per column, each byte of the premultiplied sheen over 256, in the
  // pixels' byte order.
  std::vector<quint16> sheen(size_t(bounded.width()) * 4);
  const double r = accent.redF(), g = accent.greenF(), b = accent.blueF();
  for (int x = bounded.left(); x <= bounded.right(); ++x) {
    double t = width > 1 ? double(x - rect.left()) / double(width - 1) : 0.5;
    if (direction < 0) t = 1 - t;
    const double a = kSheenAlpha * opacity * (1 - std::abs(2 * t - 1));
    const QRgb strength = qRgba(int(std::lround(r * a * 255)), int(std::lround(g * a * 255)),
                                int(std::lround(b * a * 255)), int(std::lround(a * 255)));
    const auto* bytes = reinterpret_cast<const quint8*>(&strength);
    for (int c = 0; c < 4; ++c) sheen[size_t(x - bounded.left()) * 4 + size_t(c)] = quint16(bytes[c] + (bytes[c] >> 7));
  }
  const int count = bounded.width() * 4;
  const quint16* __restrict s = sheen.data();
  for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
    auto* __restrict line = reinterpret_cast<quint8*>(reinterpret_cast<QRgb*>(frame.scanLine(y)) + bounded.left());
    for (int k = 0; k < count; ++k) line[k] = quint8(line[k] + ((s[k] * quint16(255 - line[k])) >> 8));
  }
}

// One layer straight onto the frame's pixels: scaled about the centre
// (nearest pixel), mixed with its softened copy and faded in one pass. The
// layers are opaque (grabbed over the base colour), so fading is a linear
// mix with what lies below.
void blendLayer(QImage& frame, const QImage& sharp, const QImage& softened, double softShare, double scale,
                double opacity) {
  const int w = frame.width();
  const int h = frame.height();
  const double tw = w * scale;
  const double th = h * scale;
  const double left = (w - tw) / 2;
  const double top = (h - th) / 2;
  const int x0 = std::max(0, int(std::ceil(left - 0.5)));
  const int x1 = std::min(w, int(std::floor(left + tw - 0.5)) + 1);
  const int y0 = std::max(0, int(std::ceil(top - 0.5)));
  const int y1 = std::min(h, int(std::floor(top + th - 0.5)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  // Runs of columns whose source pixels follow one another: the scale is
  // close to 1, so a row is a few long runs, and a run is a plain loop the
  // compiler vectorises.
  struct Run {
    int to;
    int from;
    int length;
  };
  std::vector<Run> runs;
  for (int x = x0; x < x1; ++x) {
    const int sx = std::clamp(int((x + 0.5 - left) / tw * sharp.width()), 0, sharp.width() - 1);
    if (!runs.empty() && runs.back().from + runs.back().length == sx && runs.back().to + runs.back().length == x) {
      ++runs.back().length;
    } else {
      runs.push_back({x, sx, 1});
    }
  }
  const bool mix = softShare > 0 && softened.size() == sharp.size();
  const auto ws = quint16(mix ? std::lround(std::clamp(softShare, 0.0, 1.0) * 256) : 0);
  const auto wo = quint16(std::lround(std::clamp(opacity, 0.0, 1.0) * 256));
  const auto keep = quint16(256 - ws);
  const auto under = quint16(256 - wo);
  for (int y = y0; y < y1; ++y) {
    const int sy = std::clamp(int((y + 0.5 - top) / th * sharp.height()), 0, sharp.height() - 1);
    const auto* a = reinterpret_cast<const quint32*>(sharp.constScanLine(sy));
    const auto* b = mix ? reinterpret_cast<const quint32*>(softened.constScanLine(sy)) : a;
    auto* out = reinterpret_cast<quint32*>(frame.scanLine(y));
    for (const Run& run : runs) {
      // Byte by byte in 16 bits, which the compiler vectorises on any x86-64.
      const auto* __restrict ra = reinterpret_cast<const quint8*>(a + run.from);
      const auto* __restrict rb = reinterpret_cast<const quint8*>(b + run.from);
      auto* __restrict ro = reinterpret_cast<quint8*>(out + run.to);
      const int bytes = run.length * 4;
      for (int k = 0; k < bytes; ++k) {
        const auto m = quint16((quint16(ra[k]) * keep + quint16(rb[k]) * ws) >> 8);
        ro[k] = quint8((quint16(ro[k]) * under + m * wo) >> 8);
      }
    }
  }
}

}  // namespace

QImage soften(const QImage& image) {
  if (image.isNull()) return image;
  QImage softened = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  boxBlur(softened);
  return softened;
}

void paint(QPainter& painter, const QRectF& area, const KingdomSwipeLayers& layers, double progress, int direction,
           const QColor& accent) {
  const double p = std::clamp(progress, 0.0, 1.0);
  const double soft = std::sin(p * std::numbers::pi);  // share of the softened copy
  auto* frame = dynamic_cast<QImage*>(painter.device());
  const bool direct = frame && frame->format() == QImage::Format_ARGB32_Premultiplied &&
                      painter.transform().isIdentity() && painter.opacity() == 1 &&
                      area == QRectF(QPointF(), QSizeF(frame->size()) / frame->devicePixelRatio());
  auto layer = [&](const QImage& sharp, const QImage& softened, double scale, double opacity) {
    if (sharp.isNull() || opacity <= 0) return;
    if (direct && sharp.format() == QImage::Format_ARGB32_Premultiplied) {
      return blendLayer(*frame, sharp, softened, soft, scale, opacity);
    }
    // Anywhere else the painter does the same, slower: the layer mixed with
    // its softened copy first, then faded as one.
    QImage mixed = sharp;
    if (soft > 0 && softened.size() == sharp.size()) {
      QPainter mixer(&mixed);
      mixer.setOpacity(soft);
      mixer.drawImage(QPoint(0, 0), softened);
    }
    const QPointF centre = area.center();
    painter.save();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    painter.setOpacity(opacity);
    painter.drawImage(area, mixed);
    painter.restore();
  };
  layer(layers.destination, layers.destinationSoft, 0.985 + 0.015 * p, p);
  layer(layers.current, layers.currentSoft, 1 - 0.015 * p, 1 - p);

  const double sheen = soft * kSheenOpacity;
  if (sheen <= 0) return;
  if (direct) {
    screenSheen(*frame, area.toRect(), sheen, direction, accent);
    return;
  }
  QLinearGradient gradient(direction >= 0 ? area.topLeft() : area.topRight(),
                           direction >= 0 ? area.topRight() : area.topLeft());
  QColor clear = accent;
  clear.setAlphaF(0);
  QColor middle = accent;
  middle.setAlphaF(float(kSheenAlpha));
  gradient.setColorAt(0, clear);
  gradient.setColorAt(0.5, middle);
  gradient.setColorAt(1, clear);
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Screen);
  painter.setOpacity(sheen);
  painter.fillRect(area, gradient);
  painter.restore();
}

}  // namespace KingdomSwipeFrame
