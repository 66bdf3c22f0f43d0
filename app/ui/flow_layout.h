#pragma once
// A layout that places its items left to right and wraps to a new line when
// the next item does not fit, like words in a paragraph.

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

struct FlowArrangement {
  QList<QRect> frames;  // one per item, in item order
  int height = 0;       // from the top of the first line to the bottom of the last
};

// Items keep their size, except that an item wider than the line is
// narrowed to it. Each line is as tall as its tallest item; items sit at the
// top of their line.
FlowArrangement arrangeFlow(const QList<QSize>& sizes, int width, int horizontalSpacing, int verticalSpacing);

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 6, int verticalSpacing = 6);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  QList<QSize> itemSizes() const;

  QList<QLayoutItem*> items_;
  int horizontalSpacing_;
  int verticalSpacing_;
};
