#pragma once
// The card's last row: its two action buttons side by side, 10 apart and
// sharing the width equally, when each fits in its half at its own width;
// else stacked, 8 apart, each as wide as the row.

#include <QWidget>

class ActionRow : public QWidget {
  Q_OBJECT

 public:
  ActionRow(QWidget* first, QWidget* second, QWidget* parent = nullptr);

  // Whether the buttons are stacked at a width.
  bool stacksAt(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* first_;
  QWidget* second_;
};
