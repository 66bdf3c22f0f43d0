#pragma once
// The week calendar screen as the home's page: the toolbar over the page of
// the current kind (the time grid for a day or a week, the month grid for a
// month, the agenda list for a life), all built from the screen's state and fed from the quest store and
// the "calendar.titleMode" preference. Whenever the anchor enters another
// month the store's window is made to cover it.
//
// The cards (editor, detail, inspector) are not drawn here: they read the
// selection and the open card from `state()` and hear `selectionChanged`.

#include <QCoroTask>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <memory>
#include <optional>

#include "rules/quest/quest.h"

#include "app/menu_bus_bridge.h"
#include "app/menu_command.h"
#include "app/tovik_bar_model.h"
#include "app/week_refresh_hooks.h"
#include "calendar/grid/event_context_menu.h"
#include "calendar/screen/week_calendar_state.h"
#include "platform/share/image_share.h"
#include "rules/calendar/display_preferences.h"
#include "rules/calendar/event_span.h"

class ContactSuggest;
class InviteRegistry;
class QuestStore;
class Preferences;
class QStackedWidget;
class WeekCalendarView;
class WeekCalendarState;
class WeekToolbar;
class MonthGridView;
class AgendaListView;
class HorizontalSwipeCatcher;
class QuestCardHost;
struct LinkServices;
struct PlaceServices;
class CharacterSource;
class WeekSidebar;
class QHBoxLayout;
class QuestMover;
class TitleBarButtons;
class InviteToastOverlay;
class ChronicleSearchModel;
class ChronicleSearchField;
class ChronicleSearchResults;
class QDateTime;
class NewFactionView;
class OpeningsService;
class UrlOpener;
class WeekOpenings;
class ShareCardSheet;
class LinearWorkBlockPlanner;
class LinearReviewAssignPanel;
class QKeyEvent;
class QMenu;
class InspectorPanel;
class RemindersStore;
class VaultStore;
class SideQuestsModel;
class SideQuestsSection;
struct SideQuestSources;
class AnimationTick;
class GuildService;
class InviteIdentitySection;
class OpeningsLinkButton;

class WeekCalendarPage : public QWidget {
  Q_OBJECT

 public:
  WeekCalendarPage(QuestStore& store, Preferences& preferences, QWidget* parent = nullptr);

  WeekCalendarState& state() const { return *state_; }
  WeekToolbar* toolbar() const { return toolbar_; }
  WeekCalendarView* view() const { return view_; }
  MonthGridView* monthView() const { return month_; }
  // Only while the agenda is shown: it starts afresh each time.
  AgendaListView* agendaView() const { return agenda_; }
  // The page shown now.
  QWidget* currentPage() const;

  // The page kind chosen in the menus.
  void setMode(CalViewMode mode);
  // The commands of the menus and the palette that act on this screen;
  // false for those it does not answer.
  bool handleMenuCommand(const MenuCommand& command);

