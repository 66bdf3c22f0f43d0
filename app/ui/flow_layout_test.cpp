#include "app/ui/flow_layout.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(FlowLayout, WrapsLikeWords) {
  const struct {
    const char* name;
    QList<QSize> sizes;
    int width;
    QList<QRect> frames;
    int height;
  } cases[] = {
      {"empty", {}, 100, {}, 0},
      {"one line", {{30, 10}, {30, 12}}, 100, {{0, 0, 30, 10}, {34, 0, 30, 12}}, 12},
      {"exact fit", {{48, 10}, {48, 10}}, 100, {{0, 0, 48, 10}, {52, 0, 48, 10}}, 10},
      {"wraps", {{60, 10}, {60, 20}, {20, 5}}, 100, {{0, 0, 60, 10}, {0, 14, 60, 20}, {64, 14, 20, 5}}, 34},
      {"too wide is narrowed", {{20, 10}, {150, 10}}, 100, {{0, 0, 20, 10}, {0, 14, 100, 10}}, 24},
  };
  for (const auto& c : cases) {
    const auto a = arrangeFlow(c.sizes, c.width, 4, 4);
    EXPECT_EQ(a.frames, c.frames) << c.name;
    EXPECT_EQ(a.height, c.height) << c.name;
  }
}

TEST(FlowLayout, PlacesItsWidgets) {
  QWidget host;
  auto* layout = new FlowLayout(&host, 4, 4);
  QWidget a, b;
  a.setFixedSize(60, 10);
  b.setFixedSize(60, 10);
  layout->addWidget(&a);
  layout->addWidget(&b);
  EXPECT_EQ(layout->heightForWidth(100), 24);
  layout->setGeometry(QRect(0, 0, 100, 24));
  EXPECT_EQ(b.geometry(), QRect(0, 14, 60, 10));
  layout->removeWidget(&a);
  layout->removeWidget(&b);
}

}  // namespace
