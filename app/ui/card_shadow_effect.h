#pragma once
// A soft shadow under a rounded card that floats over another view. The card
// is drawn straight onto the painter: a drop-shadow effect takes a picture of
// the card and blurs it at each paint, where this one keeps the blurred
// silhouette of the card's rounded rectangle and draws it again until the
// card's size, corner radius or pixel ratio changes. A card whose own
// widgets have effects (a face scaling in) is drawn through a picture of it
// while they do, for them to be painted; its parent must then be the card.

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPointF>
#include <QSizeF>

class CardShadowEffect : public QGraphicsEffect {
 public:
  // `blurRadius` in points, as a drop shadow's; `offset` moves the shadow
  // from under the card. `parent` is the card it shades.
  CardShadowEffect(QColor color, qreal blurRadius, QPointF offset, QObject* parent = nullptr);

  // The card's corner radius, which the shadow follows.
  void setCornerRadius(qreal radius);
  qreal cornerRadius() const { return corner_; }
  // How many times the shadow was drawn and blurred (for tests).
  int blurs() const { return blurs_; }

  QRectF boundingRectFor(const QRectF& rect) const override;

 protected:
  void draw(QPainter* painter) override;

 private:
  QColor color_;
  qreal blur_;
  QPointF offset_;
  qreal corner_ = 0;
  QImage shadow_;
  QSizeF shadowSize_;
  qreal shadowCorner_ = -1;
  int blurs_ = 0;
};
