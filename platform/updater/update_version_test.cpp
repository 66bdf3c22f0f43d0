/*
 * Checks the ordering and syntax of dotted versions with tables of texts, then that malformed
 * input on either side is never reported as newer.
 */
#include "platform/updater/update_version.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateVersion, ComparesPartByPartAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // The 21-digit and 20-digit numbers both exceed 64 bits, so this row rules out parsing a part
  // into an integer.
  const Case cases[] = {
      {"1.10", "1.9", 1},     {"1.9", "1.10", -1},
      {"1.0", "1", 0},        {"0.1.0", "0.1", 0},
      {"1.05", "1.5", 0},     {"2", "1.99.99", 1},
      {"1.2.3", "1.2.4", -1}, {"100000000000000000000", "99999999999999999999", 1},
      {"007", "7", 0},
  };
  for (const Case& c : cases) {
    // Equality pins exactly -1, 0 or 1, which is stricter than the sign the header promises.
    EXPECT_EQ(UpdateVersion::compare(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.order)
        << c.a << " vs " << c.b;
  }
}

TEST(UpdateVersion, OnlyDottedNumbersAreVersions) {
  for (const char* valid : {"1", "1.0", "10.20.30", "0"}) {
    EXPECT_TRUE(UpdateVersion::isValid(QString::fromLatin1(valid))) << valid;
  }
  // The last text is a digit outside ASCII, hence fromUtf8 here and not fromLatin1.
  for (const char* invalid : {"", "1.", ".1", "1..2", "1.0-beta", " 1.0", "v1", "1,0", "١"}) {
    EXPECT_FALSE(UpdateVersion::isValid(QString::fromUtf8(invalid))) << invalid;
  }
  // One character past the limit of 64.
  EXPECT_FALSE(UpdateVersion::isValid(QString(65, u'1')));
}

TEST(UpdateVersion, NewerNeedsTwoValidVersions) {
  EXPECT_TRUE(UpdateVersion::isNewer(QStringLiteral("1.10"), QStringLiteral("1.9")));
  EXPECT_FALSE(UpdateVersion::isNewer(QStringLiteral("1.9"), QStringLiteral("1.9")));
  EXPECT_FALSE(UpdateVersion::isNewer(QStringLiteral("2.0"), QStringLiteral("?")));
  EXPECT_FALSE(UpdateVersion::isNewer(QStringLiteral("2.0-rc"), QStringLiteral("1.0")));
}

}  // namespace
