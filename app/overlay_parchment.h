#pragma once
// The parchment the ménagerie's texts are written on: the flyby's banner and
// the peon's speech bubble. A rounded card of warm paper with a brown border
// and a soft shadow, the text centred on at most three lines. Drawn once per
// scene into an image, so a frame only copies it.

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

class OverlayParchment {
 public:
  struct Style {
    QFont font;
    qreal horizontalPadding;
    qreal verticalPadding;
    qreal maxWidth;  // the card, padding included
    qreal cornerRadius;
  };
  // 21 points bold, padding 18 × 12, at most 320 wide, corners of 6.
  static Style banner();
  // 17 points bold, padding 16 × 10, at most 300 wide, corners of 12.
  static Style bubble();

  // The text verbatim (never looked up for translation); `pixelRatio` is
  // the device's, so the card stays sharp.
  OverlayParchment(const QString& text, const Style& style, qreal pixelRatio = 1);

  // The card's size, without its shadow.
  QSizeF size() const { return size_; }
  // What painting at `topLeft` touches, the shadow included.
  QRectF paintedRect(QPointF topLeft) const;
  void paint(QPainter& painter, QPointF topLeft) const;

 private:
  QSizeF size_;
  QImage image_;
  QPointF cardOffset_;  // where the card sits inside the image, in points
};
