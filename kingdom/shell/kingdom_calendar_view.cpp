/*
 * Builds the kingdom's home, a sidebar beside a stage of surfaces with controls floating above
 * them, and keeps it in step with its model and stores. Keys, swipes, the bar and menu commands
 * mostly change the shell model, whose signals lead to render(), which compares the model with the
 * stage and updates what differs. Data arrives through the coordinator, whose snapshots update the
 * shown surface in place. The anchor held by actions_ is the day that refreshes, grid and calendar
 * page share. The coordinator is bound and first refreshed at the first show event; application,
 * pipeline and location signals that come earlier are dropped.
 */
#include "kingdom/shell/kingdom_calendar_view.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/menu_bus_bridge.h"
#include "app/ui/calendar_home_mode_toggle_button.h"
#include "app/ui/eased_value.h"
#include "app/ui/keyboard_focus_ring.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/round_icon_button.h"
#include "app/ui/theme.h"
#include "data/integration_sources.h"
#include "data/kingdom_actor_identity_store.h"
#include "data/quest_store.h"
#include "data/tovik_store.h"
#include "kingdom/actors/kingdom_inhabitant_observations.h"
#include "kingdom/live/kingdom_live_overlay_state.h"
#include "kingdom/live/kingdom_live_playback.h"
#include "kingdom/live/kingdom_live_store.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_dismissals.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_panel.h"
#include "kingdom/panels/kingdom_archives_view.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/panels/kingdom_rest_store_steps.h"
#include "kingdom/panels/roster/kingdom_roster_feed.h"
#include "kingdom/panels/roster/kingdom_roster_view.h"
#include "kingdom/panels/treasury/kingdom_treasury_view.h"
#include "kingdom/shell/kingdom_horizontal_swipe_catcher.h"
#include "kingdom/shell/kingdom_immersive_navigation_bar.h"
#include "kingdom/shell/kingdom_menu_commands.h"
#include "kingdom/shell/kingdom_sidebar_view.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_cosmetics_store_step.h"
#include "kingdom/stores/kingdom_journey_store.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store_step.h"
#include "location/location_service.h"
#include "platform/clock/clock.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/memory/free_memory.h"
#include "rules/core/calendar_time.h"
#include "services/connections/asana_store.h"
#include "services/connections/google_calendar_store.h"
#include "services/connections/microsoft_store.h"
#include "services/connections/todoist_store.h"
#include "services/guild/guild_service.h"
#include "services/linear/linear_auth_store.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"

namespace {

// The left edge of the first button; placeOverlays() sets each next one 8 pixels past the one
// before.
constexpr int kControlsLeading = 84;
constexpr int kControlsTop = 7;
// Shared by placeOverlays(), which lifts the bar by it, and floatingBarBand(), which reports the
// room the bar takes, so the two agree.
constexpr int kBottomPadding = 18;
constexpr int kHintGap = 10;

}  // namespace

