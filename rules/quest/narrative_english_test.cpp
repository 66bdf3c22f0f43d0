// The narrative texts in English: every text the tables below can produce,
// walked in English, must have its own entry in resources/i18n/en.json (the
// failure lists the entries to add). Tables are added here as their English
// is written.

#include <gtest/gtest.h>

#include "rules/core/enum_coding.h"
#include "rules/core/loc.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/xp.h"

namespace {

template <class Walk>
void expectEnglishFor(const char* what, Walk walk) {
  const Loc::LanguageScope english(QStringLiteral("en"));
  const Loc::MissingKeys missing;
  for (const auto& c : EnumTable<RPGMode>::cases) walk(c.value);
  EXPECT_TRUE(missing.entries().isEmpty())
      << what << ": add to resources/i18n/en.json, in the mode's voice:\n"
      << missing.describe().toStdString();
}

TEST(NarrativeEnglish, ModesAndLevelTitles) {
  expectEnglishFor("the modes' names and lines", [](RPGMode mode) {
    displayName(mode);
    cardSubtitle(mode);
    tagline(mode);
    questForgedLabel(mode);
  });
  expectEnglishFor("the level titles", [](RPGMode mode) {
    for (qint64 level = 1; level <= 40; ++level) Xp::titleForLevel(level, mode);
  });
}

}  // namespace
