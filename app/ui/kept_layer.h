#pragma once
// A picture of what a screen shows still between two frames of what moves
// on it (a hall under its boss's idle, an arena between the boss and its
// fire), drawn at the screen's size and pixel ratio and copied at each
// frame. It is drawn anew once the screen says it changed, or when the size,
// the pixel ratio or the appearance's base colour differ from its drawing.

#include <QImage>
#include <QPainter>
#include <QSizeF>

class KeptLayer {
 public:
  // `transparent`: the layer lies over another and starts clear; else `draw`
  // covers it whole.
  explicit KeptLayer(bool transparent = false) : transparent_(transparent) {}

  template <class Draw>
  const QImage& picture(QSizeF size, qreal ratio, QRgb base, Draw&& draw) {
    if (changed_ || image_.isNull() || image_.devicePixelRatio() != ratio || base_ != base ||
        image_.deviceIndependentSize() != size) {
      image_ = QImage((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
      image_.setDevicePixelRatio(ratio);
      if (transparent_) image_.fill(Qt::transparent);
      base_ = base;
      changed_ = false;
      QPainter painter(&image_);
      draw(painter);
    }
    return image_;
  }
  // What it shows changed: drawn anew at the next frame.
  void invalidate() { changed_ = true; }

 private:
  QImage image_;
  QRgb base_ = 0;
  bool transparent_;
  bool changed_ = true;
};