// The playback takes a reference to *liveState_, so the class must declare liveState_ before
// playback_: members are initialised in the order of their declaration, whatever order this list
// has.
KingdomCalendarView::KingdomCalendarView(const KingdomHomeInputs& inputs, KingdomStores kingdom, QWidget* parent)
    : QWidget(parent),
      inputs_(inputs),
      kingdom_(kingdom),
      access_({inputs.store, inputs.reminders, inputs.vault, inputs.linear, inputs.todoist, inputs.pipeline,
               inputs.guild}),
      live_(std::make_unique<KingdomLiveStore>(inputs.clock, inputs.scheduler, inputs.identity)),
      liveState_(std::make_unique<KingdomLiveOverlayState>()),
      playback_(std::make_unique<KingdomLivePlayback>(*liveState_, inputs.clock, inputs.scheduler)) {
  setObjectName(QStringLiteral("kingdom-home"));
  // Every surface of the kingdom shows where the keyboard is, and Return
  // and Space press it.
  new KeyboardFocusRing(this);
  // The anchor starts at the present. The refresh closures below read it through actions_.
  actions_ = std::make_unique<KingdomActions>(actionPorts(), live_.get(), inputs.clock.now());
  // The services hold bare pointers to the steps made below, so the view keeps each step as a
  // member. A store that is null gets no step, and its service is left as it was.
  KingdomServices services{kingdom.territoryOverrides, inputs.identity, &kingdom.questBoardSeen};
  services.worldBoss = inputs.worldBoss;
  services.vigil = inputs.vigil;
  services.campaigns = kingdom.campaigns;
  services.journey = kingdom.journey;
  // One step serves both the capacity and the rest service.
  if (kingdom.rest) {
    restSteps_ = std::make_unique<KingdomRestStoreSteps>(*kingdom.rest);
    services.capacity = restSteps_.get();
    services.rest = restSteps_.get();
  }
  if (kingdom.worldQuests) {
    worldQuestsStep_ = std::make_unique<KingdomWorldQuestsStoreStep>(*kingdom.worldQuests);
    services.worldQuests = worldQuestsStep_.get();
  }
  if (kingdom.weeklyBoss) {
    weeklyBossStep_ = std::make_unique<KingdomWeeklyBossStoreStep>(*kingdom.weeklyBoss, kingdom.campaigns);
    services.weeklyBoss = weeklyBossStep_.get();
  }
  if (kingdom.cosmetics) {
    // The closure runs after this constructor has returned, so it keeps the address of the guild
    // service, not a reference to the parameter. The board is read each time the count is asked
    // for, not once here.
    GuildService* guild = &inputs.guild;
    cosmeticsStep_ = std::make_unique<KingdomCosmeticsStoreStep>(
        *kingdom.cosmetics,
        KingdomCosmeticsStoreStep::Counts{kingdom.weeklyBoss, kingdom.campaigns, [guild] {
                                            return KingdomCosmeticsStoreStep::slainGuildSeasons(guild->latestBoard());
                                          }});
    services.cosmetics = cosmeticsStep_.get();
  }
  if (inputs.inhabitants) {
    inhabitantSteps_ = std::make_unique<KingdomInhabitantObservationsStep>(*inputs.inhabitants, inputs.linear,
                                                                           inputs.vault, inputs.identity);
    services.inhabitants = inhabitantSteps_.get();
  }
  // Comes after the optional steps, so that services already carries those that exist.
  coordinator_ = std::make_unique<KingdomCoordinator>(services, inputs.clock, inputs.scheduler);

  // The closures read the anchor when they run, so a refresh asked for after the calendar was
  // turned covers the day then shown, not the day the home was built.
  KingdomShellModel::Refreshes refreshes;
  refreshes.all = [this](bool requestReminders, bool forceCalendar, bool forceAuxiliary) {
    coordinator_->refreshAll(actions_->anchor(), requestReminders, forceCalendar, forceAuxiliary);
  };
  refreshes.auxiliary = [this](bool requestReminders, bool forceExternal) {
    coordinator_->refreshAuxiliary(requestReminders, forceExternal);
  };
  refreshes.ticketForge = [this] { coordinator_->refreshTicketForge(); };
  // The desktop's animation setting is read here, at construction, and passed inverted.
  model_ = new KingdomShellModel(inputs.preferences, inputs.scheduler, std::move(refreshes),
                                 !DesktopMotion::animationsEnabled(), this);
  rosterRequests_ = new KingdomRosterRequests(this);
  weekBuilds_ = new KingdomWeekModelBuilds(this);
  // The presenter reaches the overlay host through these two calls, so the host is built only once
  // something asks for it.
  sheets_ = new KingdomSheetPresenter(
      {[this](QWidget* sheet, std::function<void()> onDismiss) { overlay()->showSheet(sheet, std::move(onDismiss)); },
       [this](QWidget* sheet) { overlay()->close(sheet); }},
      inputs.scheduler, this);
  sheets_->follow(*rosterRequests_);
  dismissals_ = new KingdomZoneOnboardingDismissals(inputs.preferences, this);
  // The archives: the roster and the character's treasures, each built
  // anew when its register is shown.
  sheets_->setContent(KingdomSheet::archives, [this](std::function<void()> close) -> QWidget* {
    // The mode is read at each call, so an open register can follow a change of it.
    const auto mode = [this] { return inputs_.store.syncedMode(); };
    KingdomArchivesView::Registers registers;
    // Without an inhabitants store the register still opens, on a roster model that no feed fills.
    registers.inhabitants = [this, mode](QWidget* parent) -> QWidget* {
      auto* model = new KingdomRosterModel;
      if (inputs_.inhabitants) {
        auto* feed = new KingdomRosterFeed(*model, *inputs_.inhabitants, inputs_.linear, inputs_.guild,
                                           inputs_.identity, mode);
        feed->start();
      }
      return new KingdomRosterView(model, true, parent);
    };
    // The closure copies close here, before the original is moved into the archives view below;
    // the other way round it would copy an empty function.
    registers.treasures = [this, mode, close](QWidget* parent) -> QWidget* {
      auto* model = new KingdomTreasuryModel(&inputs_.tovik, kingdom_.cosmetics, mode);
      return new KingdomTreasuryView(model, close, true, parent);
    };
    return new KingdomArchivesView(std::move(registers), std::move(close), rosterRequests_);
  });
  // As with the guild above, the weather closures keep the services' addresses, since they outlive
  // this call's parameter.
  LocationService* location = &inputs.location;
  WeatherService* weather = &inputs.weather;
  model_->setWeatherSource({[location] { return location->authorization(); },
                            [location] { return location->currentLocation(); },
                            [weather](GeoCoordinate at) { return weather->now(at.latitude, at.longitude); }});

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  sidebar_ = new KingdomSidebarView(
      inputs.tick, [this](KingdomRealmID realm) { model_->selectRealm(realm); },
      [this](KingdomRealmID realm) { model_->openRealm(realm); }, this);
  row->addWidget(sidebar_);
  // As it was left, without moving in or out.
  sidebar_->setShown(model_->showsSidebar(), false);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("kingdom-content"));
  // The stretch of 1 gives the content all the width that the sidebar leaves.
  row->addWidget(content_, 1);
  stage_ = new KingdomSurfaceStage(inputs.tick, content_);
  auto* stageLayout = new QVBoxLayout(content_);
  stageLayout->setContentsMargins(0, 0, 0, 0);
  stageLayout->addWidget(stage_);
  // The sidebar can move and narrow the content while this view keeps its own size, so
  // resizeEvent() alone would leave the floating controls off centre.
  content_->installEventFilter(this);

  // Both callbacks take the spots from the snapshot current at that moment, so a swipe that spans
  // a new snapshot ends on the new spots.
  catcher_ = new KingdomHorizontalSwipeCatcher(
      content_, inputs.scheduler,
      [this](int direction, double distance, double width) {
        model_->updateInteractiveSwipe(direction, distance, width, snapshot().spots);
      },
      [this](int direction, double distance, double width, bool committed) {
        model_->finishInteractiveSwipe(direction, distance, width, committed, snapshot().spots);
      },
      this);
  // Each call of settle() replaces this value with one of the settle's own duration. It is made
  // here so that settle() has something to replace the first time.
  settle_ = new EasedValue(inputs.tick, 200, QEasingCurve::OutQuad, 0, this);
  connect(settle_, &EasedValue::moved, this, [this] {
    model_->setInteractiveDistance(settle_->value());
    if (!settle_->moving()) model_->completeSettle();
  });

  // The title is empty because renderControls() sets it, according to whether the sidebar shows.
  sidebarToggle_ = new CalendarHomeModeToggleButton(QString(), QStringLiteral("sidebar.left"), false,
                                                    [this] { model_->toggleSidebar(); }, this);
  sidebarToggle_->setObjectName(QStringLiteral("kingdom-toggle-sidebar"));
  switch_ = new CalendarHomeModeToggleButton(localized("Basculer vers le calendrier"), QStringLiteral("calendar"),
                                             false, inputs.onSwitchMode, this);
  switch_->setObjectName(QStringLiteral("switch-to-calendar"));
  refresh_ = new CalendarHomeModeToggleButton(localized("Rafraîchir le royaume"), QStringLiteral("arrow.clockwise"),
                                              false, [this] { model_->refreshCurrentSurface(); }, this);
  refresh_->setObjectName(QStringLiteral("kingdom-refresh"));
  // Runs from 1, the controls shown, to 0, the controls gone; setTourActive() moves it.
  chromeFade_ = new EasedValue(inputs.tick, 250, QEasingCurve::InOutQuad, 1, this);

  hint_ = new QLabel(localized("Balayez horizontalement pour explorer les royaumes"), this);
  hint_->setObjectName(QStringLiteral("kingdom-swipe-hint"));
  hint_->setFont(Theme::body(11, true));
  hint_->setContentsMargins(12, 7, 12, 7);
  // Hidden as well as transparent: a widget at opacity 0 would still take the clicks meant for
  // what lies under it.
  hint_->hide();
  // The hint fades in and out over 0.16 s.
  auto* hintOpacity = new QGraphicsOpacityEffect(hint_);
  hintOpacity->setOpacity(0);
  hint_->setGraphicsEffect(hintOpacity);
  hintFade_ = new EasedValue(inputs.tick, 160, QEasingCurve::OutQuad, 0, this);
  // The hint's opacity is the product of its own fade and that of the controls: at 0.5 and 0.4 it
  // is drawn at 0.2. The test of moving() keeps a hint that has just begun to fade in, still at 0,
  // from being hidden again.
  connect(hintFade_, &EasedValue::moved, this, [this, hintOpacity] {
    hintOpacity->setOpacity(hintFade_->value() * chromeFade_->value());
    if (!hintFade_->moving() && hintFade_->value() == 0) hint_->hide();
  });
  // Leaving for the calendar closes the world boss map first, so the model no longer has it open
  // when the mode switches. The switch itself may be unset, hence the test.
  navigationBar_ = new KingdomImmersiveNavigationBar(
      inputs.tick,
      [this] {
        model_->closeWorldBossMap();
        if (inputs_.onSwitchMode) inputs_.onSwitchMode();
      },
      [this] { model_->returnToMap(); },
      [this](KingdomRealmID realm) { model_->navigateToRealm(realm, snapshot().spots); }, this);
  // The bar is centred by its own width and the hint sits above it, so a change of its size moves
  // both.
  connect(navigationBar_, &KingdomImmersiveNavigationBar::sizeChanged, this, &KingdomCalendarView::placeOverlays);
  // The buttons, the bar and the hint step aside over a quarter of a second
  // while the map's tour runs; once gone they take no click.
  const QList<QWidget*> chrome{sidebarToggle_, switch_, refresh_, navigationBar_};
  QList<QGraphicsOpacityEffect*> chromeOpacity;
  for (QWidget* widget : chrome) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    // An effect starts at Qt's own 0.7: it starts where the fade stands.
    effect->setOpacity(chromeFade_->value());
    widget->setGraphicsEffect(effect);
    chromeOpacity.append(effect);
  }
  // The target is tested too because a fade in starts at 0: with value 0 and target 1 the controls
  // must be visible to be seen fading, while value 0 and target 0 means they are gone.
  connect(chromeFade_, &EasedValue::moved, this, [this, chrome, chromeOpacity, hintOpacity] {
    const qreal shown = chromeFade_->value();
    for (QGraphicsOpacityEffect* effect : chromeOpacity) effect->setOpacity(shown);
    for (QWidget* widget : chrome) widget->setVisible(shown > 0 || chromeFade_->target() > 0);
    // Worked out here as well as in the hint's own handler, since either fade can move while the
    // other rests.
    hintOpacity->setOpacity(hintFade_->value() * shown);
  });

  connect(model_, &KingdomShellModel::changed, this, &KingdomCalendarView::render);
  // The connect panels follow each connection as its store publishes it.
  connect(dismissals_, &KingdomZoneOnboardingDismissals::dismissedChanged, this,
          &KingdomCalendarView::renderOnboarding);
  // These signals may fire often at little cost: renderOnboarding() returns early when neither the
  // panel nor the connections have changed.
  connect(&inputs.store, &QuestStore::questsChanged, this, &KingdomCalendarView::renderOnboarding);
  connect(&inputs.googleCalendar, &BackendConnectionStore::isConnectedChanged, this,
          &KingdomCalendarView::renderOnboarding);
  connect(&inputs.todoist, &BackendConnectionStore::isConnectedChanged, this,
          &KingdomCalendarView::renderOnboarding);
  connect(&inputs.vault, &VaultStore::hasFolderChanged, this, &KingdomCalendarView::renderOnboarding);
  connect(&inputs.linear, &LinearAuthStore::isConnectedChanged, this, &KingdomCalendarView::renderOnboarding);
  connect(&inputs.reminders, &RemindersStore::authorizedChanged, this,
          &KingdomCalendarView::renderOnboarding);
  connect(&inputs.guild, &GuildService::changed, this, &KingdomCalendarView::renderOnboarding);
  connect(&inputs.pipeline, &IntegrationPipelineStore::responseChanged, this,
          &KingdomCalendarView::renderOnboarding);
  connect(model_, &KingdomShellModel::sidebarChanged, this, [this] { render(false); });
  // The hint is shown before its fade in begins, as a hidden widget would fade unseen. On the way
  // out the fade's handler hides it once it rests at 0.
  connect(model_, &KingdomShellModel::swipeHintChanged, this, [this] {
    if (model_->showsSwipeHint()) hint_->show();
    hintFade_->moveTo(model_->showsSwipeHint() ? 1 : 0);
    placeOverlays();
  });
  // With no destination left the swipe is over, and the stage drops its preview.
  connect(model_, &KingdomShellModel::swipeChanged, this, [this] {
    const auto destination = model_->interactiveDestination();
    if (!destination) return stage_->endPreview();
    stage_->preview(*destination, model_->interactiveProgress(), model_->interactiveDirection(),
                    Theme::color(model_->interactiveAccent(), this));
  });
  connect(model_, &KingdomShellModel::settleStarted, this, &KingdomCalendarView::settle);
  // The week and the month swap in place: the style is read at each composition.
  connect(model_, &KingdomShellModel::calendarStyleChanged, this, [this] {
    // Only the calendar's surface depends on the style being swapped, so other surfaces are left
    // alone. The rebuild gives the stage a new widget, which must be handed the keys; the menus
    // are told in either case.
    if (stage_->surface() == KingdomNavigationSurface::realm(KingdomRealmID::personal)) {
      stage_->rebuild();
      keysToSurface();
    }
    reportToMenus();
  });
  connect(coordinator_.get(), &KingdomCoordinator::snapshotChanged, this, [this] {
    // From the coordinator's first snapshot on, snapshot() has no more use for the provisional
    // one. The exchange empties the member at once and hands the old value over to be freed.
    if (provisional_) FreeMemory::dropSoon(*std::exchange(provisional_, std::nullopt));
    // The screen on show takes the new state in place.
    if (const auto shown = stage_->surface())
      composer_.update(*shown, model_->calendarStyle(), stage_->surfaceWidget());
    // The surface has just been updated in place, so this pass finds it already on the stage and
    // renews only what surrounds it, unless the model has moved elsewhere.
    render(false);
  });
  connect(coordinator_.get(), &KingdomCoordinator::isRefreshingChanged, this, &KingdomCalendarView::renderControls);
  connect(coordinator_.get(), &KingdomCoordinator::isAuxiliaryRefreshingChanged, this,
          &KingdomCalendarView::renderControls);
  connect(&inputs.tovik, &TovikStore::payloadChanged, this, &KingdomCalendarView::renderSidebar);
  // Coming back to the application reads again without forcing anything. Before the first show the
  // coordinator has no stores bound yet, hence the test of bound_, here and in the two handlers
  // below.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive && bound_) coordinator_->refreshAll(actions_->anchor(), false, false, false);
  });
  connect(&inputs.pipeline, &IntegrationSources::didRefresh, this, [this] {
    if (bound_) coordinator_->integrationPipelineDidRefresh();
  });
  connect(&inputs.location, &LocationService::authorizationChanged, this, [this] {
    if (bound_) model_->loadWeatherIfAuthorized();
  });
  // Without a menu bus the bridge stays null, and reportToMenus() then does nothing.
  if (inputs.menuBus) {
    menuBridge_ = new MenuBusBridge(*inputs.menuBus, this, [this](const MenuCommand& c) { handleMenuCommand(c); });
  }
  bindLivePlayback();
  installSurfaceSlots();
  // The stage is still empty, so this pass shows its first surface, without a transition. The
  // slots are installed just before it so that the surface can be composed from them.
  render(false);
}

