/*
 * Pins the 64-bit hash to known values, so a changed constant or byte order is noticed.
 */
#include "rules/core/fnv1a_wide.h"

#include <gtest/gtest.h>

namespace {

// The empty text runs no step and returns the starting offset itself.
TEST(Fnv1aWide, HashesUtf8BytesIn64Bits) {
  const struct {
    const char* text;
    std::uint64_t hash;
  } cases[] = {
      {"", 14695981039346656037ULL},
      {"a", 12638187200555641996ULL},
      {"é", 775207407765167617ULL},    // two bytes
      {"😀", 18374412943757542024ULL},  // four bytes, not two UTF-16 units
      {"worldboss:2026-W51", 14532519992777880488ULL},
  };
  for (const auto& c : cases) EXPECT_EQ(Hashing::fnv1aWide(QString::fromUtf8(c.text)), c.hash) << c.text;
}

}  // namespace
