/*
 * Checks the name match against one contact with an accented, hyphenated name, then the address
 * list against a book of two contacts, where trimming, duplicates and the limit all show.
 */
#include "rules/calendar/contact_suggestions.h"

#include <gtest/gtest.h>

namespace {

// "guerin le" matches because the words may come in another order and the accent is folded away;
// "ean" fails because it sits inside a word, and "lebihan" because Le and Bihan stay two words.
TEST(ContactSuggestions, ANameMatchesWhenEveryWordOfTheQueryBeginsAWordOfIt) {
  const Contact jean{QStringLiteral("Jean-Luc"), QStringLiteral("Le Bihan-Guérin"), {}};
  const struct {
    const char* query;
    bool matches;
  } cases[] = {
      {"jean", true},          {"JEAN-L", true},  {"luc", true},  {"guerin le", true},
      {"GUÉR", true},          {"bihan j", true}, {"ean", false}, {"jean martin", false},
      {"jean-luc le b", true}, {"-- . @", false}, {"", false},    {"lebihan", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(ContactSuggestions::byName({jean}, QString::fromUtf8(c.query)).size(), c.matches ? 1 : 0);
  }
}

TEST(ContactSuggestions, EveryAddressOfAContactCanBeProposedUpToTheLimit) {
  const QList<Contact> book{
      {QStringLiteral("Ana"),
       QString(),
       {QStringLiteral(" ana@x.io\n"), QStringLiteral(" "), QStringLiteral("a@y.io")}},
      {QString(), QStringLiteral("Lima"), {QStringLiteral("ANA@X.IO"), QStringLiteral("lima@x.io")}},
  };
  const QList<ContactSuggestion> all{{QStringLiteral("Ana"), QStringLiteral("ana@x.io")},
                                     {QStringLiteral("Ana"), QStringLiteral("a@y.io")},
                                     {QStringLiteral("Lima"), QStringLiteral("lima@x.io")}};
  EXPECT_EQ(ContactSuggestions::build(book, QStringLiteral("a"), 10), all);
  EXPECT_EQ(ContactSuggestions::build(book, QStringLiteral("a"), 2), all.mid(0, 2));
  EXPECT_TRUE(ContactSuggestions::build(book, QStringLiteral("a"), 0).isEmpty());
  EXPECT_EQ(all.first().id(), QStringLiteral("Ana|ana@x.io"));
}

}  // namespace
