/*
 * Renders a small widget tree into an image and reads single pixels back, alongside
 * `pictureCount`, to tell a reused picture from a new one. Each test builds its own `Bed`, and the
 * first sends presses straight to a swatch so that they pass through the effect's event filter.
 */
#include "kingdom/reminders/reminder_card_picture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

// Red, green once pressed: its look changes only through an event.
class Swatch : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    pressed_ = true;
    update();
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), pressed_ ? Qt::green : Qt::red); }

 private:
  bool pressed_ = false;
};

// Member order matters: the effect is on the card before the swatch exists, so the swatch is
// watched only because its arrival is noticed. It covers 60 to 110 of the map on both axes, the
// card's 50 plus its own 10.
struct Bed {
  QWidget map;
  QWidget* card = new QWidget(&map);
  ReminderCardPicture* picture = new ReminderCardPicture(card);
  Swatch* swatch = new Swatch(card);

  Bed() {
    map.resize(200, 200);
    card->setGeometry(50, 50, 100, 100);
    swatch->setGeometry(10, 10, 50, 50);
    map.show();
  }
  // Every call renders a whole new frame, so two calls in a row show whether the second one reuses
  // the picture.
  QColor at(int x, int y) {
    QImage frame(map.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    map.render(&frame);
    return frame.pixelColor(x, y);
  }
};

TEST(ReminderCardPicture, TakesThePictureAgainOnlyWhenTheCardChangesInside) {
  Bed bed;
  EXPECT_EQ(bed.at(70, 70), QColor(Qt::red));
  EXPECT_EQ(bed.at(70, 70), QColor(Qt::red));
  EXPECT_EQ(bed.picture->pictureCount(), 1);

  // Moved as a whole, the card keeps its picture.
  bed.card->move(60, 60);
  EXPECT_EQ(bed.at(80, 80), QColor(Qt::red));
  EXPECT_EQ(bed.picture->pictureCount(), 1);

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(bed.swatch, &press);
  EXPECT_EQ(bed.at(80, 80), QColor(Qt::green));
  EXPECT_EQ(bed.picture->pictureCount(), 2);

  // A child that comes with children of its own: they are watched too.
  auto* box = new QWidget;
  // Made before `box` joins the card, so only the recursion in `watch` can reach it.
  auto* inner = new Swatch(box);
  inner->setGeometry(0, 0, 20, 20);
  box->setGeometry(70, 70, 20, 20);
  box->setParent(bed.card);
  box->show();
  EXPECT_EQ(bed.at(135, 135), QColor(Qt::red));
  QApplication::sendEvent(inner, &press);
  EXPECT_EQ(bed.at(135, 135), QColor(Qt::green));
}

TEST(ReminderCardPicture, DrawsTheCardShiftedAndFadedWhereTheLayoutKeepsIt) {
  Bed bed;
  bed.picture->setLook(1, 1, QPointF(0, 30));
  // The swatch, 60 to 110 in the map, now from 90 to 140.
  EXPECT_EQ(bed.at(80, 130), QColor(Qt::red));
  // This point lies in the swatch's resting place but above its shifted top edge at 90.
  EXPECT_NE(bed.at(80, 70), QColor(Qt::red));
  EXPECT_EQ(bed.card->geometry(), QRect(50, 50, 100, 100));
  // The omitted shift goes back to zero, so only the opacity can hide the swatch at (80, 80).
  bed.picture->setLook(1, 0);
  EXPECT_NE(bed.at(80, 80), QColor(Qt::red));
  EXPECT_EQ(bed.picture->pictureCount(), 1);
}

}  // namespace
