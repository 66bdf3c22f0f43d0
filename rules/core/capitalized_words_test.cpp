/*
 * Checks which characters start a new word and that the white space survives.
 */
#include "rules/core/capitalized_words.h"

#include <gtest/gtest.h>

// A hyphen starts no word, a tab does; leading, doubled and trailing spaces are kept.
TEST(Text, CapitalizedWordsSplitsOnWhiteSpaceOnly) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"microsoft-todo", "Microsoft-todo"},
      {"asana", "Asana"},
      {"NOTION db", "Notion Db"},
      {"été\tÉTÉ", "Été\tÉté"},
      {"", ""},
      {"  two  words ", "  Two  Words "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text::capitalizedWords(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
