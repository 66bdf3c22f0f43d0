/*
 * Wraps items into lines and applies the result to a Qt layout. arrangeFlow does all the placing
 * from plain sizes, in coordinates starting at 0, 0. Height, size hint and final geometry all go
 * through it, so the height announced for a width matches the lines later laid out. The callers
 * handle the margins.
 */
#include "app/ui/flow_layout.h"

#include <QWidget>

FlowArrangement arrangeFlow(const QList<QSize>& sizes, std::optional<int> width, int spacing,
                            int lineSpacing) {
  FlowArrangement out;
  // x carries one spacing after the last item placed.
  int x = 0;
  int y = 0;
  int lineHeight = 0;
  int widest = 0;
  for (const QSize& size : sizes) {
    // With width 100 and spacing 6, two items 30 wide leave x at 72; a third would end at 102, so
    // it wraps. The x > 0 test keeps a too-wide first item from leaving an empty line above it.
    if (width && x > 0 && x + size.width() > *width) {
      widest = qMax(widest, x - spacing);
      y += lineHeight + lineSpacing;
      x = 0;
      lineHeight = 0;
    }
    out.frames.append(QRect(QPoint(x, y), size));
    x += size.width() + spacing;
    lineHeight = qMax(lineHeight, size.height());
  }
  // The last line never went through the wrap branch, so it is measured here. With no items and a
  // spacing of 6, x - spacing is -6 and widest keeps the width at 0.
  int reported = qMax(widest, x - spacing);
  if (width) reported = qMin(reported, *width);
  out.size = QSize(reported, y + lineHeight);
  return out;
}

FlowLayout::FlowLayout(QWidget* parent, int spacing, int lineSpacing)
    : QLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QList<QSize> FlowLayout::itemSizes() const {
  QList<QSize> sizes;
  // Empty items still get an entry, because setGeometry matches frames to items by index.
  for (QLayoutItem* item : items_) sizes.append(item->isEmpty() ? QSize(0, 0) : item->sizeHint());
  return sizes;
}

int FlowLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  return arrangeFlow(itemSizes(), width - m.left() - m.right(), spacing_, lineSpacing_).size.height() +
         m.top() + m.bottom();
}

QSize FlowLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  return {m.left() + m.right(), m.top() + m.bottom()};
}

QSize FlowLayout::sizeHint() const {
  const QMargins m = contentsMargins();
  return arrangeFlow(itemSizes(), std::nullopt, spacing_, lineSpacing_).size +
         QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect inner = rect.marginsRemoved(contentsMargins());
  const auto arrangement = arrangeFlow(itemSizes(), inner.width(), spacing_, lineSpacing_);
  for (int i = 0; i < items_.size(); ++i)
    items_[i]->setGeometry(arrangement.frames[i].translated(inner.topLeft()));
}
