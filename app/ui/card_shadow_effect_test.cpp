#include "app/ui/card_shadow_effect.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "app/ui/scale_effect.h"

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

// A face of the card in one flat colour.
class Face : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(220, 40, 40)); }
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

// A face of the card that scales or fades under an effect of its own (the
// journey card's faces, while it folds) is on screen, as the window paints
// it, not only in a picture of it.
TEST(CardShadowEffect, LeavesTheEffectsOfTheCardsOwnWidgetsOnScreen) {
  Bed bed;
  auto* face = new Face(bed.card);
  face->setGeometry(20, 20, 60, 40);
  ScaleEffect* fading = ScaleEffect::on(face);
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
    if (m.startsWith(QLatin1String("QPainter")) || m.contains(QLatin1String("Painter not active"))) warnings << m;
  });
  const auto restore = qScopeGuard([before] { qInstallMessageHandler(before); });
  bed.stage.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bed.stage));
  auto onScreen = [&](QPoint at) {
    bed.stage.repaint();
    return bed.stage.screen()->grabWindow(bed.stage.winId()).toImage().pixelColor(at);
  };
  const QPoint inFace(100, 90);
  EXPECT_EQ(onScreen(inFace), QColor(220, 40, 40)) << "standing";
  fading->setScale(0.8);
  fading->setOpacity(0.5);
  const QColor half = onScreen(inFace);
  EXPECT_NEAR(half.red(), (220 + 40) / 2, 3) << "scaling and fading";
  EXPECT_NEAR(half.blue(), (40 + 200) / 2, 3);
  // The card's own shadow is still there.
  EXPECT_LT(qGray(onScreen(QPoint(100, 134)).rgb()), 245);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
