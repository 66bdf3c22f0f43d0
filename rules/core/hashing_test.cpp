/*
 * Pins the hashes to exact values, because a change in any of them would change the texts and
 * seeds picked from them.
 */
#include "rules/core/hashing.h"

#include <gtest/gtest.h>

namespace {

TEST(Hashing, Djb2KeepsTheLow31BitsOfTheUtf8Hash) {
  // "é" is the bytes 195 and 169: 5381 * 33 + 195 = 177768, then 177768 * 33 + 169 = 5866513.
  const struct {
    const char* text;
    std::uint32_t hash;
  } cases[] = {
      {"", 5381},
      {"abc", 193485963},
      {"abc#c0", 1900525185},
      {"abc#c1", 1900525186},
      {"a#c0", 2090000924},
      {"é", 5866513},  // two UTF-8 bytes, not one UTF-16 unit
      {"Réunion|2025-03-03", 1589911441},
  };
  for (const auto& c : cases) EXPECT_EQ(Hashing::djb2(QString::fromUtf8(c.text)), c.hash) << c.text;
}

TEST(Hashing, Fnv1aOverUtf8AndOverUtf16Units) {
  // ASCII texts hash alike in both forms, as bytes and units have the same values; the others must
  // differ.
  const struct {
    const char* text;
    std::uint32_t utf8, utf16;
  } cases[] = {
      {"", 2166136261u, 2166136261u},       {"abc", 440920331u, 440920331u},
      {"abc#c1", 2233604240u, 2233604240u}, {"é", 513665217u, 1812687940u},
      {"😀", 866293256u, 3409036472u},       {"Réunion|2025-03-03", 3589042251u, 190528170u},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(Hashing::fnv1aUtf8(text), c.utf8) << c.text;
    EXPECT_EQ(Hashing::fnv1aUtf16(text), c.utf16) << c.text;
  }
}

TEST(Hashing, AbsSigned32) {
  EXPECT_EQ(Hashing::absSigned32(440920331u), 440920331);
  EXPECT_EQ(Hashing::absSigned32(0x80000000u), 2147483648LL);
  EXPECT_EQ(Hashing::absSigned32(0xFFFFFFFFu), 1);
  // Read as signed, this is 2233604240 - 2^32 = -2061363056.
  EXPECT_EQ(Hashing::absSigned32(2233604240u), 2061363056);
}

}  // namespace
