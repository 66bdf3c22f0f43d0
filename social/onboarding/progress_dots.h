#pragma once
// Where the user stands among the counted steps of the first run: one
// capsule per step, filled up to the current one, the current one wider.
// A move eases every capsule to its new width and colour.

#include <QList>
#include <QVariantAnimation>
#include <QWidget>

class ProgressDots : public QWidget {
  Q_OBJECT

 public:
  struct Capsule {
    int width;
    bool filled;
    bool operator==(const Capsule&) const = default;
  };
  static constexpr int kHeight = 5;
  static constexpr int kSpacing = 6;

  // `current` is 1-based; `total` at least 1.
  ProgressDots(int current, int total, QWidget* parent = nullptr);

  // The capsules at rest for a position.
  static QList<Capsule> capsules(int current, int total);

  int current() const { return current_; }
  int total() const { return total_; }
  void setCurrent(int current);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int from_;
  int current_;
  int total_;
  QVariantAnimation motion_;
};
