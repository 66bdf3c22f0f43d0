#pragma once
// What the kingdom home is built from: the application's one instance of
// each store and service it reads (all outlive the home), the parent it goes
// under and the way back to the calendar home. The kingdom's own library
// makes the home (it links the app, so the app hands it these).

#include <QWidget>
#include <functional>

class AnimationTick;
class AppFolders;
class AsanaStore;
class Clock;
class ContactSuggest;
class GoogleCalendarStore;
class GuildService;
class InhabitantStore;
class InviteRegistry;
class IntegrationPipelineStore;
class KingdomActorIdentityStore;
class LinearAuthStore;
class LocationService;
class MenuBus;
class MicrosoftStore;
class Preferences;
class QuestStore;
class RemindersStore;
class Scheduler;
class TodoistStore;
class TovikStore;
class UrlOpener;
class VaultStore;
class VigilService;
class WeatherService;
class WorldBossService;

struct KingdomHomeInputs {
  QuestStore& store;
  RemindersStore& reminders;
  VaultStore& vault;
  TovikStore& tovik;
  LinearAuthStore& linear;
  TodoistStore& todoist;
  IntegrationPipelineStore& pipeline;
  GoogleCalendarStore& googleCalendar;
  GuildService& guild;
  KingdomActorIdentityStore& identity;
  WorldBossService* worldBoss = nullptr;
  VigilService* vigil = nullptr;
  LocationService& location;
  WeatherService& weather;
  Preferences& preferences;
  const Clock& clock;
  Scheduler& scheduler;
  AnimationTick* tick = nullptr;
  QWidget* parent = nullptr;
  std::function<void()> onSwitchMode;
  // Where the screens' links open; the household task map needs it.
  UrlOpener* urlOpener = nullptr;
  // Where the rebuild hands the inhabitants it observed; none skips it.
  InhabitantStore* inhabitants = nullptr;
  // The sign-ins a zone panel starts; one absent leaves its button inert.
  AsanaStore* asana = nullptr;
  MicrosoftStore* microsoft = nullptr;
  // Brings up the settings window on the tab stored last.
  std::function<void()> openSettings;
  // Asks the user for the vault's folder, empty when cancelled; none shows
  // the settings' folder chooser.
  std::function<QString()> chooseVaultFolder;
  // The invitations this app sent and the address book: the living week's
  // quest card lists an event's invitees and proposes people as the
  // calendar's card does. Without them its form has neither.
  const InviteRegistry* invitations = nullptr;
  const ContactSuggest* contacts = nullptr;
  // The application's menus: the home hears their commands and tells them
  // which have no meaning on the surface shown. None leaves the menus as
  // the calendar last reported them.
  MenuBus* menuBus = nullptr;
  // Opens the forge panel, or brings forward the one open: where the
  // kingdom's forging commands lead. None leaves them disabled there.
  std::function<void()> openForgePanel;
};
