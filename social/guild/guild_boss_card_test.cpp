/*
 * Checks the boss card as plain data: a test builds a season from a few numbers, asks
 * GuildBossCard::look for its texts and bar share, and compares them without painting anything.
 * The seasons set the points dealt and the points left apart from each other, since the card reads
 * them for different things. The last two tests cover the helpers of GuildPanelChrome, which size
 * a progress bar's fill and lay out a title beside its rule.
 */
#include "social/guild/guild_boss_card.h"

#include <gtest/gtest.h>

#include "app/settings/language_store.h"
#include "app/ui/animated_boss_sprite.h"
#include "social/guild/guild_panel_chrome.h"

namespace {

// `hpLeft` isn't worked out from `hp` and `dealt`, so a case can hold numbers that don't add up,
// such as a boss slain with 200 of 1000 dealt.
GuildBoard::Season season(qint64 hp, qint64 dealt, qint64 hpLeft, qint64 daysLeft = 4) {
  GuildBoard::Season s;
  s.boss = {QStringLiteral("leviathan_backlog"),
            QStringLiteral("🐋"),
            QStringLiteral("Léviathan"),
            QStringLiteral("Leviathan"),
            hp,
            hpLeft};
  s.dealt = dealt;
  s.daysLeft = daysLeft;
  return s;
}

}  // namespace

// The percent is rounded for reading while the bar keeps the exact share: 125 of 1000 reads "13 %"
// but fills 0.125. With 1400 of 1000 both stop at the whole, yet the damage text still tells 1400.
// A boss with 0 points gives 0, not a division by zero.
TEST(GuildBossCard, ThePercentAndTheBarShowTheShareDealtCappedAtTheWhole) {
  const struct {
    const char* name;
    GuildBoard::Season season;
    const char* percent;
    double bar;
    const char* damage;
  } cases[] = {
      {"no points at all", season(0, 0, 0), "0 %", 0, "0 / 0 dégâts infligés"},
      {"12.5 rounds away from zero", season(1000, 125, 875), "13 %", 0.125, "125 / 1000 dégâts infligés"},
      {"12.4", season(1000, 124, 876), "12 %", 0.124, "124 / 1000 dégâts infligés"},
      {"more than it had", season(1000, 1400, 12), "100 %", 1, "1400 / 1000 dégâts infligés"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto look = GuildBossCard::look(c.season, QStringLiteral("fr"));
    EXPECT_EQ(look.percentText, c.percent);
    EXPECT_DOUBLE_EQ(look.barFraction, c.bar);
    EXPECT_EQ(look.damageText, QString::fromUtf8(c.damage));
  }
}

// Slain hangs on the points left being 0. One day and no day left share the last-day line, and a
// slain boss has no remaining text at all, rather than "0".
TEST(GuildBossCard, ASlainBossTurnsToVictoryWhateverWasDealt) {
  const struct {
    const char* name;
    GuildBoard::Season season;
    bool slain;
    const char* subtitle;
    std::optional<QString> remaining;
  } cases[] = {
      {"days left", season(1000, 200, 800, 2), false, "Il reste 2 jours à la guilde pour l'abattre.",
       QStringLiteral("800 restants")},
      {"one day", season(1000, 200, 800, 1), false,
       "Dernier jour — chaque replay du soir compte double… dans les cœurs.", QStringLiteral("800 restants")},
      {"no day", season(1000, 200, 800, 0), false,
       "Dernier jour — chaque replay du soir compte double… dans les cœurs.", QStringLiteral("800 restants")},
      {"slain below 100 %", season(1000, 200, 0, 3), true,
       "Vaincu — chaque replay compte encore pour la Forge.", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto look = GuildBossCard::look(c.season, QStringLiteral("fr"));
    EXPECT_EQ(look.slain, c.slain);
    EXPECT_EQ(look.subtitle, QString::fromUtf8(c.subtitle));
    EXPECT_EQ(look.remaining, c.remaining);
    EXPECT_EQ(look.share, "Ta part\u00A0: 0");  // shown at 0 too
  }
  // Victory doesn't lift the percent to 100: 200 of 1000 stays 20 %.
  EXPECT_EQ(GuildBossCard::look(season(1000, 200, 0), QStringLiteral("fr")).percentText, "20 %");
}

TEST(GuildBossCard, TheNameFollowsTheAppsLanguage) {
  const auto s = season(1000, 10, 990);
  EXPECT_EQ(GuildBossCard::look(s, QStringLiteral("en")).name, "Leviathan");
  EXPECT_EQ(GuildBossCard::look(s, QStringLiteral("fr")).name, "Léviathan");
  // A German system still gets the French name, as whatever code comes back isn't "en".
  EXPECT_EQ(GuildBossCard::look(s, LanguageStore::systemCode({QStringLiteral("de-DE")})).name, "Léviathan");
}

// The asset name is built from the key even when no picture bears it.
TEST(GuildBossCard, MissingArtPutsTheEmojiInTheMedallion) {
  auto s = season(1000, 10, 990);
  s.boss.key = QStringLiteral("no_such_boss");
  const auto look = GuildBossCard::look(s, QStringLiteral("fr"));
  EXPECT_EQ(look.asset, "guild_boss_no_such_boss");
  AnimatedBossSprite sprite(look.asset, look.emoji, nullptr, {});
  EXPECT_EQ(sprite.frameCount(), 0);
  EXPECT_EQ(look.emoji, "🐋");  // what the sprite shows without frames or picture
}

// On a 200 wide track with a 12 minimum, 0.03 would give 6 and is raised to 12, and 3 is held at
// 200.
TEST(GuildPanelChrome, TheBarFillsItsShareNeverBelowARoundDot) {
  const std::pair<double, double> cases[] = {{-0.5, 12}, {0, 12}, {0.03, 12}, {0.5, 100}, {1, 200}, {3, 200}};
  for (const auto& [progress, width] : cases)
    EXPECT_EQ(GuildPanelChrome::barFillWidth(progress, 200, 12), width) << progress;
}

// The text measures the same in 400 and in 60; the rule ends at the right edge or falls back to
// its minimum width.
TEST(GuildPanelChrome, ALongTitleStaysWholeAndOnlyTheRuleShrinks) {
  const QString title = QStringLiteral("Classement");
  const auto wide = GuildPanelChrome::titleGeometry(QRectF(0, 0, 400, 20), title);
  const auto narrow = GuildPanelChrome::titleGeometry(QRectF(0, 0, 60, 20), title);
  EXPECT_EQ(wide.text.width(), narrow.text.width());
  EXPECT_GT(wide.text.width(), 0);
  EXPECT_EQ(wide.rule.right(), 400);
  EXPECT_EQ(narrow.rule.width(), GuildPanelChrome::kMinRule);
}
