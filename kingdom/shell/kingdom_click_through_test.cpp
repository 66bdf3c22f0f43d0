#include "kingdom/shell/kingdom_click_through.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

namespace {

// A see-through layer over a button of the screen beneath, with one marker.
struct KingdomClickThroughTest : ::testing::Test {
  QWidget screen;
  QPushButton* beneath = new QPushButton(&screen);
  QWidget* layer = new QWidget(&screen);
  QPushButton* marker = new QPushButton(layer);

  void SetUp() override {
    screen.resize(400, 300);
    beneath->setGeometry(0, 0, 400, 300);
    layer->setGeometry(0, 0, 400, 300);
    marker->setGeometry(100, 100, 40, 40);
    KingdomClickThrough::install(layer);
    screen.show();
  }
  // The layer counts its children again once the event loop runs.
  QWidget* hit(QPoint point) const {
    QCoreApplication::sendPostedEvents();
    return screen.childAt(point);
  }
};

TEST_F(KingdomClickThroughTest, ClicksReachWhatLiesBeneathExceptOnTheLayersChildren) {
  EXPECT_EQ(hit({120, 120}), marker);
  EXPECT_EQ(hit({20, 20}), beneath);
  EXPECT_EQ(hit({300, 250}), beneath);

  // The hit area follows the marker as it walks.
  marker->move(250, 200);
  EXPECT_EQ(hit({120, 120}), beneath);
  EXPECT_EQ(hit({260, 210}), marker);

  // A child added later is clickable once placed.
  auto* bubble = new QPushButton(layer);
  bubble->setGeometry(10, 10, 30, 30);
  bubble->show();
  EXPECT_EQ(hit({20, 20}), bubble);
}

TEST_F(KingdomClickThroughTest, ALayerShowingNothingLetsEveryClickThrough) {
  marker->hide();
  QCoreApplication::sendPostedEvents();
  // No mask would mean the whole layer; an empty one lets everything pass.
  EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(hit({120, 120}), beneath);
  marker->show();
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(hit({120, 120}), marker);

  // A child that lets clicks through itself does not count.
  marker->setAttribute(Qt::WA_TransparentForMouseEvents);
  delete new QWidget(layer);  // any child change recounts
  EXPECT_EQ(hit({120, 120}), beneath);
}

}  // namespace
