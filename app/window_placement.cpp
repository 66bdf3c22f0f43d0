/*
 * Computes window frames from plain rectangles, without touching a window or a screen. Sizes are
 * settled first, since a position can only be kept inside the area once the final width and height
 * are known. Both namespaces then place each axis with the same helper.
 */
#include "app/window_placement.h"

namespace {

// Far edge first, then the near one, which wins when both apply.
int keepInside(int value, int size, int low, int high) {
  // Far edges are exclusive, low plus length: for a width of 600 at 1200 in 0 to 1440, 1800 passes
  // 1440 and the value becomes 840.
  if (value + size > high) value = high - size;
  if (value < low) value = low;
  return value;
}

}  // namespace

namespace OnboardingWindowSizing {

QRect centeredRect(const QRect& currentFrame, const std::optional<QRect>& area, const QSize& size) {
  const QRect a = area.value_or(QRect(QPoint(0, 0), size));
  const int w = qMin(a.width(), size.width());
  const int h = qMin(a.height(), size.height());
  // Centred on the window's own centre, not the screen's.
  const double midX = currentFrame.x() + currentFrame.width() / 2.0;
  // Halves stay fractional until the subtraction, so an odd size is rounded once, not twice.
  const double midY = currentFrame.y() + currentFrame.height() / 2.0;
  int x = int(midX - w / 2.0);
  int y = int(midY - h / 2.0);
  x = keepInside(x, w, a.x(), a.x() + a.width());
  y = keepInside(y, h, a.y(), a.y() + a.height());
  return {x, y, w, h};
}

}  // namespace OnboardingWindowSizing

namespace WindowPlacement {

QRect clampToScreen(const QRect& frame, const std::optional<QRect>& area) {
  if (!area) return frame;
  const int w = qMin(area->width(), frame.width());
  const int h = qMin(area->height(), frame.height());
  const int x = keepInside(frame.x(), w, area->x(), area->x() + area->width());
  const int y = keepInside(frame.y(), h, area->y(), area->y() + area->height());
  return {x, y, w, h};
}

QRect centred(const QSize& size, const std::optional<QRect>& area) {
  QRect frame(QPoint(0, 0), size);
  if (!area) return frame;
  // QRect's centre is a whole pixel, so an even leftover may split unevenly by one.
  frame.moveCenter(area->center());
  return clampToScreen(frame, area);
}

QRect openingFrame(const std::optional<QRect>& saved, const QSize& defaultSize, const QSize& minimumSize,
                   const std::optional<QRect>& area) {
  // Growing comes before placing: a saved 1200 × 700 at y 60 becomes 765 high, and on an 800-high
  // area moves up to 35.
  const QSize size = (saved ? saved->size() : defaultSize).expandedTo(minimumSize);
  if (!saved) return centred(size, area);
  return clampToScreen(QRect(saved->topLeft(), size), area);
}

QSize fitMinimum(const QSize& minimum, const std::optional<QRect>& area, const QSize& chrome) {
  if (!area) return minimum;
  // Chrome larger than the area would give a negative size, so each side stops at zero.
  const QSize room = (area->size() - chrome).expandedTo(QSize(0, 0));
  return minimum.boundedTo(room);
}

}  // namespace WindowPlacement
