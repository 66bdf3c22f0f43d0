#pragma once
// A layout that places its items left to right and wraps to a new line when
// the next item does not fit, like words in a paragraph.

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

struct FlowArrangement {
  QList<QRect> frames;  // one per item, in item order
  // As wide as the widest line, capped at the line width; from the top of
  // the first line to the bottom of the last.
  QSize size;
};

// Every item keeps its own size. An item starts a new line when it would end
// past `width` and is not the first of its line, so an item wider than the
// line sits alone at its start, overflowing it. Each line is as tall as its
// tallest item; items sit at the top of their line; leftover space stays at
// the end of each line. No width: everything on one line.
FlowArrangement arrangeFlow(const QList<QSize>& sizes, std::optional<int> width, int spacing,
                            int lineSpacing);

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 6, int lineSpacing = 6);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // Nothing: items too wide for the line overflow it instead of widening it.
  QSize minimumSize() const override;
  // Everything on one line.
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  QList<QSize> itemSizes() const;

  QList<QLayoutItem*> items_;
  int spacing_;
  int lineSpacing_;
};