KingdomCalendarView::~KingdomCalendarView() {
  // The maps go with the children, after this view's own members: their end
  // must not reach it then.
  for (KingdomMapView* map : findChildren<KingdomMapView*>()) QObject::disconnect(map, nullptr, this, nullptr);
  // Deleted by hand, before the members go: its callbacks use snapshot(), which reads
  // coordinator_, and Qt would delete this child only after that member was destroyed.
  delete catcher_;
}

// Replaces the composed surfaces as a whole; a later setSurfaceSlot() puts the composer back in
// charge of the stage.
void KingdomCalendarView::setSurfaceFactory(KingdomSurfaceStage::SurfaceFactory factory) {
  stage_->setSurfaceFactory(std::move(factory));
}

// The slot is filled before the stage is given its factory again, so whatever the stage builds
// from then on includes it.
void KingdomCalendarView::setSurfaceSlot(KingdomSurfaceSlot slot, KingdomSurfaceComposer::Factory factory) {
  composer_.setSlot(slot, std::move(factory));
  stage_->setSurfaceFactory(
      [this](const KingdomNavigationSurface& surface, QWidget* parent) { return composeSurface(surface, parent); });
}

// The factory is stored before the rebuild, so a factions realm already on the stage is composed
// with it in place.
void KingdomCalendarView::setGuildHall(std::function<QWidget*()> factory) {
  guildHall_ = std::move(factory);
  if (stage_->surface() == KingdomNavigationSurface::realm(KingdomRealmID::factions)) stage_->rebuild();
}

