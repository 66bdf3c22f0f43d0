#pragma once
// How the screens' library hands the home its calendar page: the app links
// no screen, so the page is made by a factory given these inputs.

#include <QWidget>
#include <functional>

#include "app/link_services.h"
#include "app/menu_command.h"
#include "app/place_services.h"
#include "app/tovik_bar_model.h"
#include "app/week_refresh_hooks.h"
#include "data/character_source.h"
#include "data/quest_store.h"
#include "platform/preferences/preferences.h"
#include "platform/url_opener/url_opener.h"
#include "services/openings/openings_service.h"

class ContactSuggest;
class GuildService;
class InviteRegistry;
class TodoistStore;
class IntegrationPipelineStore;
class LinearAuthStore;
class RemindersStore;
class TovikStore;
class VaultStore;
class Scheduler;
class CuePlayer;

// Where the side quests of the inspector come from: the calendar folder's
// to-dos, the vault, Todoist, the pipeline and Linear, the character they
// pay, and the sound and settings they reach. Each store is the app's one
// instance, shared with the settings: a vault connected or a profile chosen
// there shows in the lists at once.
struct SideQuestSources {
  RemindersStore& reminders;
  VaultStore& vault;
  TodoistStore& todoist;
  IntegrationPipelineStore& pipeline;
  LinearAuthStore& linear;
  TovikStore& tovik;
  Scheduler& scheduler;
  CuePlayer& cues;
  UrlOpener& urlOpener;
  // The settings on their "Général" tab, where the calendar folder is chosen.
  std::function<void()> openGeneralSettings;
  // The vault folder the user picks; "" when cancelled.
  std::function<QString()> chooseVaultFolder;
  // Whether a Kelvara server is configured, which linking Todoist needs.
  bool backendConfigured = true;
};

// What the calendar page is made from.
struct CalendarPageInputs {
  QuestStore& store;
  Preferences& preferences;
  CharacterSource& character;
  DeedTitleLabel titleLabel;
  QWidget* parent;
  // The booking links and the way links leave the app.
  OpeningsService* openings = nullptr;
  UrlOpener* urlOpener = nullptr;
  // The place services of the quest cards; none: no place block.
  const PlaceServices* places = nullptr;
  // Their link block's services; none: no link block.
  const LinkServices* links = nullptr;
  // Switches the window to the kingdom home; the page offers the switch
  // only when it is given one.
  std::function<void()> onSwitchHomeMode = {};
  // The stores the screen keeps fresh while it shows, and the weather.
  WeekRefreshHooks refresh = {};
  // The inspector's side quests; none: no side-quest section.
  const SideQuestSources* sideQuests = nullptr;
  // Whom an edited quest's invitation went to, and the address book the
  // edit form proposes invitees from; none: neither.
  const InviteRegistry* invitations = nullptr;
  const ContactSuggest* contacts = nullptr;
  // The player's guild, with what its block opens: the hall for a member,
  // the settings (on the guild tab) for anyone else; none: no guild block.
  GuildService* guild = nullptr;
  std::function<void()> openGuildHall = {};
  std::function<void()> openSettings = {};
};

// A page of the home and how it follows the view mode. A page that brings
// its own sidebar takes the home's place for it; `handleCommand` answers the
// menu commands the page knows (false: not one of them).
struct CalendarPage {
  QWidget* widget = nullptr;
  std::function<void(CalViewMode)> setMode;
  bool ownsSidebar = false;
  std::function<bool(const MenuCommand&)> handleCommand = {};
  // The page draws its own buttons over the top edge (palette included):
  // the home's toolbar row gives way.
  bool ownsTitleBar = false;
};

// What the menu-bar quest board is made from.
struct QuestBoardInputs {
  QuestStore& store;
  Preferences& preferences;
  const PlaceServices* places = nullptr;
  const LinkServices* links = nullptr;
  UrlOpener& urlOpener;
  // Brings the main window forward.
  std::function<void()> showWeek;
  // Shows the quest where the user answers its invitation.
  std::function<void(const Quest&)> accept;
  // False while no calendar folder was ever chosen.
  std::function<bool()> calendarAccessDecided;
};
