/*
 * Checks exact lookup in WordTable: repeated words, near misses, views into longer text and the
 * table with no slots at all.
 */
#include "rules/calendar/word_table.h"

#include <gtest/gtest.h>

namespace QuickParse {
namespace {

TEST(WordTable, FindsEveryWordWithItsValueAndNothingElse) {
  // Five entries but four words, since "mardi" comes twice and its 4 replaces the 3.
  WordTable table = WordTable::map({{"lundi", 2}, {"mardi", 3}, {"a", 0}, {"aa", 9}, {"mardi", 4}});
  EXPECT_EQ(table.size(), 4);
  EXPECT_EQ(table.value(u"lundi"), 2);
  EXPECT_EQ(table.value(u"mardi"), 4) << "a repeated word keeps its last value";
  EXPECT_EQ(table.value(u"a"), 0);
  EXPECT_EQ(table.value(u"aa"), 9);
  // Prefixes, longer words and another letter case must all miss, as must the empty word.
  for (const char16_t* absent : {u"", u"lund", u"lundis", u"Lundi", u"aaa"}) {
    EXPECT_FALSE(table.contains(absent)) << QString::fromUtf16(absent).toStdString();
  }
  const QString plural = QStringLiteral("lundis");
  EXPECT_EQ(table.value(QStringView(plural).chopped(1)), 2) << "a view into a longer text is its own word";
}

TEST(WordTable, ASetOfManyWordsFindsEachOne) {
  // These 24 words get 128 slots; words whose hashes share a slot must still be found by probing.
  const WordTable set = WordTable::set({"janvier", "fevrier", "mars", "avril", "mai", "juin", "juillet", "aout",
                                        "septembre", "octobre", "novembre", "decembre", "jan", "feb", "mar",
                                        "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"});
  EXPECT_EQ(set.size(), 24);
  for (const char16_t* word : {u"janvier", u"decembre", u"mai", u"may", u"dec", u"sep"}) {
    EXPECT_TRUE(set.contains(word)) << QString::fromUtf16(word).toStdString();
  }
  EXPECT_FALSE(set.contains(u"juil"));
  EXPECT_FALSE(WordTable().contains(u"mars")) << "an empty table finds nothing";
}

}  // namespace
}  // namespace QuickParse