// The style is asked of the model at each call, which is why a rebuild is enough to swap the week
// and the month.
QWidget* KingdomCalendarView::composeSurface(const KingdomNavigationSurface& surface, QWidget* parent) {
  return composer_.compose(surface, model_->calendarStyle(), parent);
}

// Made at the first request, as a child of this view. Code that only needs an existing host tests
// overlay_ instead, as placeOverlays() does, so as not to create one.
OverlayHost* KingdomCalendarView::overlay() {
  if (!overlay_) overlay_ = new OverlayHost(this);
  return overlay_;
}

KingdomInvalidationSources KingdomCalendarView::invalidationSources() const {
  // The sources are matched by position, so an entry must keep its place when the list changes.
  return {&inputs_.store,          &inputs_.reminders, &inputs_.vault,          &inputs_.linear,
          &inputs_.todoist,        &inputs_.pipeline,  &inputs_.googleCalendar, &inputs_.guild,
          &kingdom_.questBoardSeen, &inputs_.identity, &kingdom_.territoryOverrides, kingdom_.campaigns};
}

KingdomWeekCalendarMapModel KingdomCalendarView::gridModel(const KingdomRealmSnapshot& snap,
                                                           KingdomCalendarGridSpan span) {
  // A snapshot built on demand before the first rebuild has no revision of
  // its own: its grid is built each time rather than kept under revision 0.
  if (snap.revision == 0) return gridModelCache_.buildNow(actions_->anchor(), snap, span);
  return gridModelCache_.model(actions_->anchor(), snap, span);
}

