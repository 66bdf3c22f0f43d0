/*
 * Runs Bilingual::text under several languages and compares what is shown, including the no-break
 * space in the French text.
 */
#include "rules/core/bilingual.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"

namespace {

TEST(Bilingual, EnglishOnlyForLanguagesBeginningWithEn) {
  // German falls back to French, and so does "EN", because the prefix test respects letter case.
  const struct {
    const char* language;
    const char* shown;
  } cases[] = {{"en", "Hold fast!"},
               {"en-GB", "Hold fast!"},
               {"fr", "Tenez bon\u00A0!"},
               {"de", "Tenez bon\u00A0!"},
               {"EN", "Tenez bon\u00A0!"}};
  for (const auto& c : cases) {
    const QString shown = Loc::withLanguage(QString::fromUtf8(c.language), [] {
      return Bilingual::text(QStringLiteral("Tenez bon !"), QStringLiteral("Hold fast!"));
    });
    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.language;
  }
}

}  // namespace