  // Puts the sidebar (character bar, mini month, calendars) left of the
  // calendar; it follows the anchor and turns the page to a picked day. The
  // character is also the one the character card shows.
  WeekSidebar* addSidebar(CharacterSource& character, DeedTitleLabel titleLabel);
  // The guild as the sidebar's last block (after addSidebar): a member's
  // click opens the hall, anyone else's the settings on the guild tab.
  void addGuild(GuildService& guild, std::function<void()> openHall, std::function<void()> openSettings);
  // The inspector's organiser identity and booking link.
  InviteIdentitySection* inviteIdentity() const { return inviteIdentity_; }
  OpeningsLinkButton* openingsLink() const { return openingsLink_; }
  WeekSidebar* sidebar() const { return sidebar_; }
  // The round buttons over the top edge.
  TitleBarButtons* titleBar() const { return titleBar_; }
  // The toast that tells how an invitation's sending went.
  InviteToastOverlay* inviteToast() const { return inviteToast_; }
  // Offers the switch to the kingdom home among them.
  void setSwitchHomeMode(std::function<void()> onSwitchHomeMode);
  // What the menus mark and enable for this screen now.
  MenuBusState menuState() const;
  // The place block's services for the quest cards; they must outlive the page.
  void setPlaceServices(const PlaceServices* services);
  // The link block's services for the quest cards; they must outlive the page.
  void setLinkServices(const LinkServices* services);
  // The invitation registry and the address book of the quest cards' edit
  // form; they must outlive the page.
  void setInvitationServices(const InviteRegistry* invitations, const ContactSuggest* contacts);
  // Moves, reschedules and their undo.
  QuestMover& mover() const { return *mover_; }
  // The selected occurrence as the store holds it now: timed quests first.
  std::optional<Quest> selectedQuest() const;
  // The chronicle search of the inspector's default column.
  ChronicleSearchModel& chronicle() const { return *chronicle_; }
  ChronicleSearchField* searchField() const { return searchField_; }
  ChronicleSearchResults* searchResults() const { return searchResults_; }
  // Clears the selection, shows the inspector and then, once the panel is
  // laid out, gives the search field the keyboard.
  void focusSearch();
  // A hit picked: the page turns to its start, the search empties and the
  // quest is selected. The keyboard stays where it is.
  void navigateToChronicle(const QDateTime& date, const QString& questID);
  // Banishes the quest: at once, or after asking which occurrences when it
  // repeats (leaving the question unanswered deletes nothing).
  void deleteSelected(const Quest& quest);
  // The menu of a secondary click on the quest's block (or its all-day
  // chip): edit, reschedule (timed only), answer the invitation while one
  // is awaited, banish. The caller shows it.
  QMenu* eventMenu(const Quest& quest, bool allDay);
  void runEventAction(EventContextMenu::Action action, const Quest& quest);
  // Shows the quest on its day (where its card answers the invitation) and
  // rereads the window until the answer shows.
  void acceptInCalendar(const Quest& quest);
  // Deletes the occurrence (or it and the later ones): through the
  // connected service whose item stands behind the quest (by its id, else
  // a Google Calendar item of the same content), the quest hidden meanwhile
  // and back if the service refuses; otherwise in the calendar. A selected
  // quest is unselected first.
  QCoro::Task<> applyDelete(Quest quest, EventSpan span);
  // Presents the new-faction sheet over the window, built with the number of
  // calendars shown now; nothing while it is open already or without an
  // overlay host. Creating saves the faction through the store.
  void openNewFaction();
  NewFactionView* newFactionSheet() const;
  // The booking links: the sheet shown while the state's `showOpenings`
  // holds, and the import of confirmed bookings with each month loaded.
  void attachOpenings(OpeningsService& service, UrlOpener& opener);
  WeekOpenings* openings() const { return openings_; }
  // Asks for the character card of the timed quests of `day`, `preselectID`
  // chosen first; nothing without a character record. The sheet shows over
  // the window while the request holds; closing it clears the request.
  void openShareCard(const QDate& day, const std::optional<QString>& preselectID);
  ShareCardSheet* shareSheet() const;
  // The side quests at the head of the inspector's default column, over the
  // page's own reminders and vault stores, which load now.
  void attachSideQuests(const SideQuestSources& sources);
  SideQuestsModel* sideQuests() const { return sideQuests_; }
  SideQuestsSection* sideQuestsSection() const { return sideQuestsSection_; }
  // The Linear planner and review sheets while their draft is pending.
  LinearWorkBlockPlanner* linearPlanner() const;
  LinearReviewAssignPanel* linearReviewPanel() const;
  // Where the links of the grid's meeting blocks open; it must outlive the page.
  void setUrlOpener(UrlOpener& opener);
  // Where the card is saved or copied: the desktop's, unless replaced.
  void setImageShare(ImageShare& share) { imageShare_ = &share; }
  // The stores kept fresh while the screen is shown (before it is shown).
  void setRefreshHooks(WeekRefreshHooks hooks);