// Unlike gridModel(), this takes the anchor from its caller and keeps no result. The first day of
// the week comes from the system's locale: Qt::Monday (1) on a French system, Qt::Sunday (7) on an
// American one.
KingdomWeekCalendarMapModel KingdomCalendarView::buildGridModel(const QDateTime& anchor,
                                                                const KingdomRealmSnapshot& snap,
                                                                KingdomCalendarGridSpan span) const {
  return KingdomWeekCalendarMapModel::fromSnapshot(anchor, snap, span, inputs_.clock.timeZone(),
                                                   QLocale::system().firstDayOfWeek());
}

// Returns a copy, so a caller that needs agreeing figures takes one and reads them all from it, as
// render() and renderSidebar() do. The provisional snapshot keeps the time at which it was first
// built and serves until the coordinator publishes.
KingdomRealmSnapshot KingdomCalendarView::snapshot() const {
  if (coordinator_->snapshot()) return *coordinator_->snapshot();
  // Building the window's snapshot here would hold the interface thread for
  // as long as the calendar is large: until the coordinator's first is
  // published (built on the pool from the moment the home is first shown),
  // the home shows the realms with nothing in them yet.
  if (!provisional_) {
    KingdomSnapshotSources nothingYet;
    nothingYet.now = inputs_.clock.now();
    nothingYet.zone = inputs_.clock.timeZone();
    provisional_ = KingdomRealmSnapshot::build(nothingYet);
  }
  return *provisional_;
}

void KingdomCalendarView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!bound_) {
    firstAppearance();
    return;
  }
  // Shown again after the calendar's page took the store's window months
  // away: the kingdom's days are read again, not shown empty.
  const std::optional<DateInterval> window = inputs_.store.currentInterval();
  const Instant anchor = Instant::fromDateTime(actions_->anchor());
  // Both ends count as inside the window. With a window from 1 March to 30 April, an anchor on 15
  // May forces the calendar to be read, one on 10 April does not. With no window at all nothing is
  // asked for.
  if (window && (anchor < window->start || anchor > window->end))
    coordinator_->refreshAll(actions_->anchor(), false, true, false);
}

// Runs once in the view's life, since nothing here clears bound_. The flag is set first, so that
// signals raised during these calls pass the handlers' tests, and the stores are bound before the
// first refresh needs them.
void KingdomCalendarView::firstAppearance() {
  bound_ = true;
  coordinator_->bind(access_, &inputs_.tovik, live_.get(), invalidationSources().list());
  // The auxiliary sources are forced this first time; the calendar is not, and no reminders access
  // is requested.
  coordinator_->refreshAll(actions_->anchor(), false, false, true);
  model_->loadWeatherIfAuthorized();
  model_->start();
}

