#include "kingdom/shell/kingdom_swipe_frame.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>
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

// One pass of a three-pixel box along rows (or columns), channels of a
// premultiplied 32-bit pixel summed apart.
void boxPass(const QImage& from, QImage& to, bool horizontal) {
  const int w = from.width();
  const int h = from.height();
  const int outer = horizontal ? h : w;
  const int inner = horizontal ? w : h;
  for (int o = 0; o < outer; ++o) {
    auto at = [&](const QImage& image, int i) -> QRgb {
      i = std::clamp(i, 0, inner - 1);
      return horizontal ? reinterpret_cast<const QRgb*>(image.constScanLine(o))[i]
                        : reinterpret_cast<const QRgb*>(image.constScanLine(i))[o];
    };
    for (int i = 0; i < inner; ++i) {
      const QRgb a = at(from, i - 1);
      const QRgb b = at(from, i);
      const QRgb c = at(from, i + 1);
      // Each byte lane summed in 16 bits, then divided by 3.
      const quint32 rb = ((a & 0x00FF00FF) + (b & 0x00FF00FF) + (c & 0x00FF00FF));
      const quint32 ag = (((a >> 8) & 0x00FF00FF) + ((b >> 8) & 0x00FF00FF) + ((c >> 8) & 0x00FF00FF));
      const quint32 r = ((rb >> 16) & 0xFFFF) / 3;
      const quint32 bl = (rb & 0xFFFF) / 3;
      const quint32 al = ((ag >> 16) & 0xFFFF) / 3;
      const quint32 g = (ag & 0xFFFF) / 3;
      const QRgb out = (al << 24) | (r << 16) | (g << 8) | bl;
      if (horizontal) {
        reinterpret_cast<QRgb*>(to.scanLine(o))[i] = out;
      } else {
        reinterpret_cast<QRgb*>(to.scanLine(i))[o] = out;
      }
    }
  }
}

}  // namespace

QImage soften(const QImage& image) {
  if (image.isNull()) return image;
  QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage across(source.size(), source.format());
  across.setDevicePixelRatio(source.devicePixelRatio());
  boxPass(source, across, true);
  boxPass(across, source, false);
  return source;
}

void paint(QPainter& painter, const QRectF& area, const KingdomSwipeLayers& layers, double progress, int direction,
           const QColor& accent) {
  const double p = std::clamp(progress, 0.0, 1.0);
  const double soft = std::sin(p * std::numbers::pi);  // share of the softened copy
  const QPointF centre = area.center();
  auto layer = [&](const QImage& sharp, const QImage& softened, double scale, double opacity) {
    if (sharp.isNull() || opacity <= 0) return;
    painter.save();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    painter.setOpacity(opacity * (1 - soft));
    painter.drawImage(area, sharp);
    if (soft > 0 && !softened.isNull()) {
      painter.setOpacity(opacity * soft);
      painter.drawImage(area, softened);
    }
    painter.restore();
  };
  layer(layers.destination, layers.destinationSoft, 0.985 + 0.015 * p, p);
  layer(layers.current, layers.currentSoft, 1 - 0.015 * p, 1 - p);

  const double sheen = soft * kSheenOpacity;
  if (sheen <= 0) return;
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
