// QTest first: its toString overloads must not meet the enum ones of the rules.
#include <QTest>

#include "kingdom/shell/kingdom_click_through.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "app/testing/window_pointer.h"
#include "platform/clock/manual_clock.h"

namespace {

// A see-through layer over a button of the screen beneath, with one marker
// and a card that lets the pointer through, partly over the marker.
struct KingdomClickThroughTest : ::testing::Test {
  ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  QWidget screen;
  QPushButton* beneath = new QPushButton(&screen);
  QWidget* layer = new QWidget(&screen);
  QPushButton* marker = new QPushButton(layer);
  QWidget* card = new QWidget(layer);
  WindowPointer pointer{&screen, clock};
  int beneathClicks = 0;
  int markerClicks = 0;

  void SetUp() override {
    screen.resize(400, 300);
    beneath->setGeometry(0, 0, 400, 300);
    layer->setGeometry(0, 0, 400, 300);
    marker->setGeometry(100, 100, 40, 40);
    card->setGeometry(90, 40, 120, 70);
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->setAutoFillBackground(true);
    QPalette red = card->palette();
    red.setColor(QPalette::Window, Qt::red);
    card->setPalette(red);
    QObject::connect(beneath, &QPushButton::clicked, [this] { ++beneathClicks; });
    QObject::connect(marker, &QPushButton::clicked, [this] { ++markerClicks; });
    KingdomClickThrough::install(layer);
    screen.show();
  }
  // Which of the two a click at `point` reaches.
  QString clickAt(QPoint point) {
    const int before = beneathClicks, onMarker = markerClicks;
    pointer.bringTo(point);
    pointer.click(point);
    clock.advance(std::chrono::seconds(1));  // never a double click
    if (markerClicks > onMarker) return QStringLiteral("marker");
    if (beneathClicks > before) return QStringLiteral("beneath");
    return QStringLiteral("nothing");
  }
};

TEST_F(KingdomClickThroughTest, ClicksReachWhatLiesBeneathExceptOnTheLayersClickableChildren) {
  EXPECT_EQ(clickAt({120, 120}), "marker");
  EXPECT_EQ(clickAt({20, 20}), "beneath");
  EXPECT_EQ(clickAt({300, 250}), "beneath");
  EXPECT_EQ(clickAt({150, 60}), "beneath") << "a card that lets the pointer through";

  // The clickable area follows the marker as it walks.
  marker->move(250, 200);
  EXPECT_EQ(clickAt({120, 120}), "beneath");
  EXPECT_EQ(clickAt({260, 210}), "marker");

  // A child added later is clickable once shown.
  auto* bubble = new QPushButton(layer);
  int bubbleClicks = 0;
  QObject::connect(bubble, &QPushButton::clicked, [&] { ++bubbleClicks; });
  bubble->setGeometry(10, 10, 30, 30);
  bubble->show();
  clickAt({20, 20});
  EXPECT_EQ(bubbleClicks, 1);

  // Hidden, or letting the pointer through itself, a child takes nothing.
  marker->hide();
  EXPECT_EQ(clickAt({260, 210}), "beneath");
  marker->show();
  marker->setAttribute(Qt::WA_TransparentForMouseEvents);
  EXPECT_EQ(clickAt({260, 210}), "beneath");
}

TEST_F(KingdomClickThroughTest, TheMarkerUnderThePointerIsHoveredAndWhatTheLayerDrawsShowsWhole) {
  pointer.bringTo({120, 120});
  EXPECT_TRUE(marker->underMouse());
  pointer.moveTo({20, 20});
  EXPECT_FALSE(marker->underMouse());
  EXPECT_TRUE(beneath->underMouse());

  // The card shows whole over the marker and beyond it: nothing clips it.
  EXPECT_TRUE(layer->mask().isEmpty());
  const QImage shot = screen.grab().toImage();
  const QRect drawn = card->geometry();
  for (const QPoint& at :
       {drawn.topLeft(), drawn.topRight(), drawn.bottomLeft(), drawn.bottomRight(), drawn.center()}) {
    EXPECT_EQ(QColor(shot.pixel(at)), QColor(Qt::red)) << at.x() << "," << at.y();
  }
}

}  // namespace