// Can be called at any time: it compares the model with the stage and changes the surface only
// when they differ. The flag animated matters only for such a change; without it the stage gets no
// direction to move in.
void KingdomCalendarView::render(bool animated) {
  const KingdomNavigationSurface surface = model_->currentNavigationSurface();
  const std::optional<KingdomNavigationSurface> shown = stage_->surface();
  const KingdomNavigationSurface calendar = KingdomNavigationSurface::realm(KingdomRealmID::personal);
  // The map and the realms show the present: the calendar's page, turned
  // months away, goes back to today once left, and with it the store's
  // window (else the map would count the day's quests in a window far away).
  if (shown && *shown == calendar && !(surface == calendar) &&
      CalendarTime::localDate(actions_->anchor(), inputs_.clock.timeZone()) !=
          CalendarTime::localDate(inputs_.clock.now(), inputs_.clock.timeZone()))
    actions_->goToday();
  if (!shown || !(*shown == surface)) {
    // The keys are handed over after the show, once the stage holds the new widget.
    stage_->show(surface, animated ? std::optional<int>(model_->navigationDirection()) : std::nullopt,
                 model_->reduceMotion());
    keysToSurface();
  }
  sheets_->setMapCurrent(surface == KingdomNavigationSurface::map());
  // A tour left with its map never tells its end.
  if (!(surface == KingdomNavigationSurface::map())) setTourActive(false);
  sidebar_->setShown(model_->showsSidebar());
  renderSidebar();
  const KingdomRealmSnapshot snap = snapshot();
  navigationBar_->setSelection(snap.spots, model_->selectedRealm(), !model_->showsKingdomMapReturnControl());
  renderControls();
  renderOnboarding();
  placeOverlays();
  reportToMenus();
}

void KingdomCalendarView::keysToSurface() {
  // The keys go to the surface shown, a new one or the month built in the
  // week's place, unless the user is typing in a field of the home: left
  // where they were, the arrows would turn nothing.
  QWidget* focused = QApplication::focusWidget();
  // The attribute marks widgets that take text input. With no focused widget, or one in another
  // window, nobody is typing here and the surface takes the keys.
  const bool typing = focused && isAncestorOf(focused) && focused->testAttribute(Qt::WA_InputMethodEnabled);
  if (QWidget* screen = stage_->surfaceWidget(); screen && !typing) screen->setFocus(Qt::OtherFocusReason);
}

void KingdomCalendarView::reportToMenus() {
  if (!menuBridge_) return;
  // The last argument says whether the forge panel can be opened at all, that is, whether a
  // callback for it was given.
  menuBridge_->update(KingdomMenuCommands::state(model_->currentNavigationSurface(), model_->calendarStyle(),
                                                 model_->showsSidebar(), bool(inputs_.openForgePanel)));
}

// The cases end in two ways. Those that move the anchor break out of the switch, and the shown
// surface is then refreshed by hand, at the end. Those that return go through the model, whose
// signals bring the view up to date, or through a callback.
void KingdomCalendarView::handleMenuCommand(const MenuCommand& command) {
  using Effect = KingdomMenuCommands::Effect;
  const KingdomNavigationSurface surface = model_->currentNavigationSurface();
  const KingdomNavigationSurface calendar = KingdomNavigationSurface::realm(KingdomRealmID::personal);
  switch (KingdomMenuCommands::effect(command, surface, model_->calendarStyle())) {
    case Effect::none:
      return;
    case Effect::today:
      actions_->goToday();
      break;
    case Effect::previousWeek:
      // A week is always seven days, while a month has 28 to 31, so the month cases use a call of
      // their own.
      actions_->moveAnchorDays(-7);
      break;
    case Effect::nextWeek:
      actions_->moveAnchorDays(7);
      break;
    case Effect::previousMonth:
      actions_->moveAnchorMonths(-1);
      break;
    case Effect::nextMonth:
      actions_->moveAnchorMonths(1);
      break;
    case Effect::showWeek:
    case Effect::showMonth: {
      // Both cases share this branch and tell themselves apart by the command's mode. The style is
      // set before the navigation, so a calendar not yet on the stage is composed in the right
      // style at once instead of being built twice.
      const bool month = command.mode == CalViewMode::month;
      const QString style = month ? QStringLiteral("month") : QStringLiteral("week");
      if (model_->calendarStyle() != style) model_->setCalendarStyle(style);
      if (!(surface == calendar)) model_->navigateToRealm(KingdomRealmID::personal, snapshot().spots);
      return;
    }
    case Effect::toggleSidebar:
      model_->toggleSidebar();
      return;
    case Effect::refresh:
      model_->refreshCurrentSurface();
      return;
    case Effect::openForge:
      if (inputs_.openForgePanel) inputs_.openForgePanel();
      return;
  }
  refreshShownSurface();
}

// Updates the widget on the stage without replacing it, so it keeps the focus. The sidebar follows
// because on the calendar its day is the anchor's.
void KingdomCalendarView::refreshShownSurface() {
  if (const auto shown = stage_->surface()) composer_.update(*shown, model_->calendarStyle(), stage_->surfaceWidget());
  renderSidebar();
}

void KingdomCalendarView::keyPressEvent(QKeyEvent* event) {
  const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
  // Arrows from the numeric pad carry the keypad modifier, which is masked out so that they count
  // as plain. Ctrl+Left still has a modifier left and goes to the base class.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (!arrow || !plain || tourActive_) {
    QWidget::keyPressEvent(event);
    return;
  }
  const bool forwards = event->key() == Qt::Key_Right;
  if (model_->currentNavigationSurface() == KingdomNavigationSurface::realm(KingdomRealmID::personal)) {
    // Takes the same path as the menu's page commands, so the week or month step is chosen in one
    // place.
    handleMenuCommand(MenuCommand::plain(forwards ? MenuCommand::Kind::nextPage : MenuCommand::Kind::prevPage));
    return;
  }
  // Away from the calendar the arrows walk through the realms instead, right by +1 and left by -1.
  model_->cycleRealmSurface(forwards ? 1 : -1, snapshot().spots);
}

