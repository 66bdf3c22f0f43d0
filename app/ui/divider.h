#pragma once
// A one-point line tinted with the theme's border colour: across (under a
// toolbar or a header) or down (between columns).

#include <QWidget>

class Divider : public QWidget {
 public:
  Divider(Qt::Orientation orientation, double opacity, QWidget* parent);
  // A line across at full tint.
  explicit Divider(QWidget* parent) : Divider(Qt::Horizontal, 1.0, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double opacity_;
};