 signals:
  // The page kind changed here (the title's menu), for the menus' marks.
  void modeChanged(CalViewMode mode);
  // The selection, the open card or its anchor changed.
  void selectionChanged();
  // The panels, the selection or the undoable move changed, however it was
  // done (a button, a key, a menu): the menus follow `menuState()`.
  void menuStateChanged();
  // The palette button was clicked, or Ctrl+K pressed.
  void paletteRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Whether `receiver` is a widget of the screen's window, the screen shown
  // and no sheet over it.
  bool inScreenWindow(QObject* receiver) const;
  // Whether a key press delivered to `receiver` is the screen's to read.
  bool screenKeyTarget(QObject* receiver) const;
  // Acts on a key that stands for one of the screen's actions.
  bool handleScreenKey(const QKeyEvent& press);
  void showPage();
  // Whether the store has published the quests of the week shown and the
  // grid has them in place (a crowded week's blocks drawn on the pool), or
  // has no window to read.
  bool showsItsWeek() const;
  void focusPage();
  void takeKeysFromClosedCard();
  // Asks for the palette, the keys taken from the sentence fields first.
  void requestPalette();
  // Makes the store's window cover the anchor, or reads the window it has
  // again so that changes made elsewhere show.
  QCoro::Task<> reloadVisibleWindow();
  // While shown, on showing and on each new month of the anchor (a newer
  // run ends the older at its next step): the window around the anchor,
  // the bookings, and the pipeline when it holds nothing yet. Nothing until
  // calendar access was decided.
  QCoro::Task<> monthTask();
  // The pipeline's forced refresh, then the reload.
  QCoro::Task<> refreshPipelineThenReload();
  // A new reading at the user's position, with their permission only.
  QCoro::Task<> loadWeatherIfAuthorized();
  QCoro::Task<> becameActive();
  QCoro::Task<> calendarsChanged();
  void startShownHooks();
  void stopShownHooks();
  void refreshQuests();
  // Whether the store holds a quest (any occurrence) with this id.
  bool storeHolds(const QString& questID) const;
  CalendarTitleMode titleMode() const;
  void refreshTitleMode();
  void refreshPipeline();
  void refreshTimeTravel();
  // Shows, replaces or takes away the card sheet as the request says.
  void presentShare();
  // Shows the sheet of each pending Linear draft, closes the one of a draft
  // gone or replaced.
  void presentLinearSheets();

  QuestStore& store_;
  Preferences& preferences_;
  InviteToastOverlay* inviteToast_ = nullptr;
  WeekCalendarState* state_;
  WeekToolbar* toolbar_;
  QStackedWidget* pages_;
  WeekCalendarView* view_;
  MonthGridView* month_;
  AgendaListView* agenda_ = nullptr;
  HorizontalSwipeCatcher* swipes_;
  QHBoxLayout* row_;
  WeekSidebar* sidebar_ = nullptr;
  QuestCardHost* cardHost_ = nullptr;
  QuestMover* mover_;
  AnimationTick* tick_;  // the frames of the grid's effects
  TitleBarButtons* titleBar_;
  ChronicleSearchModel* chronicle_;
  ChronicleSearchField* searchField_;
  ChronicleSearchResults* searchResults_;
  WeekRefreshHooks hooks_;
  quint64 reloadLoop_ = 0;  // Scheduler tasks while shown
  quint64 vaultLoop_ = 0;
  quint64 monthRun_ = 0;  // the month task running, if any
  QWidget* sidebarDivider_ = nullptr;
  CalViewMode shownMode_;
  QPointer<NewFactionView> newFaction_;
  WeekOpenings* openings_ = nullptr;
  CharacterSource* character_ = nullptr;
  std::unique_ptr<ImageShare> desktopShare_;
  ImageShare* imageShare_;
  QPointer<ShareCardSheet> shareSheet_;
  QUuid shareSheetID_;
  QPointer<LinearWorkBlockPlanner> planner_;
  QUuid plannerID_;
  QPointer<LinearReviewAssignPanel> review_;
  QUuid reviewID_;
  InspectorPanel* inspector_ = nullptr;
  InviteIdentitySection* inviteIdentity_ = nullptr;
  OpeningsLinkButton* openingsLink_ = nullptr;
  OpeningsService* openingsService_ = nullptr;
  RemindersStore* reminders_ = nullptr;
  VaultStore* vault_ = nullptr;
  SideQuestsModel* sideQuests_ = nullptr;
  SideQuestsSection* sideQuestsSection_ = nullptr;
  // The selected quest's id while the store was seen to hold it.
  std::optional<QString> selectionSeen_;
};