// Reads each store afresh. The result is a plain value, which renderOnboarding() compares with the
// last one to see what changed.
KingdomZoneConnections KingdomCalendarView::zoneConnections() const {
  KingdomZoneConnections::Sources sources;
  sources.calendarGranted = inputs_.store.calendarAccess() == CalendarAccess::granted;
  sources.calendarFolderUnreadable = inputs_.store.unreadableCalendarFolder().has_value();
  sources.googleCalendarConnected = inputs_.googleCalendar.isConnected();
  sources.vaultHasFolder = inputs_.vault.hasFolder();
  sources.todoistConnected = inputs_.todoist.isConnected();
  sources.linearConnected = inputs_.linear.isConnected();
  sources.remindersAuthorized = inputs_.reminders.authorized();
  sources.guildMember = inputs_.guild.isMember();
  sources.providers = inputs_.pipeline.providers();
  return KingdomZoneConnections::read(sources);
}

// Empty when no panel is due for the surface shown, given its connections and the panels already
// dismissed.
std::optional<KingdomZoneOnboardingContext> KingdomCalendarView::onboardingContext() const {
  KingdomZoneOnboardingContext::Surface surface;
  surface.isForgeOpen = model_->isForgeOpen();
  surface.isTaskMapOpen = model_->isTaskMapOpen();
  surface.activeRealm = model_->activeRealm();
  return KingdomZoneOnboardingContext::due(surface, zoneConnections(), dismissals_->dismissed());
}

KingdomZoneOnboardingActions KingdomCalendarView::onboardingActions() {
  KingdomZoneOnboardingActions::Ports ports;
  ports.preferences = &inputs_.preferences;
  ports.openSettings = inputs_.openSettings;
  ports.beginTodoistOAuth = [this] { return inputs_.todoist.beginOAuth(); };
  ports.beginLinearOAuth = [this] { return inputs_.linear.beginBackendOAuth(); };
  // Asana and Microsoft are optional: without a store the port stays empty. The pointer itself is
  // captured, so the closure does not depend on the local variable.
  if (AsanaStore* asana = inputs_.asana) ports.beginAsanaOAuth = [asana] { return asana->beginOAuth(); };
  if (MicrosoftStore* microsoft = inputs_.microsoft) {
    ports.beginMicrosoftOAuth = [microsoft] { return microsoft->beginOAuth(); };
  }
  ports.connectVault = [this] { connectVault(); };
  return KingdomZoneOnboardingActions::make(std::move(ports));
}

void KingdomCalendarView::setTourActive(bool active) {
  // render() calls this with false on every pass away from the map; the early return keeps those
  // passes from starting the fade again.
  if (tourActive_ == active) return;
  tourActive_ = active;
  chromeFade_->moveTo(active ? 0 : 1);
  // Comes after the flag is set, since renderOnboarding() reads it and shows no panel during a
  // tour.
  renderOnboarding();
}

void KingdomCalendarView::renderOnboarding() {
  const std::optional<KingdomZoneOnboardingContext> context =
      tourActive_ ? std::nullopt : onboardingContext();
  std::optional<std::pair<KingdomZoneOnboardingContext, KingdomZoneConnections>> wanted;
  if (context) wanted.emplace(*context, zoneConnections());
  if (wanted == onboardingShown_) return;
  // The same panel with other connections is redrawn in place; another one
  // (or none) takes over while the panel shown fades out on its own.
  const bool samePanel = wanted && onboardingShown_ && wanted->first == onboardingShown_->first;
  onboardingShown_ = wanted;
  if (onboarding_ && samePanel) {
    onboarding_->hide();
    // Deleted later because the change may have begun with a click in this very panel, whose
    // handler could still be running.
    onboarding_->deleteLater();
  } else if (onboarding_) {
    onboarding_->leave();
  }
  // A leaving panel is let go of here, so placeOverlays() no longer moves or raises it.
  onboarding_ = nullptr;
  if (!wanted) return;
  // The closure keeps its own copy of the key, since wanted is gone by the time the panel is
  // dismissed.
  const QString key = wanted->first.dismissalKey();
  onboarding_ = new KingdomZoneOnboardingOverlay(
      wanted->first, wanted->second, onboardingActions(), [this, key] { dismissals_->dismiss(key); }, this);
  onboarding_->show();
  onboarding_->appear(inputs_.tick, !samePanel);
  placeOverlays();
}

