#pragma once
// The rows under the quest form's clock (the times and the day, or the day
// range), laid out at their own height inside a room that may be shorter
// or taller while they swap: the rows as they were, as a picture, fade out
// over them while they fade in, and the room eases from the old height to
// theirs.

#include <QWidget>

class QLabel;
class QPixmap;

class WhenRows : public QWidget {
 public:
  explicit WhenRows(QWidget* parent);

  // Where the rows are laid out.
  QWidget* rows() const { return rows_; }
  // The picture fading out, while the rows swap.
  QLabel* before() const { return before_; }

  // The rows' own height at `width`.
  int rowsHeight(int width) const;
  // `progress` of the way from `picture`, `height` high, to the rows; at 1
  // the rows alone.
  void swapFrom(const QPixmap& picture, int height, qreal progress);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void place();

  QWidget* rows_;
  QLabel* before_ = nullptr;
  int fromHeight_ = 0;
  qreal progress_ = 1;
};
