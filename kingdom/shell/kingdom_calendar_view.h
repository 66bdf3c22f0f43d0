#pragma once
// The kingdom home: the realm sidebar, the open surface, the top-left
// buttons (sidebar, back to the calendar, refresh), the swipe hint and the
// floating navigation bar, over a trackpad swipe from realm to realm. It
// owns the coordinator that keeps the kingdom's snapshot and the access to
// the app's stores; leaving the kingdom destroys them with it.
//
// When first shown it binds the coordinator and refreshes; then every 25 s,
// when the application turns active and after each pipeline refresh, and
// it loads the map's weather once the position may be read.

#include <QDateTime>
#include <QWidget>
#include <memory>

#include "app/kingdom_home_inputs.h"
#include "kingdom/core/kingdom_coordinator.h"
#include "kingdom/core/kingdom_store_access.h"
#include "kingdom/journey/kingdom_journey_tracker_model.h"
#include "kingdom/live/kingdom_live_map_model.h"
#include "kingdom/live/kingdom_live_overlay_view.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_actions.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_context.h"
#include "kingdom/panels/kingdom_quest_board_marker.h"
#include "kingdom/shell/kingdom_actions.h"
#include "kingdom/shell/kingdom_campaign_hooks.h"
#include "kingdom/shell/kingdom_grid_model_cache.h"
#include "kingdom/shell/kingdom_invalidation_sources.h"
#include "kingdom/shell/kingdom_roster_requests.h"
#include "kingdom/shell/kingdom_sheet_presenter.h"
#include "kingdom/shell/kingdom_shell_model.h"
#include "kingdom/shell/kingdom_surface_composer.h"
#include "kingdom/shell/kingdom_surface_stage.h"
#include "kingdom/shell/kingdom_week_model_builds.h"
#include "kingdom/week/kingdom_week_calendar_map_model.h"
#include "kingdom/week/kingdom_week_quest_detail.h"

class CalendarHomeModeToggleButton;
class ExpeditionStore;
struct ExpeditionTarget;
class FocusModeService;
class KingdomCampaignStore;
class KingdomCosmeticsStore;
class KingdomCosmeticsStoreStep;
class KingdomGiverAliasStore;
class KingdomHorizontalSwipeCatcher;
class KingdomInhabitantObservationsStep;
class KingdomJourneyStore;
class KingdomRestStore;
class KingdomRestStoreSteps;
class KingdomWeeklyBossStore;
class KingdomWeeklyBossStoreStep;
class KingdomWorldQuestsStoreStep;
class MenuBusBridge;
struct MenuCommand;
class KingdomZoneOnboardingDismissals;
class KingdomZoneOnboardingOverlay;
class KingdomImmersiveNavigationBar;
class KingdomLiveOverlayState;
class KingdomLivePlayback;
class KingdomLiveStore;
class OverlayHost;
class KingdomQuestBoardSeenStore;
class KingdomSidebarView;
class KingdomTerritoryOverrideStore;
class KingdomWeekLiveView;
class QLabel;
class WorldQuestsStore;

class KingdomCalendarView : public QWidget {
  Q_OBJECT

 public:
  // The kingdom's own process-wide stores, beside the app's.
  // The kingdom's own process-wide stores, beside the app's. One left
  // absent leaves its step out of every rebuild.
  struct KingdomStores {
    KingdomTerritoryOverrideStore& territoryOverrides;
    KingdomQuestBoardSeenStore& questBoardSeen;
    KingdomCampaignStore* campaigns = nullptr;  // also an invalidation source
    KingdomJourneyStore* journey = nullptr;
    KingdomRestStore* rest = nullptr;  // the capacity and rest steps
    KingdomGiverAliasStore* giverAliases = nullptr;
    KingdomCosmeticsStore* cosmetics = nullptr;
    KingdomWeeklyBossStore* weeklyBoss = nullptr;
    ExpeditionStore* expeditions = nullptr;  // a run under way closes the map's post
    // With the expeditions, lets the player's character walk out on a run
    // and turns the Focus mode off when it ends.
    FocusModeService* focusMode = nullptr;
    WorldQuestsStore* worldQuests = nullptr;  // today's world-quest board
  };

  KingdomCalendarView(const KingdomHomeInputs& inputs, KingdomStores kingdom, QWidget* parent = nullptr);
  ~KingdomCalendarView() override;

  // Replaces the composer's slots with one factory for every surface.
  void setSurfaceFactory(KingdomSurfaceStage::SurfaceFactory factory);
  // A screen handed in for its slot; the surface on show is built again.
  void setSurfaceSlot(KingdomSurfaceSlot slot, KingdomSurfaceComposer::Factory factory);

