/*
 * Computes where overlays go from plain rectangles, with no widget and no stored state. popover()
 * picks a side of the anchor, centres on it, then passes each axis through keepInside(), which the
 * keptInside() overloads also use. popoverBeside() reuses popover() with the axes swapped. The
 * three centring functions only do arithmetic and do not clamp.
 */
#include "app/ui/overlay_placement.h"

namespace OverlayPlacement {
namespace {

// All five arguments share one type, so the int and qreal overloads of keptInside() each get their
// own instance.
template <class T>
T keepInside(T value, T size, T low, T high, T margin) {
  // The far edge first, then the near one: a content larger than the host
  // stays aligned with the host's leading or top edge.
  if (value + size > high - margin) value = high - margin - size;
  if (value < low + margin) value = low + margin;
  return value;
}

}  // namespace

QRect popover(const QRect& anchor, const QSize& content, const QRect& host, int gap, int margin) {
  const int w = content.width();
  const int h = content.height();
  // Added up from position and size because QRect::bottom() is one less than y() + height().
  const int roomBelow = host.y() + host.height() - (anchor.y() + anchor.height() + gap);
  const int roomAbove = anchor.y() - gap - host.y();
  int y = anchor.y() + anchor.height() + gap;
  // With host height 600, gap 6 and margin 8, an anchor at y 520 of height 20 leaves 54 below and
  // 514 above. A content of height 100 exceeds 54 - 8, so y becomes 520 - 6 - 100 = 414. On equal
  // room it stays below.
  if (h > roomBelow - margin && roomAbove > roomBelow) y = anchor.y() - gap - h;
  int x = anchor.x() + (anchor.width() - w) / 2;
  x = keepInside(x, w, host.x(), host.x() + host.width(), margin);
  y = keepInside(y, h, host.y(), host.y() + host.height(), margin);
  return {x, y, w, h};
}

namespace {
// The same placement with the axes swapped: beside is below, turned.
QRect transposed(const QRect& r) { return {r.y(), r.x(), r.height(), r.width()}; }
}  // namespace

QRect popoverBeside(const QRect& anchor, const QSize& content, const QRect& host, int gap, int margin) {
  // The content size must be turned too, and the result turned back.
  return transposed(popover(transposed(anchor), content.transposed(), transposed(host), gap, margin));
}

QRect keptInside(const QRect& rect, const QRect& host, int margin) {
  return {keepInside(rect.x(), rect.width(), host.x(), host.x() + host.width(), margin),
          keepInside(rect.y(), rect.height(), host.y(), host.y() + host.height(), margin), rect.width(),
          rect.height()};
}

QRectF keptInside(const QRectF& rect, const QRectF& host, qreal margin) {
  return {keepInside(rect.x(), rect.width(), host.x(), host.x() + host.width(), margin),
          keepInside(rect.y(), rect.height(), host.y(), host.y() + host.height(), margin), rect.width(),
          rect.height()};
}

QRect topCentred(const QSize& content, const QRect& host, int top) {
  return {host.x() + (host.width() - content.width()) / 2, host.y() + top, content.width(), content.height()};
}

QRect centred(const QSize& content, const QRect& host) {
  return {host.x() + (host.width() - content.width()) / 2, host.y() + (host.height() - content.height()) / 2,
          content.width(), content.height()};
}

QRect bottomCentred(const QSize& content, const QRect& host, int bottom) {
  return {host.x() + (host.width() - content.width()) / 2,
          host.y() + host.height() - bottom - content.height(), content.width(), content.height()};
}

}  // namespace OverlayPlacement
