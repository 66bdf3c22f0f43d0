#include "app/ui/card_shadow_effect.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

// A card of one colour, its corners rounded as the shadow's.
class Card : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 200));
    p.drawRoundedRect(rect(), 12, 12);
  }
};

struct Bed {
  QWidget stage;
  Card* card = new Card(&stage);
  CardShadowEffect* shadow = new CardShadowEffect(QColor(0, 0, 0, 77), 16, QPointF(0, 4), card);

  Bed() {
    stage.resize(200, 200);
    stage.setAutoFillBackground(true);
    stage.setPalette(QPalette(Qt::white));
    card->setGeometry(50, 50, 100, 80);
    shadow->setCornerRadius(12);
    card->setGraphicsEffect(shadow);
  }

  QImage shot() { return stage.grab().toImage(); }
};

TEST(CardShadowEffect, ShadesAroundTheCardAndDrawsTheCardAsItIs) {
  Bed bed;
  const QImage with = bed.shot();
  bed.shadow->setEnabled(false);
  const QImage without = bed.shot();
  // The card itself is the same pixels either way.
  for (const QPoint at : {QPoint(100, 90), QPoint(60, 60), QPoint(140, 120)})
    EXPECT_EQ(with.pixel(at), without.pixel(at)) << at.x() << "," << at.y();
  // Under the card the shadow shows, more below than above (the offset),
  // and it fades out before the effect's bounds.
  const int below = qGray(with.pixel(100, 134));
  const int above = qGray(with.pixel(100, 46));
  EXPECT_LT(below, 245);
  EXPECT_LT(below, above);
  EXPECT_EQ(qGray(without.pixel(100, 134)), 255);
  const QRect bounds = bed.shadow->boundingRectFor(QRectF(bed.card->rect())).toAlignedRect().translated(50, 50);
  EXPECT_EQ(bounds, QRect(34, 38, 132, 112));
  for (const QPoint at : {QPoint(bounds.left() - 1, 90), QPoint(100, bounds.bottom() + 1), QPoint(10, 10)})
    EXPECT_EQ(with.pixel(at), qRgb(255, 255, 255)) << at.x() << "," << at.y();
  for (const QPoint at : {QPoint(bounds.left() + 1, 90), QPoint(100, bounds.bottom() - 1)})
    EXPECT_GE(qGray(with.pixel(at)), 250) << "no hard edge at " << at.x() << "," << at.y();
}

TEST(CardShadowEffect, BlursAgainOnlyWhenTheCardsShapeChanges) {
  Bed bed;
  bed.shot();
  bed.shot();
  EXPECT_EQ(bed.shadow->blurs(), 1);
  bed.card->resize(120, 80);
  bed.shot();
  EXPECT_EQ(bed.shadow->blurs(), 2);
  bed.shadow->setCornerRadius(9);
  bed.shot();
  bed.shot();
  EXPECT_EQ(bed.shadow->blurs(), 3);
}

}  // namespace
