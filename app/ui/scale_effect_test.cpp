#include "app/ui/scale_effect.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class Filled : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

TEST(ScaleEffect, DrawsTheWidgetGrownAboutItsCentreWithoutMovingIt) {
  QWidget parent;
  parent.resize(200, 200);
  parent.setAutoFillBackground(true);
  parent.setPalette(QPalette(Qt::white));
  auto* child = new Filled(&parent);
  child->setGeometry(50, 50, 100, 100);
  auto* effect = new ScaleEffect(child);
  child->setGraphicsEffect(effect);

  const auto redAt = [&parent](int x, int y) { return parent.grab().toImage().pixelColor(x, y) == Qt::red; };
  EXPECT_FALSE(redAt(45, 100));
  EXPECT_TRUE(redAt(55, 100));
  effect->setScale(1.2);
  // 10 more on each side, the centre where it was.
  EXPECT_TRUE(redAt(45, 100));
  EXPECT_TRUE(redAt(100, 155));
  EXPECT_FALSE(redAt(38, 100));
  EXPECT_EQ(child->geometry(), QRect(50, 50, 100, 100));
  effect->setScale(1);
  EXPECT_FALSE(redAt(45, 100));
}

}  // namespace
