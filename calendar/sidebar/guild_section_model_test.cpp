#include "calendar/sidebar/guild_section_model.h"

#include <gtest/gtest.h>

#include "app/settings/language_store.h"

namespace {

GuildService::Board::Season season(qint64 hp, qint64 dealt, qint64 hpLeft) {
  GuildService::Board::Season s;
  s.week = QStringLiteral("2026-W51");
  s.boss = {QStringLiteral("dragon"),
            QStringLiteral("🐉"),
            QStringLiteral("Dragon des Tickets"),
            QStringLiteral("Ticket Dragon"),
            hp,
            hpLeft};
  s.dealt = dealt;
  return s;
}

}  // namespace

TEST(GuildSection, TheSubtitleNamesTheBossInTheInterfaceLanguageAndHowFarTheGuildGot) {
  const struct {
    const char* name;
    std::optional<GuildService::Board::Season> season;
    QString language;
    const char* subtitle;
  } cases[] = {
      {"standing, French", season(1000, 375, 625), "fr", "🐉 Dragon des Tickets — 38 %"},
      {"more dealt than it had", season(1000, 1400, 12), "fr", "🐉 Dragon des Tickets — 100 %"},
      {"slain", season(1000, 200, 0), "fr", "🐉 Dragon des Tickets — vaincu 🎉"},
      {"no points at all", season(0, 50, 3), "fr", "🐉 Dragon des Tickets — 0 %"},
      {"English", season(1000, 375, 625), "en", "🐉 Ticket Dragon — 38 %"},
      {"Canadian French", season(1000, 10, 990), "fr-CA", "🐉 Dragon des Tickets — 1 %"},
      // A German desktop with the system language chosen runs in French.
      {"German desktop", season(1000, 375, 625), LanguageStore::systemCode({"de-DE"}),
       "🐉 Dragon des Tickets — 38 %"},
      {"no season", std::nullopt, "fr", "Salle de guilde"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GuildSection::subtitle(c.season, c.language), QString::fromUtf8(c.subtitle)) << c.name;
}
