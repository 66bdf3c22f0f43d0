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

// Where one layer lands on the frame: the source column of each frame
// column (-1 outside the scaled layer) and the source row of each row.
struct Placement {
  std::vector<int> columns;
  std::vector<int> rows;
};

Placement swipePlacement(QSize frame, QSize source, double scale) {
  Placement placement;
  auto axis = [scale](int length, int sourceLength) {
    std::vector<int> index(size_t(length), -1);
    const double scaled = length * scale;
    const double start = (length - scaled) / 2;
    for (int i = 0; i < length; ++i) {
      const double at = (i + 0.5 - start) / scaled;
      if (at >= 0 && at < 1) index[size_t(i)] = std::min(int(at * sourceLength), sourceLength - 1);
    }
    return index;
  };
  placement.columns = axis(frame.width(), source.width());
  placement.rows = axis(frame.height(), source.height());
  return placement;
}

// A layer's row mixed with its softened copy, then laid at `weight` over
// what `under` holds, into `out`: byte by byte in 16 bits, which the
// compiler vectorises on any x86-64.
inline void mixRow(const quint8* __restrict sharp, const quint8* __restrict softened, quint16 soft,
                   const quint8* __restrict under, quint16 weight, quint8* __restrict out, int bytes) {
  const auto keep = quint16(256 - soft);
  const auto rest = quint16(256 - weight);
  for (int k = 0; k < bytes; ++k) {
    const auto m = quint16((quint16(sharp[k]) * keep + quint16(softened[k]) * soft) >> 8);
    out[k] = quint8((quint16(under[k]) * rest + m * weight) >> 8);
  }
}

// The whole frame in one pass over its pixels, none read: the destination
// over the base colour, the layer on screen over both. The layers are
// opaque (grabbed over the base colour), so fading is a linear mix.
void compose(QImage& frame, const KingdomSwipeLayers& layers, double soft, double progress, QRgb base) {
  const int w = frame.width();
  const int h = frame.height();
  const Placement to = swipePlacement(frame.size(), layers.destination.size(), 0.985 + 0.015 * progress);
  const Placement from = swipePlacement(frame.size(), layers.current.size(), 1 - 0.015 * progress);
  // Column spans where each layer is absent or reads consecutive pixels:
  // the scales are close to 1, so a row is a few long spans.
  struct Span {
    int start;
    int length;
    int toColumn;    // -1: the destination is absent
    int fromColumn;  // -1: the layer on screen is absent
  };
  std::vector<Span> spans;
  for (int x = 0; x < w; ++x) {
    const int t = to.columns[size_t(x)];
    const int f = from.columns[size_t(x)];
    if (!spans.empty()) {
      Span& last = spans.back();
      const bool tFollows = (t < 0 && last.toColumn < 0) || (t >= 0 && last.toColumn >= 0 && t == last.toColumn + last.length);
      const bool fFollows =
          (f < 0 && last.fromColumn < 0) || (f >= 0 && last.fromColumn >= 0 && f == last.fromColumn + last.length);
      if (tFollows && fFollows) {
        ++last.length;
        continue;
      }
    }
    spans.push_back({x, 1, t, f});
  }
  const auto softWeight = quint16(std::lround(std::clamp(soft, 0.0, 1.0) * 256));
  const auto toWeight = quint16(std::lround(std::clamp(progress, 0.0, 1.0) * 256));
  const auto fromWeight = quint16(256 - toWeight);
  std::vector<QRgb> baseRow(size_t(w), base);
  std::vector<QRgb> lower(static_cast<size_t>(w));
  const auto* baseBytes = reinterpret_cast<const quint8*>(baseRow.data());
  auto line = [](const QImage& image, int row) {
    return row < 0 ? nullptr : reinterpret_cast<const quint8*>(image.constScanLine(row));
  };
  const bool toSoft = layers.destinationSoft.size() == layers.destination.size();
  const bool fromSoft = layers.currentSoft.size() == layers.current.size();
  for (int y = 0; y < h; ++y) {
    const int toRow = to.rows[size_t(y)];
    const int fromRow = from.rows[size_t(y)];
    const quint8* toSharp = line(layers.destination, toRow);
    const quint8* toSoftened = toSoft ? line(layers.destinationSoft, toRow) : toSharp;
    const quint8* fromSharp = line(layers.current, fromRow);
    const quint8* fromSoftened = fromSoft ? line(layers.currentSoft, fromRow) : fromSharp;
    auto* out = frame.scanLine(y);
    auto* low = reinterpret_cast<quint8*>(lower.data());
    for (const Span& span : spans) {
      const int at = span.start * 4;
      const int bytes = span.length * 4;
      const bool hasTo = toSharp && span.toColumn >= 0;
      const bool hasFrom = fromSharp && span.fromColumn >= 0;
      // The destination over the base; then the layer on screen over that.
      const quint8* under = baseBytes + at;
      if (hasTo) {
        mixRow(toSharp + span.toColumn * 4, toSoftened + span.toColumn * 4, softWeight, baseBytes + at, toWeight,
               low + at, bytes);
        under = low + at;
      }
      if (hasFrom) {
        mixRow(fromSharp + span.fromColumn * 4, fromSoftened + span.fromColumn * 4, softWeight, under, fromWeight,
               out + at, bytes);
      } else {
        std::memcpy(out + at, under, size_t(bytes));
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
           const QColor& accent, const QColor& base) {
  const double p = std::clamp(progress, 0.0, 1.0);
  const double soft = std::sin(p * std::numbers::pi);  // share of the softened copy
  auto* frame = dynamic_cast<QImage*>(painter.device());
  auto premultiplied = [](const QImage& image) { return image.format() == QImage::Format_ARGB32_Premultiplied; };
  const bool direct = frame && premultiplied(*frame) && painter.transform().isIdentity() && painter.opacity() == 1 &&
                      area == QRectF(QPointF(), QSizeF(frame->size()) / frame->devicePixelRatio()) &&
                      premultiplied(layers.current) && premultiplied(layers.destination) &&
                      (layers.currentSoft.isNull() || premultiplied(layers.currentSoft)) &&
                      (layers.destinationSoft.isNull() || premultiplied(layers.destinationSoft));
  if (direct) {
    compose(*frame, layers, soft, p, base.rgba());
  } else {
    painter.fillRect(area, base);
  }
  auto layer = [&](const QImage& sharp, const QImage& softened, double scale, double opacity) {
    if (direct || sharp.isNull() || opacity <= 0) return;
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
