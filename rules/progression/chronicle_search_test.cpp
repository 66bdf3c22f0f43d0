/*
 * Checks normalization on its own, then scoring through a table of queries against a title,
 * location and notes. The label of a row is printed on failure, so a broken rule can be told from
 * the output.
 */
#include "rules/progression/chronicle_search.h"

#include <gtest/gtest.h>

namespace {

using ChronicleSearch::score;

TEST(ChronicleSearch, NormalizeFoldsAndTrimsTheEnds) {
  EXPECT_EQ(ChronicleSearch::normalize(QStringLiteral(" \n\u00C9t\u00E9  \u00E0 la mer\t")), "ete  a la mer");
  // Accents written as separate combining marks fold to the same text as precomposed ones.
  EXPECT_EQ(ChronicleSearch::normalize(QStringLiteral("E\u0301TE\u0301")), "ete");
}

TEST(ChronicleSearch, WeighsEachTermByWhereItIsFound) {
  const std::optional<QString> none;
  const struct {
    const char* label;
    QString query;
    QString title;
    std::optional<QString> location;
    std::optional<QString> notes;
    std::optional<qint64> score;
  } cases[] = {
      {"folded title", "R\u00E9union", "reunion budget", none, none, 3},
      {"inside a word", "reu", "Point r\u00E9union", none, none, 3},
      {"title and location", "budget paris", "Budget", "Paris 11e", none, 5},
      {"title and notes", "budget paris", "Budget", none, "r\u00E9union \u00E0 Paris", 4},
      {"one term missing", "budget paris", "Budget", none, none, std::nullopt},
      {"repeated term", "budget budget", "Budget", none, none, 6},
      {"title beats notes", "budget", "Budget", none, "budget", 3},
      {"loose spaces", "  yoga   matin ", "Yoga du matin", none, none, 6},
      {"a tab joins words", "yoga\tmatin", "Yoga du matin", none, none, std::nullopt},
      {"tabbed words found together", "yoga\tmatin", "yoga\tmatin", none, none, 3},
      {"empty query", "", "Budget", none, none, std::nullopt},
      {"blank query", " \n ", "Budget", "\n", " ", std::nullopt},
  };
  // Weights add per term: budget in the title and paris in the notes give 3 + 1 = 4, and a
  // repeated term counts again, 3 + 3 = 6.
  for (const auto& c : cases) {
    EXPECT_EQ(score(c.query, c.title, c.location, c.notes), c.score) << c.label;
  }
}

}  // namespace