void KingdomCalendarView::renderSidebar() {
  // A hidden sidebar is not fed, which saves copying the snapshot; sidebarChanged leads to
  // render(), which fills it when it comes back.
  if (!model_->showsSidebar()) return;
  const KingdomRealmSnapshot snap = snapshot();
  KingdomSidebarView::Inputs in;
  in.spots = snap.spots;
  in.demoRealms = snap.demoRealms();
  in.personalTotal = snap.personalTotal;
  in.outsideTotal = snap.outsideTotal;
  in.tovik = inputs_.tovik.payload();
  // The calendar's page where it shows; elsewhere the home shows the
  // present, also past midnight.
  const bool calendar =
      model_->currentNavigationSurface() == KingdomNavigationSurface::realm(KingdomRealmID::personal);
  in.day =
      CalendarTime::localDate(calendar ? actions_->anchor() : inputs_.clock.now(), inputs_.clock.timeZone());
  in.selectedRealm = model_->selectedRealm();
  in.isCompact = model_->isSidebarCompact();
  // The desktop draws the title bar above the window: nothing lies under it.
  in.titlebarInset = 0;
  in.reservesWindowControls = model_->usesFullBleedMapChrome();
  // The home's buttons sit over the column's top, where the title bar
  // holds them elsewhere.
  in.controlsBand = kControlsTop + RoundIconButton::size;
  in.mode = inputs_.store.syncedMode();
  sidebar_->setInputs(in);
}

void KingdomCalendarView::renderControls() {
  sidebarToggle_->setTitle(model_->showsSidebar() ? localized("Masquer la barre latérale")
                                                  : localized("Afficher la barre latérale"));
  // Either kind of refresh marks the button busy, and it cannot start another until both have
  // ended.
  const bool busy = coordinator_->isRefreshing() || coordinator_->isAuxiliaryRefreshing();
  refresh_->setSymbol(busy ? QStringLiteral("hourglass") : QStringLiteral("arrow.clockwise"));
  refresh_->setDisabled(busy);
}

// None of these widgets is in a layout, so they are placed here by hand. The order of the raise()
// calls is the stacking order, the last one on top: buttons, bar, hint, then the onboarding panel
// with the buttons again above it, then the overlay host.
void KingdomCalendarView::placeOverlays() {
  int x = kControlsLeading;
  for (QWidget* button : {static_cast<QWidget*>(sidebarToggle_), static_cast<QWidget*>(switch_),
                          static_cast<QWidget*>(refresh_)}) {
    button->move(x, kControlsTop);
    button->raise();
    // With buttons 28 wide, the three would stand at 84, 120 and 156.
    x += button->width() + 8;
  }
  // The content's geometry is in this view's coordinates, as are those of the floating widgets. A
  // content of 960 by 800 beside a sidebar of 240 has its centre at x 719, so a bar of 400 by 56
  // goes to x 519 and y 800 - 18 - 56 = 726.
  const QRect area = content_->geometry();
  navigationBar_->adjustSize();
  const QSize bar = navigationBar_->sizeHint();
  const int barY = area.y() + area.height() - kBottomPadding - bar.height();
  navigationBar_->setGeometry(area.center().x() - bar.width() / 2, barY, bar.width(), bar.height());
  navigationBar_->raise();
  const QColor border = Theme::color(Theme::border, this);
  // HexArgb names a colour as #AARRGGBB, so replacing two characters from position 1 changes only
  // the alpha: #ff202020 becomes #d9202020, about 85 % opaque. The radius is half the hint's
  // height, which rounds its ends fully.
  hint_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid rgba(%3, %4, %5, 0.5);"
                                      " border-radius: %6px; }")
                           .arg(Theme::color(Theme::text, this).name(),
                                Theme::color(Theme::cardElevated, this).name(QColor::HexArgb).replace(1, 2, "d9"))
                           .arg(border.red())
                           .arg(border.green())
                           .arg(border.blue())
                           .arg((hint_->sizeHint().height()) / 2));
  // Sized after the style sheet is set, as the style can change the size, and before the move,
  // which needs the final width and height.
  hint_->adjustSize();
  hint_->move(area.center().x() - hint_->width() / 2, barY - kHintGap - hint_->height());
  hint_->raise();
  if (onboarding_) {
    // Over the surface and its bar; the home's buttons stay reachable.
    onboarding_->setGeometry(area);
    onboarding_->raise();
    for (QWidget* button : {static_cast<QWidget*>(sidebarToggle_), static_cast<QWidget*>(switch_),
                            static_cast<QWidget*>(refresh_)}) {
      button->raise();
    }
  }
  // Popovers and sheets stand above every floating control.
  if (overlay_) overlay_->raise();
}

// Counts the bar at its tallest rather than at its present height, so the band does not change as
// the bar does.
int KingdomCalendarView::floatingBarBand() {
  return kBottomPadding + KingdomImmersiveNavigationBar::tallestHeight();
}

void KingdomCalendarView::settle() {
  const auto& settle = model_->settle();
  if (!settle) return;
  // The distance eases from where the fingers left it to its resting value.
  settle_->deleteLater();
  settle_ = new EasedValue(inputs_.tick, settle->durationMs, QEasingCurve::OutQuad, model_->interactiveDistance(), this);
  connect(settle_, &EasedValue::moved, this, [this] {
    model_->setInteractiveDistance(settle_->value());
    if (!settle_->moving()) model_->completeSettle();
  });
  settle_->moveTo(settle->target);
  // If the value already rests, for instance with start and target both at 320, no later step
  // would end the settle, so it is completed here.
  if (!settle_->moving()) model_->completeSettle();
}

void KingdomCalendarView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeOverlays();
}

// Only watches: the event goes on to the content, which still handles its own resize or move.
bool KingdomCalendarView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) placeOverlays();
  return QWidget::eventFilter(watched, event);
}

void KingdomCalendarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The colour is looked up at each paint, so a repaint is enough to pick up a change of theme.
  painter.fillRect(rect(), Theme::color(Theme::base, this));
}
