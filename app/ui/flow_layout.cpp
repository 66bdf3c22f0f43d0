#include "app/ui/flow_layout.h"

#include <QWidget>

FlowArrangement arrangeFlow(const QList<QSize>& sizes, int width, int horizontalSpacing,
                            int verticalSpacing) {
  FlowArrangement out;
  const int lineWidth = qMax(0, width);
  int x = 0;
  int y = 0;
  int lineHeight = 0;
  bool lineEmpty = true;
  for (const QSize& size : sizes) {
    const int w = qMin(size.width(), lineWidth);
    if (!lineEmpty && x + horizontalSpacing + w > lineWidth) {
      y += lineHeight + verticalSpacing;
      x = 0;
      lineHeight = 0;
      lineEmpty = true;
    }
    if (!lineEmpty) x += horizontalSpacing;
    out.frames.append(QRect(x, y, w, size.height()));
    x += w;
    lineHeight = qMax(lineHeight, size.height());
    lineEmpty = false;
  }
  out.height = sizes.isEmpty() ? 0 : y + lineHeight;
  return out;
}

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing) {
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
  for (QLayoutItem* item : items_) sizes.append(item->isEmpty() ? QSize(0, 0) : item->sizeHint());
  return sizes;
}

int FlowLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  return arrangeFlow(itemSizes(), width - m.left() - m.right(), horizontalSpacing_, verticalSpacing_).height +
         m.top() + m.bottom();
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  // One line of everything: the widest the layout would ever want.
  int width = 0;
  int height = 0;
  const auto sizes = itemSizes();
  for (int i = 0; i < sizes.size(); ++i) {
    width += sizes[i].width() + (i > 0 ? horizontalSpacing_ : 0);
    height = qMax(height, sizes[i].height());
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect inner = rect.marginsRemoved(contentsMargins());
  const auto arrangement = arrangeFlow(itemSizes(), inner.width(), horizontalSpacing_, verticalSpacing_);
  for (int i = 0; i < items_.size(); ++i)
    items_[i]->setGeometry(arrangement.frames[i].translated(inner.topLeft()));
}