  // Presents the expedition picker when the map's post is clicked (the
  // picker belongs to the social side, which this library does not reach).
  void setExpeditionPicker(std::function<void()> open) { openExpeditionPicker_ = std::move(open); }
  // The picker's "Partir": sets the target off for the minutes chosen, then
  // hands the new run to the Focus mode with the picker's toggle. A run that
  // could not start shows an error toast and switches nothing on.
  void startExpedition(const ExpeditionTarget& target, qint64 minutes, bool focus);
  // Makes the quest card the living week opens beside its day thread (the
  // card belongs to the calendar side, which this library does not reach).
  void setWeekQuestDetail(KingdomWeekQuestDetail::Factory factory) { weekQuestDetail_ = std::move(factory); }
  // Makes the guild hall the factions realm shows beside the household
  // vault's tasks (the hall belongs to the social side, which this library
  // does not reach); the realm on show is built again with it.
  void setGuildHall(std::function<QWidget*()> factory);

  // The coordinator's snapshot, or, until its first is published, the
  // realms with nothing in them (never the window's, built on this thread).
  KingdomRealmSnapshot snapshot() const;
  // The week or month grid around the anchor, built once per published
  // snapshot, anchor and span: a screen redrawn over the same state reuses it.
  KingdomWeekCalendarMapModel gridModel(const KingdomRealmSnapshot& snapshot, KingdomCalendarGridSpan span);
  const KingdomGridModelCache<KingdomWeekCalendarMapModel>& gridModelCache() const { return gridModelCache_; }
  // Where the living week's crowded weeks are built.
  const KingdomWeekModelBuilds& weekBuilds() const { return *weekBuilds_; }
  KingdomInvalidationSources invalidationSources() const;

  // The campaigns' hooks on the current snapshot, for the campaign sheets.
  QList<KingdomCampaignCreation::AnchorOption> campaignCreationOptions() const;
  QSet<QString> campaignCompletedIDs() const;
  bool campaignAnchorAvailable(const Campaigns::Anchor& anchor) const;
  // The creation sheet's answer: an accepted campaign rebuilds the snapshot
  // at once, with ingestion; a refused one changes nothing.
  bool createCampaign(const Campaigns::Campaign& campaign);

  // Which sources are connected, read from the stores now.
  KingdomZoneConnections zoneConnections() const;
  // The connect-a-source panel due on the open surface, if any.
  std::optional<KingdomZoneOnboardingContext> onboardingContext() const;
  KingdomZoneOnboardingActions onboardingActions();
  KingdomZoneOnboardingDismissals& onboardingDismissals() { return *dismissals_; }
  // The panel on show over the surface, if any: the one due, unless the
  // map's tour is under way.
  KingdomZoneOnboardingOverlay* onboardingOverlay() const { return onboarding_; }

  KingdomShellModel& model() { return *model_; }
  KingdomActions& actions() { return *actions_; }
  KingdomSheetPresenter& sheets() { return *sheets_; }
  // Handed to the realm map's piles and to the archives.
  KingdomRosterRequests& rosterRequests() { return *rosterRequests_; }
  KingdomLiveStore& live() { return *live_; }
  // What the live layer over the realm map plays: one state and one
  // playback for the kingdom screen's life, whether the map shows or not.
  KingdomLiveOverlayState& liveOverlayState() { return *liveState_; }
  KingdomLivePlayback& livePlayback() { return *playback_; }
  // Where the home shows its toasts.
  OverlayHost* overlay();
  KingdomCoordinator& coordinator() { return *coordinator_; }
  KingdomSidebarView* sidebar() const { return sidebar_; }
  KingdomImmersiveNavigationBar* navigationBar() const { return navigationBar_; }
  KingdomSurfaceStage* stage() const { return stage_; }
  CalendarHomeModeToggleButton* refreshButton() const { return refresh_; }
  CalendarHomeModeToggleButton* sidebarButton() const { return sidebarToggle_; }
  CalendarHomeModeToggleButton* switchButton() const { return switch_; }
  QLabel* swipeHint() const { return hint_; }
  bool isBound() const { return bound_; }
  // What a command of the application's menus does on the surface shown
  // (see KingdomMenuCommands); one without meaning there does nothing.
  void handleMenuCommand(const MenuCommand& command);

