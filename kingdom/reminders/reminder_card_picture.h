#pragma once
// Draws one card of the tower (a zone's card, the empty card, the details)
// from a picture of it taken once: a frame of the walking character then
// costs one copy of the card instead of its rows, texts and symbols painted
// again. Anything that can change the card's look inside it (input, focus,
// hover, a child shown, hidden, added or resized, a palette or style change,
// another appearance or pixel ratio) takes the picture again at the next
// frame; code that changes the card by other means calls `retake()`.
//
// It also draws the card's comings and goings: grown from `scale` about its
// centre, shifted by `shift` and faded to `opacity`; the card stays where the
// layout put it and takes its clicks there.

#include <QGraphicsEffect>
#include <QPixmap>

#include "app/ui/color_pair.h"

class ReminderCardPicture : public QGraphicsEffect {
  Q_OBJECT

 public:
  // Set on `card`, owned by it.
  explicit ReminderCardPicture(QWidget* card);

  void retake() { stale_ = true; }
  // Pictures taken so far.
  int pictureCount() const { return pictures_; }

  double scale() const { return scale_; }
  double opacity() const { return opacity_; }
  QPointF shift() const { return shift_; }
  void setLook(double scale, double opacity, QPointF shift = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QRectF boundingRectFor(const QRectF& rect) const override;
  void draw(QPainter* painter) override;

 private:
  void watch(QObject* object);

  QWidget* card_;
  QPixmap picture_;
  QPoint offset_;
  bool stale_ = true;
  qreal ratio_ = 0;
  Appearance appearance_ = Appearance::light;
  int pictures_ = 0;
  double scale_ = 1;
  double opacity_ = 1;
  QPointF shift_;
};
