/*
 * Checks which title leads in each mode and which inputs can change a forged name. The forging
 * tests hold the title, day and mode steady while varying the rest.
 */
#include "rules/quest/quest_display_title.h"

#include <gtest/gtest.h>

#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// Days are in March 2025, read as Paris wall-clock time.
Instant local(int day, int hour) {
  return Instant::fromDateTime(CalendarTime::resolveWallClock(QDate(2025, 3, day), QTime(hour, 0), kParis));
}

TEST(QuestDisplayTitle, TitleModePicksTheLines) {
  const QuestDisplayTitle title{QStringLiteral("Le Conseil des Sages"), QStringLiteral("Réunion")};
  EXPECT_EQ(title.primaryLine(CalendarTitleMode::epic), title.questName);
  EXPECT_EQ(title.primaryLine(CalendarTitleMode::real), title.realName);
  EXPECT_EQ(title.primaryLine(CalendarTitleMode::both), title.realName);
  EXPECT_EQ(title.subtitleLine(CalendarTitleMode::both), title.questName);
  EXPECT_EQ(title.subtitleLine(CalendarTitleMode::epic), std::nullopt);
  EXPECT_EQ(title.subtitleLine(CalendarTitleMode::real), std::nullopt);
}

TEST(QuestDisplayTitle, NameDependsOnlyOnTitleDayAndMode) {
  const auto make = [](const QString& id, const QString& title, Instant start, qint64 minutes,
                       std::optional<QString> location) {
    return QuestDisplayTitles::make(id, title, start, minutes, location, RPGMode::darkEpic, kParis);
  };
  const QuestDisplayTitle a = make("vault:1", " Dîner avec Sophie\n", local(3, 19), 60, std::nullopt);
  EXPECT_EQ(a.realName, QStringLiteral("Dîner avec Sophie"));
  // Id, hour, duration and location all differ from the first call, yet both names must match. The
  // negative duration exercises the one-minute minimum, and the missing spaces and newline show
  // that trimming comes before forging.
  EXPECT_EQ(make("reminder:9", "Dîner avec Sophie", local(3, 8), -5, QStringLiteral("Bureau")), a);

  const QuestDisplayTitle blank = make("vault:2", "  \t", local(3, 19), 0, std::nullopt);
  EXPECT_EQ(blank.realName, QStringLiteral("Quête sans nom"));
  // A blank title must forge the same name as its replacement text typed in full, at another hour
  // of the same day.
  EXPECT_EQ(blank.questName, make("vault:3", "Quête sans nom", local(3, 10), 30, std::nullopt).questName);
  // From here on the untitled text is looked up in English, so this must follow the French checks.
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(make("vault:2", "", local(3, 19), 0, std::nullopt).realName, QStringLiteral("Untitled quest"));
}

}  // namespace
