#include <gtest/gtest.h>

#include "app/calendar_page.h"
#include "calendar/screen/week_calendar_page.h"
#include "calendar/sidebar/side_quests_section.h"
#include "calendar/testing/side_quests_test_bed.h"

namespace {

TEST(WeekCalendarPageSideQuests, RevealingAsksForTheCalendarFolderFirst) {
  SideQuestsBed bed;
  QuestStoreFixture& f = bed.questsFixture;
  WeekCalendarPage page(bed.quests, f.preferences);
  int settingsOpened = 0;
  const SideQuestSources sources{bed.calendars,
                                 bed.todoist,
                                 bed.conn.pipeline,
                                 bed.linear,
                                 bed.tovik,
                                 bed.writes,
                                 bed.character.scheduler,
                                 bed.cues,
                                 bed.conn.opener,
                                 [&settingsOpened] { ++settingsOpened; },
                                 [] { return QString(); }};
  // Not decided yet, then refused: each click asks again.
  bed.calendars.setAccess(CalendarAccess::notDetermined);
  bed.calendars.setAccessAnswer(false);
  page.attachSideQuests(sources);
  ASSERT_TRUE(page.sideQuests());
  SideQuestsSection& section = *page.sideQuestsSection();
  const auto allow = [&section] {
    for (const auto& hit : section.hits())
      if (hit.target == SideQuestsSection::Target::groupButton) section.activate(hit, {});
  };
  const MenuCommand reveal = MenuCommand::plain(MenuCommand::Kind::revealSideQuests);

  // No calendar folder: both the command and the button open the settings.
  EXPECT_TRUE(page.handleMenuCommand(reveal));
  allow();
  EXPECT_EQ(settingsOpened, 2);
  EXPECT_EQ(bed.calendars.accessRequests(), 0);

  // With one: the to-dos are read, access asked for.
  f.preferences.set(QStringLiteral("calendar.folder"), QStringLiteral("/home/lea/.calendars"));
  EXPECT_TRUE(page.handleMenuCommand(reveal));
  allow();
  EXPECT_EQ(settingsOpened, 2);
  EXPECT_EQ(bed.calendars.accessRequests(), 2);
}

}  // namespace
