#pragma once
// A painted map read once per process: the picture of a name among the
// app's sprites, drawn to fill a frame (aspect fill, centred, the overflow
// left to the caller's clip) without smoothing. The scaled picture of the
// last size drawn is kept, so a repaint at the same size is one copy.

#include <QImage>
#include <QString>
#include <optional>

class QPainter;

class MapPicture {
 public:
  explicit MapPicture(QString name);

  // Decoded on first use; a missing or undecodable file stays absent.
  const std::optional<QImage>& image();

  // Absent when there is no picture (the caller paints its stand-in).
  bool paint(QPainter& painter, const QRectF& frame);
  static void paint(QPainter& painter, const QRectF& frame, const QImage& image);

 private:
  QString name_;
  bool loaded_ = false;
  std::optional<QImage> image_;
  QImage scaled_;
};
