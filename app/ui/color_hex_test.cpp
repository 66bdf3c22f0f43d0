#include "app/ui/color_hex.h"

#include <gtest/gtest.h>

namespace {

std::optional<QRgb> parsed(const char* text) {
  const auto c = colorFromHexString(QString::fromUtf8(text));
  if (!c) return std::nullopt;
  return c->rgb() & 0xFFFFFF;
}

TEST(ColorHex, AcceptedFormsReadTheSixDigits) {
  const struct {
    const char* text;
    QRgb rgb;
  } cases[] = {
      {"#1A2B3C", 0x1A2B3C},       {"1a2b3c", 0x1A2B3C}, {"#1a2B3c", 0x1A2B3C}, {"  #1a2b3c\t", 0x1A2B3C},
      {"\u00A0#1a2b3c", 0x1A2B3C}, {"+abcde", 0x0ABCDE}, {"#+abcde", 0x0ABCDE}, {"-00000", 0x000000},
      {"#000000", 0x000000},       {"FFFFFF", 0xFFFFFF},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(parsed(c.text).has_value()) << c.text;
    EXPECT_EQ(*parsed(c.text), c.rgb) << c.text;
  }
}

TEST(ColorHex, RefusedForms) {
  for (const char* text : {"", "   ", "#", "abc", "#abc", "12345678", "##abcdef", "#1a2b3c\n", "\n#1a2b3c",
                           "-00001", "+-1234", "++1234", "ghijkl", "12 456", "0x1234", "#1a2b3c4"}) {
    EXPECT_FALSE(parsed(text).has_value()) << text;
  }
  EXPECT_FALSE(colorFromHexString(std::nullopt).has_value());
}

TEST(ColorHex, ParsedColoursAreOpaque) {
  EXPECT_EQ(colorFromHexString(QStringLiteral("#102030"))->alpha(), 255);
}

TEST(ColorHex, WritesUpperCaseRoundingHalvesAway) {
  EXPECT_EQ(hexRGB(QColor::fromRgbF(1, 0, 0)), QStringLiteral("#FF0000"));
  // 0.5 × 255 = 127.5 rounds up.
  EXPECT_EQ(hexRGB(QColor::fromRgbF(0.5f, 0.5f, 0.5f)), QStringLiteral("#808080"));
  EXPECT_EQ(hexRGB(*colorFromHexString(QStringLiteral("#0a7fc3"))), QStringLiteral("#0A7FC3"));
  EXPECT_EQ(hexRGB(QColor::fromHsv(0, 255, 255)), QStringLiteral("#FF0000"));
  EXPECT_FALSE(hexRGB(QColor()).has_value());
}

}  // namespace
