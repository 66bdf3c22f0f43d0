/*
 * Pins the order and raw values of the modes, then samples their texts in French and in English,
 * with the language chosen by a scope object at the top of each test.
 */
#include "rules/quest/rpg_mode.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"

namespace {

TEST(RPGMode, CasesInOrderAndExactRawValues) {
  EXPECT_EQ(allCases<RPGMode>(),
            (QList<RPGMode>{RPGMode::heroicPapa, RPGMode::darkEpic, RPGMode::comic, RPGMode::mythological,
                            RPGMode::fairyTale, RPGMode::donjon}));
  EXPECT_EQ(fromString<RPGMode>(QStringLiteral("fairyTale")), RPGMode::fairyTale);
  // Raw values are matched with their case, so "Donjon" names no mode although "donjon" does.
  EXPECT_FALSE(fromString<RPGMode>(QStringLiteral("Donjon")));
}

TEST(RPGMode, FrenchTexts) {
  Loc::LanguageScope french(QStringLiteral("fr"));
  EXPECT_EQ(displayName(RPGMode::darkEpic), QStringLiteral("Épique sombre"));
  EXPECT_EQ(cardSubtitle(RPGMode::heroicPapa), QStringLiteral("BRUMEVALE · PAPA & MAMAN"));
  // The escape is the no-break space that French sets before a semicolon; an ordinary space looks
  // the same in an editor but would not compare equal.
  EXPECT_EQ(tagline(RPGMode::mythological), QStringLiteral("Tu es un demi-dieu\u00A0; le quotidien, ton Olympe."));
  EXPECT_EQ(questForgedLabel(RPGMode::comic), QStringLiteral("🤪 Encore un truc à faire…"));
  // The dungeon banner opens with a pick, not with the mode's die.
  EXPECT_EQ(emoji(RPGMode::donjon), QStringLiteral("🎲"));
  EXPECT_EQ(questForgedLabel(RPGMode::donjon), QStringLiteral("⛏️ Encore du travail\u00A0!"));
}

TEST(RPGMode, TextsFollowTheLanguageInForce) {
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(displayName(RPGMode::donjon), QStringLiteral("Dungeon"));
  EXPECT_EQ(tagline(RPGMode::comic), QStringLiteral("Everyday parenting pushed to the absurd."));
  EXPECT_EQ(emoji(RPGMode::comic), QStringLiteral("🤪"));
}

}  // namespace
