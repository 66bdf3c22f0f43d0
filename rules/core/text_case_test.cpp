#include "rules/core/text_case.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCase, EqualIgnoringCaseKeepsMarksAndCanonicalForms) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Standup", "STANDUP", true},  {"Straße", "STRASSE", true},
      {"Réunion", "RÉUNION", true},  {"R\u00e9union", "Re\u0301union", true},
      {"Réunion", "Reunion", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text::equalIgnoringCase(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.equal)
        << c.a << " / " << c.b;
  }
}

TEST(TextCase, CapitalizedSplitsWordsOnBlanksOnly) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"asana", "Asana"},
               {"google-calendar", "Google-calendar"},
               {"mON équipe\tici", "Mon Équipe\tIci"},
               {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(Text::capitalized(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace
