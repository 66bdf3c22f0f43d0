/*
 * Runs parse() over a table of accepted and refused texts, with both ends of the 64-bit range
 * among them.
 */
#include "rules/core/integer_text.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(IntegerText, ReadsWholeSignedDecimalsWithinSixtyFourBits) {
  // The digits 9223372036854775808 appear with and without a minus: only the negative form fits,
  // so the sign must affect the range check.
  const struct {
    const char* text;
    std::optional<qint64> value;
  } cases[] = {
      {"0", 0},
      {"+05", 5},
      {"-12", -12},
      {"9223372036854775807", std::numeric_limits<qint64>::max()},
      {"-9223372036854775808", std::numeric_limits<qint64>::min()},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"1 ", std::nullopt},
      {" 1", std::nullopt},
      {"1e3", std::nullopt},
      {"--1", std::nullopt},
      {"\u0663", std::nullopt},  // ARABIC-INDIC DIGIT THREE
  };
  for (const auto& c : cases) EXPECT_EQ(IntegerText::parse(QString::fromUtf8(c.text)), c.value) << c.text;
}

}  // namespace
