#pragma once
// The backdrop both expedition screens stand on: black, the picture scaled
// to fill the view (hard pixels, the overflow cut off), and a shade from
// black at `top` opacity to black at `bottom` opacity. The scaled picture is
// made once per size.

#include <QImage>
#include <QPixmap>
#include <optional>

class QPainter;

class ExpeditionScene {
 public:
  explicit ExpeditionScene(std::optional<QImage> backdrop) : backdrop_(std::move(backdrop)) {}

  bool hasBackdrop() const { return backdrop_.has_value(); }
  // Black and the picture.
  void paintBackdrop(QPainter& painter, const QRect& rect);
  static void paintShade(QPainter& painter, const QRect& rect, double top, double bottom);

 private:
  std::optional<QImage> backdrop_;
  QPixmap scaled_;
};
