// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/ui/kit_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include "app/ui/theme.h"

namespace {

// The app's style for the test's length, the one before it afterwards.
struct KitStyleScope {
  QString before = QApplication::style()->name();
  KitStyleScope() { KitStyle::install(); }
  ~KitStyleScope() { QApplication::setStyle(QStyleFactory::create(before)); }
};

// A panel's list: four times as tall as what it shows, scrolled to the top.
struct TallList {
  QScrollArea area;
  explicit TallList(Appearance appearance) {
    area.setPalette(Theme::palette(appearance));
    auto* content = new QWidget;
    content->setFixedSize(200, 1600);
    area.setWidget(content);
    area.resize(240, 400);
    area.show();
    QApplication::processEvents();
  }
  QScrollBar* bar() const { return area.verticalScrollBar(); }
  QRect part(QStyle::SubControl sub) const {
    QStyleOptionSlider option;
    option.initFrom(bar());
    option.orientation = Qt::Vertical;
    option.minimum = bar()->minimum();
    option.maximum = bar()->maximum();
    option.pageStep = bar()->pageStep();
    option.sliderPosition = bar()->sliderPosition();
    option.sliderValue = bar()->value();
    option.rect = bar()->rect();
    return bar()->style()->subControlRect(QStyle::CC_ScrollBar, &option, sub, bar());
  }
};

// Every scroll bar of the app is the kit's: thin, no arrow buttons, a
// rounded thumb as long as the page's share of the content, in the faint
// text colour of the window's appearance over the panel's own background.
TEST(KitStyle, ScrollBarsAreThinThumbsWithoutArrows) {
  KitStyleScope scope;
  for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
    SCOPED_TRACE(appearance == Appearance::light ? "light" : "dark");
    TallList list(appearance);
    ASSERT_TRUE(list.bar()->isVisible());
    EXPECT_EQ(list.bar()->width(), KitStyle::kExtent);
    EXPECT_TRUE(list.part(QStyle::SC_ScrollBarAddLine).isEmpty());
    EXPECT_TRUE(list.part(QStyle::SC_ScrollBarSubLine).isEmpty());
    const QRect thumb = list.part(QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(thumb.top(), 0);
    EXPECT_NEAR(thumb.height(), list.bar()->height() / 4.0, 2.0);

    const QImage shot = list.bar()->grab().toImage();
    const QColor background = shot.pixelColor(KitStyle::kExtent / 2, list.bar()->height() - 2);
    const QColor middle = shot.pixelColor(KitStyle::kExtent / 2, thumb.center().y());
    EXPECT_NE(middle, background);
    // The faint text colour at half strength over the background.
    const QColor faint = Theme::textFaint.resolve(appearance);
    EXPECT_NEAR(middle.red(), (faint.red() + background.red()) / 2.0, 3);
    EXPECT_NEAR(middle.blue(), (faint.blue() + background.blue()) / 2.0, 3);
    // Where the stock bar has its arrow, the panel shows through.
    EXPECT_EQ(shot.pixelColor(KitStyle::kExtent / 2, list.bar()->height() - 1), background);
  }
}

// A click beside the thumb takes it there; the wheel and a drag still scroll.
TEST(KitStyle, AClickOnTheTrackJumpsThere) {
  KitStyleScope scope;
  TallList list(Appearance::light);
  QTest::mouseClick(list.bar(), Qt::LeftButton, {}, QPoint(KitStyle::kExtent / 2, list.bar()->height() - 4));
  EXPECT_EQ(list.bar()->value(), list.bar()->maximum());
}

}  // namespace
