#include "social/sharecard/card_text.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "app/ui/theme.h"

namespace {

// Numbers on the card are set in figures of one width, so that the XP, the
// level and the chips keep their place as their values change.
TEST(CardText, FiguresTakeOneWidthAndLettersTheirOwn) {
  const QFont font = Theme::body(11, true);
  const auto width = [&font](const char* text) { return CardText::tabularWidth(QString::fromUtf8(text), font); };
  EXPECT_DOUBLE_EQ(width("111"), width("808"));
  EXPECT_DOUBLE_EQ(width("1 / 120 XP"), width("9 / 480 XP"));
  EXPECT_DOUBLE_EQ(width("XP"), QFontMetricsF(font).horizontalAdvance(QStringLiteral("XP")));
  EXPECT_DOUBLE_EQ(width(""), 0);

  const QString tag = QStringLiteral("Boss vaincu en 12 coups");
  EXPECT_EQ(CardText::elidedTabular(tag, font, 1000), tag);
  const QString cut = CardText::elidedTabular(tag, font, 60);
  EXPECT_LE(CardText::tabularWidth(cut, font), 60);
  EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
  EXPECT_TRUE(tag.startsWith(cut.chopped(1)));
}

}  // namespace
