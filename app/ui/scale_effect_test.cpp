/*
 * Checks ScaleEffect by reading single pixels from grabs of a white parent that holds a red child.
 * The first test looks just inside and just outside the child's scaled edges. The second changes a
 * nested widget's colour to tell a live drawing from a kept picture.
 */
#include "app/ui/scale_effect.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class Filled : public QWidget {
 public:
  using QWidget::QWidget;
  // Read at paint time, so a new colour shows only once the widget is repainted; the tests call
  // update() after changing it.
  QColor colour = Qt::red;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

// A red square of 100 in the middle of a white parent of 200.
struct Square {
  Square() {
    parent.resize(200, 200);
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(Qt::white));
    child->setGeometry(50, 50, 100, 100);
  }
  // Declared before the child, whose initialiser takes its address; the parent also deletes the
  // child.
  QWidget parent;
  Filled* child = new Filled(&parent);
};

TEST(ScaleEffect, DrawsTheWidgetGrownAboutItsCentreWithoutMovingIt) {
  Square square;
  QWidget& parent = square.parent;
  Filled* child = square.child;
  auto* effect = new ScaleEffect(child);
  child->setGraphicsEffect(effect);

  const auto redAt = [&parent](int x, int y) { return parent.grab().toImage().pixelColor(x, y) == Qt::red; };
  EXPECT_FALSE(redAt(45, 100));
  EXPECT_TRUE(redAt(55, 100));
  effect->setScale(1.2);
  // 10 more on each side, the centre where it was.
  EXPECT_TRUE(redAt(45, 100));
  EXPECT_TRUE(redAt(100, 155));
  // At 1.2 the child's 100 pixels become 120, spanning 40 to 160 in the parent: 45 and 155 fall
  // inside, 38 outside.
  EXPECT_FALSE(redAt(38, 100));
  EXPECT_EQ(child->geometry(), QRect(50, 50, 100, 100));
  effect->setScale(1);
  EXPECT_FALSE(redAt(45, 100));
}

TEST(ScaleEffect, AWidgetChangingWhileScaledIsDrawnAsItIsUnlessItsPictureIsKept) {
  Square square;
  QWidget& parent = square.parent;
  Filled* child = square.child;
  auto* inner = new Filled(child);
  inner->setGeometry(40, 40, 20, 20);
  auto* effect = new ScaleEffect(child);
  child->setGraphicsEffect(effect);
  effect->setScale(0.9);
  const auto at = [&parent](int x, int y) { return parent.grab().toImage().pixelColor(x, y); };
  EXPECT_EQ(at(100, 100), QColor(Qt::red));
  inner->colour = Qt::green;
  inner->update();
  EXPECT_EQ(at(100, 100), QColor(Qt::green)) << "a child's change shows while it is scaled";

  // Going away, it keeps the picture it had.
  effect->keepPicture();
  EXPECT_EQ(at(100, 100), QColor(Qt::green));
  inner->colour = Qt::blue;
  inner->update();
  EXPECT_EQ(at(100, 100), QColor(Qt::green));
  effect->setOpacity(0.5);
  EXPECT_NE(at(100, 100), QColor(Qt::blue));
  // Told of the change, it takes it in.
  effect->setOpacity(1 - 1e-9);
  effect->retakePicture();
  // Bounds rather than an exact colour, since an opacity just below 1 may round a channel.
  EXPECT_GT(at(100, 100).blue(), 250);
  EXPECT_LT(at(100, 100).green(), 5);
}

}  // namespace