  // While the realm map's guided tour runs, the home's buttons, its bar,
  // the swipe hint and the connect panels stand aside.
  bool tourActive() const { return tourActive_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Left and right that no screen took: the calendar turns its page, and
  // elsewhere they walk the realms as the swipe does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void firstAppearance();
  void render(bool animated);
  void renderSidebar();
  void renderControls();
  void renderOnboarding();
  void reportToMenus();
  void keysToSurface();
  // The calendar on show takes the moved anchor at once.
  void refreshShownSurface();
  void placeOverlays();
  // The band along the bottom that the floating navigation bar takes,
  // folded or unfolded: the calendars keep their bottom strips above it.
  static int floatingBarBand();
  void settle();
  void setTourActive(bool active);
  KingdomActions::Ports actionPorts();
  void installSurfaceSlots();
  KingdomMapView::Callbacks mapCallbacks();
  KingdomLiveOverlayView::Callbacks liveOverlayCallbacks();
  // The map's inputs around the live cast of the same pass.
  KingdomMapViewModel::Inputs mapInputs(const KingdomLiveMapModel& cast) const;
  KingdomMapView::Extras mapExtras() const;
  KingdomQuestBoardMarker::Inputs contractBoardInputs(const KingdomMapWorldState& world) const;
  KingdomJourneyTrackerModel::Inputs journeyInputs(const KingdomMapWorldState& world) const;
  KingdomJourneyTrackerModel::Callbacks journeyCallbacks();
  void updateMap(KingdomMapView* map);
  void bindLivePlayback();
  // The live cast again: to the playback, the live layer and the summary.
  void refreshLive(KingdomMapView* map);
  void refreshLive(KingdomMapView* map, const KingdomLiveMapModel& cast);
  // Who lives on the map now; worked out once per pass and shared by
  // everything that pass feeds.
  KingdomLiveMapModel liveCast() const;
  void feedLiveOverlay(KingdomLiveOverlayView* overlay, const KingdomLiveMapModel& cast,
                       const KingdomMapWorldState& world) const;
  QWidget* composeSurface(const KingdomNavigationSurface& surface, QWidget* parent);
  void connectVault();
  QCoro::Task<> refreshTaskSources();
  KingdomWeekCalendarMapModel buildGridModel(const QDateTime& anchor, const KingdomRealmSnapshot& snap,
                                             KingdomCalendarGridSpan span) const;
  // What the living week of the anchor is built from now, with the week's
  // grid when one is kept for it.
  KingdomWeekModelBuilds::Inputs weekInputs() const;
  // The key to keep the grid built from the inputs under; empty when one was
  // kept already or none may be.
  static QString newWeekGridKey(const KingdomWeekModelBuilds::Inputs& in);
  // The living week of the anchor on the screen, once built.
  void showWeek(KingdomWeekLiveView* view);

  KingdomHomeInputs inputs_;
  KingdomStores kingdom_;
  KingdomStoreAccess access_;
  std::unique_ptr<KingdomCoordinator> coordinator_;
  std::unique_ptr<KingdomLiveStore> live_;
  // The playback writes the state: it goes first.
  std::unique_ptr<KingdomLiveOverlayState> liveState_;
  std::unique_ptr<KingdomLivePlayback> playback_;
  std::unique_ptr<KingdomRestStoreSteps> restSteps_;
  std::unique_ptr<KingdomInhabitantObservationsStep> inhabitantSteps_;
  std::unique_ptr<KingdomWeeklyBossStoreStep> weeklyBossStep_;
  std::unique_ptr<KingdomCosmeticsStoreStep> cosmeticsStep_;
  std::unique_ptr<KingdomWorldQuestsStoreStep> worldQuestsStep_;
  std::unique_ptr<KingdomActions> actions_;
  KingdomSurfaceComposer composer_;
  KingdomShellModel* model_;
  OverlayHost* overlay_ = nullptr;
  KingdomRosterRequests* rosterRequests_;
  KingdomSheetPresenter* sheets_;
  KingdomZoneOnboardingDismissals* dismissals_;
  KingdomZoneOnboardingOverlay* onboarding_ = nullptr;
  std::optional<std::pair<KingdomZoneOnboardingContext, KingdomZoneConnections>> onboardingShown_;
  bool bound_ = false;
  mutable std::optional<KingdomRealmSnapshot> provisional_;
  // The map's guided tour is under way: the controls step aside and no
  // connect panel covers it.
  bool tourActive_ = false;
  std::function<void()> openExpeditionPicker_;
  KingdomWeekQuestDetail::Factory weekQuestDetail_;
  std::function<QWidget*()> guildHall_;
  KingdomGridModelCache<KingdomWeekCalendarMapModel> gridModelCache_{
      [this](const QDateTime& anchor, const KingdomRealmSnapshot& snap, KingdomCalendarGridSpan span) {
        return buildGridModel(anchor, snap, span);
      }};
  KingdomWeekModelBuilds* weekBuilds_ = nullptr;

  KingdomSidebarView* sidebar_;
  QWidget* content_;
  KingdomSurfaceStage* stage_;
  KingdomHorizontalSwipeCatcher* catcher_;
  CalendarHomeModeToggleButton* sidebarToggle_;
  CalendarHomeModeToggleButton* switch_;
  CalendarHomeModeToggleButton* refresh_;
  QLabel* hint_;
  KingdomImmersiveNavigationBar* navigationBar_;
  MenuBusBridge* menuBridge_ = nullptr;
  class EasedValue* settle_;
  class EasedValue* hintFade_;
  class EasedValue* chromeFade_;  // the buttons and the bar, out during the tour
};
