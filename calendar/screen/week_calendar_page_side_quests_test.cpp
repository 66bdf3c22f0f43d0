/*
 * Checks the week page once the side quests' stores are attached to it: asking for the side quests
 * leads to the calendar folder setting before any access request, and a vault connected through a
 * settings model shows in the page's lists. Both tests build a SideQuestsBed, then a page over its
 * quests and preferences, and call attachSideQuests before they read sideQuests() or the section.
 * The second test acts on the settings model and reads the result through the page, so the bed's
 * stores are what carries the change from one to the other.
 */
#include <gtest/gtest.h>

#include "app/calendar_page.h"
#include "app/settings/integrations_settings_model.h"
#include "calendar/screen/week_calendar_page.h"
#include "calendar/sidebar/side_quests_section.h"
#include "calendar/testing/side_quests_test_bed.h"
#include "services/connections/asana_store.h"
#include "services/connections/google_calendar_store.h"
#include "services/connections/microsoft_store.h"
#include "services/connections/notion_store.h"

namespace {

TEST(WeekCalendarPageSideQuests, RevealingAsksForTheCalendarFolderFirst) {
  SideQuestsBed bed;
  QuestStoreFixture& f = bed.questsFixture;
  WeekCalendarPage page(bed.quests, f.preferences);
  int settingsOpened = 0;
  // The entries go by position. The tenth is the callback counted here, so an entry put in before
  // it shifts the rest.
  const SideQuestSources sources{bed.reminders,
                                 bed.vault,
                                 bed.todoist,
                                 bed.conn.pipeline,
                                 bed.linear,
                                 bed.tovik,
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
  // One opening from the menu command and one from the group button make 2, while the store has
  // been asked for access 0 times.
  EXPECT_EQ(settingsOpened, 2);
  EXPECT_EQ(bed.calendars.accessRequests(), 0);

  // With one: the to-dos are read, access asked for.
  f.preferences.set(QStringLiteral("calendar.folder"), QStringLiteral("/home/lea/.calendars"));
  EXPECT_TRUE(page.handleMenuCommand(reveal));
  allow();
  EXPECT_EQ(settingsOpened, 2);
  // The settings count stays at 2 from the first half of the test, and the access requests go from
  // 0 to 2, again one for each way of asking.
  EXPECT_EQ(bed.calendars.accessRequests(), 2);
}

TEST(WeekCalendarPageSideQuests, AVaultConnectedInTheSettingsShowsInTheListsAtOnce) {
  SideQuestsBed bed;
  WeekCalendarPage page(bed.quests, bed.questsFixture.preferences);
  page.attachSideQuests({bed.reminders, bed.vault, bed.todoist, bed.conn.pipeline, bed.linear, bed.tovik,
                         bed.character.scheduler, bed.cues, bed.conn.opener, [] {},
                         [] { return QString(); }});
  ASSERT_TRUE(page.sideQuests());
  // Gives a copy, so a group read before the connection and one read after it can be compared.
  // Without a vault group the result is a default one, whose rows and content the expectations
  // then judge.
  const auto vaultGroup = [&page]() -> SideQuestsModel::Group {
    for (const SideQuestsModel::Group& g : page.sideQuests()->section().groups)
      if (g.id == QLatin1String("vault")) return g;
    return {};
  };
  EXPECT_EQ(vaultGroup().content, SideQuestsModel::Content::connectLink);

  // The settings of the same app, over the same vault store.
  FakeProviderConnectionBackend<NotionStore::Backend> notionBackend;
  FakeGoogleCalendarBackend googleBackend;
  FakeProviderConnectionBackend<MicrosoftStore::Backend> microsoftBackend;
  FakeProviderConnectionBackend<AsanaStore::Backend> asanaBackend;
  NotionStore notion(notionBackend, bed.conn.services(), bed.conn.pipeline);
  GoogleCalendarStore google(googleBackend, bed.conn.services(), bed.conn.pipeline);
  MicrosoftStore microsoft(microsoftBackend, bed.conn.services(), bed.conn.pipeline);
  AsanaStore asana(asanaBackend, bed.conn.services(), bed.conn.pipeline);
  // The model wants a shared pointer to the vault store, but the bed owns that store. The empty
  // deleter lets the pointer go without destroying it a second time.
  IntegrationsSettingsModel settings({bed.linear, bed.todoist, notion, google, microsoft, asana,
                                      bed.conn.pipeline, bed.conn.preferences, bed.character.clock},
                                     std::shared_ptr<VaultStore>(&bed.vault, [](VaultStore*) {}),
                                     [&bed] { return bed.vaultFolder.path(); });

  // The scan's answer is put in place before the connection runs, since the flow below takes its
  // one quest and its profiles from it.
  bed.scan.quests = {vaultQuest("v1", "Sortir les poubelles", "01 - Famille/Léa.md")};
  bed.scan.profiles = {{QStringLiteral("papa"), QStringLiteral("Papa"), QString()},
                       {QStringLiteral("lea"), QStringLiteral("Léa"), QStringLiteral("enfant")}};
  runFlow(bed, settings.connectVault());
  const SideQuestsModel::Group shown = vaultGroup();
  EXPECT_EQ(shown.content, SideQuestsModel::Content::rows);
  ASSERT_EQ(shown.rows.size(), 1);
  EXPECT_EQ(shown.rows.first().key, QStringLiteral("vault:v1"));

  // The profile chosen there is the one the list credits.
  settings.chooseProfile(2);
  // Index 2 gives lea, who stands at index 1 of the scanned profiles, so an index in the settings
  // is not an index into bed.scan.profiles.
  EXPECT_EQ(page.sideQuests()->creditProfile(), QStringLiteral("lea"));
}

}  // namespace
