/*
 * Checks the wrapping rules on plain sizes, then the same rules through a real layout with
 * widgets. The table gives the expected frames and overall size for each case, all with a spacing
 * of 6 both ways. The second test uses 4 instead, so the spacing passed to the constructor has to
 * reach the arrangement.
 */
#include "app/ui/flow_layout.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(FlowLayout, WrapsLikeWords) {
  const QSize chip(30, 10);
  const struct {
    const char* name;
    QList<QSize> sizes;
    std::optional<int> width;
    QList<QRect> frames;
    QSize size;
  } cases[] = {
      {"nothing", {}, 100, {}, {0, 0}},
      {"one child, its width capped", {{150, 12}}, 100, {{0, 0, 150, 12}}, {100, 12}},
      {"two a line at 100",
       {chip, chip, chip},
       100,
       {{0, 0, 30, 10}, {36, 0, 30, 10}, {0, 16, 30, 10}},
       {66, 26}},
      {"three at 102",
       {chip, chip, chip},
       102,
       {{0, 0, 30, 10}, {36, 0, 30, 10}, {72, 0, 30, 10}},
       {102, 10}},
      {"lines as tall as their tallest child",
       {{30, 20}, {30, 30}, {30, 10}},
       70,
       {{0, 0, 30, 20}, {36, 0, 30, 30}, {0, 36, 30, 10}},
       {66, 46}},
      {"a wide child alone at its full width",
       {{20, 10}, {150, 10}, {20, 10}},
       100,
       {{0, 0, 20, 10}, {0, 16, 150, 10}, {0, 32, 20, 10}},
       {100, 42}},
      {"no width: one line",
       {chip, {40, 14}, chip},
       std::nullopt,
       {{0, 0, 30, 10}, {36, 0, 40, 14}, {82, 0, 30, 10}},
       {112, 14}},
  };
  for (const auto& c : cases) {
    const auto a = arrangeFlow(c.sizes, c.width, 6, 6);
    EXPECT_EQ(a.frames, c.frames) << c.name;
    EXPECT_EQ(a.size, c.size) << c.name;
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
  // Side by side the widgets need 60 + 4 + 60 = 124, more than 100, so they take two lines: 10 + 4
  // + 10 = 24.
  EXPECT_EQ(layout->heightForWidth(100), 24);
  EXPECT_EQ(layout->sizeHint(), QSize(124, 10));
  EXPECT_EQ(layout->minimumSize(), QSize(0, 0));
  layout->setGeometry(QRect(0, 0, 100, 24));
  // The second line starts below the first one's height and the line spacing, 10 + 4.
  EXPECT_EQ(b.geometry(), QRect(0, 14, 60, 10));
  layout->removeWidget(&a);
  layout->removeWidget(&b);
}

}  // namespace
