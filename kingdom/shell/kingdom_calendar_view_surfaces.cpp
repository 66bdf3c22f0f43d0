// The kingdom home's actions reached through the app's stores, and the
// screens it composes for its surfaces.

#include "app/settings/calendar_folder_prefs.h"
#include "app/settings/integrations_settings_tab.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "data/expedition_store.h"
#include "data/focus_mode_service.h"
#include "data/inhabitant_store.h"
#include "data/kingdom_actor_identity_store.h"
#include "data/quest_store.h"
#include "data/tovik_store.h"
#include "kingdom/campaigns/kingdom_campaign_creation_sheet.h"
#include "kingdom/campaigns/kingdom_campaign_sheet.h"
#include "kingdom/deadlines/kingdom_deadline_scope_panel.h"
#include "kingdom/deadlines/kingdom_deadlines_map_view.h"
#include "kingdom/deadlines/kingdom_deadlines_resolver.h"
#include "kingdom/forge/kingdom_ticket_forge_map_view.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "kingdom/forge/kingdom_ticket_workspace_menu.h"
#include "kingdom/live/kingdom_live_map_model.h"
#include "kingdom/live/kingdom_live_motion_prefs.h"
#include "kingdom/live/kingdom_live_overlay_view.h"
#include "kingdom/live/kingdom_live_playback.h"
#include "kingdom/live/kingdom_live_summary_dock.h"
#include "kingdom/live/kingdom_live_store.h"
#include "kingdom/map/kingdom_map_layers_view.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/map/kingdom_map_world_state.h"
#include "kingdom/panels/kingdom_rest_store.h"
#include "kingdom/journey/kingdom_journey_tracker_view.h"
#include "kingdom/panels/kingdom_quest_board_marker.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/stores/kingdom_journey_store.h"
#include "kingdom/panels/kingdom_rest_view.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_cosmetics_store.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/reminders/kingdom_reminders_map_view.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_click_through.h"
#include "kingdom/shell/kingdom_connected_task_sources.h"
#include "kingdom/shell/kingdom_day_events.h"
#include "kingdom/shell/kingdom_question.h"
#include "kingdom/shell/kingdom_realm_detail_view.h"
#include "kingdom/shell/kingdom_sidebar_model.h"
#include "kingdom/taskmap/kingdom_task_map_view.h"
#include "kingdom/week/kingdom_month_calendar_view.h"
#include "kingdom/week/kingdom_week_calendar_map_model.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_view.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_view_model.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/calendar_time.h"
#include "platform/clock/clock.h"
#include "platform/preferences/preferences.h"
#include "rules/core/loc.h"
#include "rules/kingdom/journey.h"
#include "rules/quest/tovik_sprites.h"
#include "services/connections/todoist_store.h"
#include "services/guild/guild_service.h"
#include "services/worldboss/world_boss_service.h"
#include "services/linear/linear_auth_store.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"
#include "services/vault/vault_task_completion_resolver.h"

namespace {
// Edited in the general settings.
constexpr const char* kMaxConcurrentActorsKey = "kingdom.live.maxConcurrentActors";

// Makes the workspace the store's selection, then builds the kingdom again
// on its tickets.
QCoro::Task<> chooseTicketWorkspace(LinearAuthStore& linear, QPointer<KingdomCalendarView> view, QString id) {
  // The selection is awaited before the rebuild, so the new snapshot is built from the chosen
  // workspace's tickets and not from those of the one before it.
  co_await linear.selectWorkspace(std::move(id));
  // The kingdom may be closed while the selection is under way: the guarded pointer is then null
  // and the rebuild is skipped, though the workspace stays chosen. The false asks for a rebuild
  // without ingestion.
  if (view) view->coordinator().rebuildSnapshot(false);
}

// The workspace badge beside the tickets realm on the map, as the store has it.
KingdomTicketWorkspaceMenu::Inputs ticketWorkspaceInputs(LinearAuthStore& linear, KingdomCalendarView* view) {
  // With no workspace selected this is empty, and the badge gets an empty name; the list and the
  // selected ID are passed on as the store gives them.
  const std::optional<LinearWorkspace> selected = linear.selectedWorkspace();
  KingdomTicketWorkspaceMenu::Inputs in;
  in.workspaceName = selected ? selected->label() : QString();
  in.workspaces = linear.workspaces();
  in.selectedWorkspaceID = linear.selectedWorkspaceID();
  // The menu's callback can start a coroutine that resumes long after the click, so the view
  // travels as a guarded pointer and not as a raw one. The store is captured by reference and has
  // to outlive both the badge and a selection in progress.
  QPointer<KingdomCalendarView> guard(view);
  in.onSelectWorkspace = [&linear, guard](const QString& id) { chooseTicketWorkspace(linear, guard, id); };
  in.onConnectWorkspace = [&linear] { linear.beginBackendOAuth(); };
  in.compactBadge = true;
  return in;
}
}  // namespace

// Wires the actions to the app's stores, so that the actions themselves need no store types. The
// reference locals below are aliases: a lambda that captures one by reference reaches the store
// itself, not this function's stack, and stays valid after the return as long as the store lives.
// Ports that need the home's own state capture this instead.
KingdomActions::Ports KingdomCalendarView::actionPorts() {
  KingdomActions::Ports p;
  TodoistStore& todoist = inputs_.todoist;
  IntegrationPipelineStore& pipeline = inputs_.pipeline;
  VaultStore& vault = inputs_.vault;
  RemindersStore& reminders = inputs_.reminders;
  LinearAuthStore& linear = inputs_.linear;
  TovikStore& tovik = inputs_.tovik;
  QuestStore& store = inputs_.store;
  // The port is a function and not a list, so the actions see the tasks as they are when they ask.
  // The same goes for the pipeline items and the Linear issues below.
  p.todoistTasks = [&todoist] { return todoist.tasks(); };
  // The Tovik store goes along with the task, as it does for the vault and the reminders; the
  // pipeline's completion below takes the item alone, and side quest credit has a port of its own.
  p.completeTodoist = [&todoist, &tovik](TodoistTask task) { return todoist.complete(std::move(task), tovik); };
  p.pipelineItems = [&pipeline] { return pipeline.items(); };
  p.completePipeline = [&pipeline](IntegrationPipelineItem item) { return pipeline.complete(std::move(item)); };
  p.creditSideQuest = [&tovik](qint64 xp, qint64 gold) { tovik.creditSideQuest(xp, gold); };
  p.completeVault = [&vault, &tovik](VaultSideQuest task) { return vault.complete(std::move(task), tovik); };
  p.activeVaultProfile = [&vault] { return VaultTaskCompletionResolver::activeProfile(vault); };
  p.vaultWriteProblem = [&vault] { return vault.writeProblem(); };
  p.completeReminder = [&reminders, &tovik](SideQuest reminder) {
    return reminders.complete(std::move(reminder), tovik);
  };
  p.linearIssues = [&linear] { return linear.issues(); };
  p.loadIssueDetail = [&linear](LinearIssue issue) { return linear.loadIssueDetailIfNeeded(std::move(issue), false); };
  p.moveIssue = [&linear](LinearIssue issue, LinearWorkflowState state) {
    return linear.moveIssue(std::move(issue), std::move(state));
  };
  p.assignIssue = [&linear](LinearIssue issue, std::optional<LinearTeamMember> member) {
    return linear.assignIssue(std::move(issue), std::move(member));
  };
  p.linearStatusLine = [&linear] { return linear.statusLine(); };
  // The overlay is looked up when the toast is shown, not when the ports are built. The true marks
  // the toast as an error.
  p.showErrorToast = [this](const QString& text) { overlay()->showToast(text, true); };
  p.markSeen = [this](const QStringList& ids) { kingdom_.questBoardSeen.markSeen(ids); };
  p.openInCalendar = [&store](const Quest& quest) { store.openInCalendar(quest); };
  // Quests, reminders and vault quests are read from the published snapshot, not from their
  // stores. An action therefore works on the same state as the screens, which can lag behind a
  // store until the next rebuild.
  p.quests = [this] { return snapshot().quests; };
  p.reminders = [this] { return snapshot().reminders; };
  p.vaultQuests = [this] { return snapshot().vaultQuests; };
  // Both arguments are optional, so the forge can be opened on a person, on a ticket or on
  // neither.
  p.openForge = [this](std::optional<QString> person, std::optional<QString> ticket) {
    model_->openForge(std::move(person), std::move(ticket));
  };
  p.selectRealm = [this](KingdomRealmID realm) { model_->selectRealm(realm); };
  // The coroutine is returned and not awaited here, which leaves it to the actions to wait for the
  // refresh or let it run.
  p.refreshAll = [this](QDateTime around, bool requestReminders, bool forceCalendar, bool forceAuxiliary) {
    return coordinator_->refreshAll(std::move(around), requestReminders, forceCalendar, forceAuxiliary);
  };
  p.refreshAuxiliary = [this](bool requestReminders, bool forceExternal) {
    return coordinator_->refreshAuxiliary(requestReminders, forceExternal);
  };
  // Time and zone come from the injected clock, never from the system directly, so the actions
  // agree with the rest of the kingdom on what now is. The pointer is copied into the lambdas
  // because the local itself ends with this function.
  const Clock* clock = &inputs_.clock;
  p.now = [clock] { return clock->now(); };
  p.zone = [clock] { return clock->timeZone(); };
  return p;
}

QList<KingdomCampaignCreation::AnchorOption> KingdomCalendarView::campaignCreationOptions() const {
  return KingdomCampaignHooks::creationOptions(snapshot(), inputs_.clock.now());
}

// Collects what counts as done for the campaigns from the current snapshot and the two baselines
// kept by the campaign store. Without that store both baselines are empty and the snapshot decides
// alone.
QSet<QString> KingdomCalendarView::campaignCompletedIDs() const {
  const QStringList frozenVault = kingdom_.campaigns ? kingdom_.campaigns->activeVaultBaselineIDs() : QStringList();
  const QStringList frozenCalendar =
      kingdom_.campaigns ? kingdom_.campaigns->activeCalendarBaselineIDs() : QStringList();
  return KingdomCampaignHooks::completedIDs(snapshot(), frozenVault, frozenCalendar, inputs_.clock.now());
}

bool KingdomCalendarView::campaignAnchorAvailable(const Campaigns::Anchor& anchor) const {
  return KingdomCampaignHooks::anchorAvailable(snapshot(), anchor);
}

bool KingdomCalendarView::createCampaign(const Campaigns::Campaign& campaign) {
  // The short circuit makes a missing store and a refused campaign look the same to the caller:
  // false, with the snapshot left as it was.
  if (!kingdom_.campaigns || !kingdom_.campaigns->createCampaign(campaign, inputs_.clock.now())) return false;
  coordinator_->rebuildSnapshot(true);
  return true;
}

QCoro::Task<> KingdomCalendarView::refreshTaskSources() {
  // One after the other: the vault, Todoist, then a forced pipeline refresh.
  co_await inputs_.vault.refresh();
  co_await inputs_.todoist.syncNow();
  co_await inputs_.pipeline.refresh(true);
}

void KingdomCalendarView::startExpedition(const ExpeditionTarget& target, qint64 minutes, bool focus) {
  // Without an expedition store there is nowhere to record a run, so the call ends silently, with
  // no toast.
  if (!kingdom_.expeditions) return;
  try {
    // The start time is the injected clock's, converted to the store's instant type. Ticks and
    // retreats on the live layer convert their times the same way, so start and end are measured
    // on one scale.
    kingdom_.expeditions->start(target, minutes, Instant::fromDateTime(inputs_.clock.now()));
  } catch (const ExpeditionStartError&) {
    // The return after the toast matters: going on would read the store's current run and could
    // hand the Focus mode a run that this call did not start.
    overlay()->showToast(localized("L'expédition n'a pas pu être enregistrée."), true);
    return;
  }
  // The run's end, played on the map, turns it off again.
  const auto started = kingdom_.expeditions->expedition();
  // The run is read back from the store to get its ID, which ties the Focus mode to this very run.
  // The call is made even when the toggle is off: focus is passed along as an argument and is not
  // a condition here.
  if (started && kingdom_.focusMode) kingdom_.focusMode->activate(started->id, focus);
}

// Lets the user choose the vault's folder and loads it. The chooser handed in with the inputs
// comes first; without one, the integration settings' own dialog is opened with this widget as its
// parent.
void KingdomCalendarView::connectVault() {
  // The chooser runs its own event loop; a cancelled one changes nothing.
  const QString folder =
      inputs_.chooseVaultFolder ? inputs_.chooseVaultFolder() : IntegrationsSettingsTab::folderDialog(this)();
  // The checks run in this order so that an empty path never reaches the service. A folder the
  // service refuses also ends here, leaving the flag and the tasks untouched.
  if (folder.isEmpty() || !inputs_.vault.service().setFolder(folder)) return;
  // The flag is raised before the refresh starts, because the task map and the factions realm read
  // it to decide what is connected. The refresh itself is started and not awaited.
  inputs_.vault.setHasFolder(true);
  inputs_.vault.refresh();
}

// What a click on the map leads to. Realms and the world boss go through the shell model and
// change the surface, while campaigns, weekly boss and rest open as sheets over the map. Those
// three get their content in installSurfaceSlots, where each depends on its store being present.
KingdomMapView::Callbacks KingdomCalendarView::mapCallbacks() {
  KingdomMapView::Callbacks c;
  // A building opens its realm; the bridge leads to the world boss's arena.
  c.onSelect = [this](KingdomRealmID realm) { model_->openRealm(realm); };
  c.onOpenCampaigns = [this] { sheets_->open(KingdomSheet::campaigns); };
  c.onOpenWeeklyBoss = [this] { sheets_->open(KingdomSheet::weeklyBoss); };
  // A user not enlisted yet finds there, with no board, the banner to
  // hoist: its marker opens the enlisting panel.
  c.onOpenWorldBoss = [this] { model_->openWorldBossMap(); };
  c.onOpenRest = [this] { sheets_->open(KingdomSheet::rest); };
  // The roster is requested by a signal shared with the live layer's own roster callback, so one
  // listener serves both ways in.
  c.onOpenArchives = [this] { emit rosterRequests_->openRoster(); };
  c.onOpenExpeditionPicker = [this] {
    // The picker is read at the click and not when the map is built. One handed in later therefore
    // works on a map already shown, and until then the click does nothing.
    if (openExpeditionPicker_) openExpeditionPicker_();
  };
  // The welcome waits for the tour's end: its dim would take the tour's clicks.
  c.onTourActiveChanged = [this](bool active) { setTourActive(active); };
  return c;
}

// What the live layer over the map asks for. Offers go to the actions, ticket clicks to the forge,
// seen marks to the stores, and an expedition's steps to the expedition store or the playback.
KingdomLiveOverlayView::Callbacks KingdomCalendarView::liveOverlayCallbacks() {
  KingdomLiveOverlayView::Callbacks c;
  c.onAcceptOffer = [this](const QuestOffers::Offer& offer) { actions_->acceptQuestOffer(offer); };
  c.onQuestOffersSeen = [this](const QStringList& ids) { kingdom_.questBoardSeen.markSeen(ids); };
  // A click on a person opens the forge with that person and no ticket; the next callback does the
  // reverse.
  c.onOpenTicketForge = [this](const KingdomLivePerson& person) { model_->openForge(person.id, std::nullopt); };
  c.onOpenTicket = [this](const QString& ticketID) { model_->openForge(std::nullopt, ticketID); };
  c.onClearEvents = [this] { live_->clearEvents(); };
  c.onSpeechSeen = [this](const QString& id) { live_->markSpeechShown(id); };
  c.onOpenRoster = [this] { emit rosterRequests_->openRoster(); };
  // The tick brings the layer's own time, which is used as given, while a retreat below is stamped
  // with the clock. Both check for the store, since the layer is built whether or not there are
  // expeditions.
  c.onExpeditionTick = [this](const QDateTime& now) {
    if (kingdom_.expeditions) kingdom_.expeditions->resolveIfNeeded(Instant::fromDateTime(now));
  };
  c.onRetreat = [this] {
    if (kingdom_.expeditions) kingdom_.expeditions->retreat(Instant::fromDateTime(inputs_.clock.now()));
  };
  // Ending the expedition goes through the playback and not straight to the store, because the
  // playback holds the expedition services set in bindLivePlayback.
  c.onFinishExpedition = [this] { playback_->finishExpedition(); };
  return c;
}

// Gathers what the map draws, in two stages: first the raw inputs of the world, then the state
// derived from them, with the stores' other answers beside it. An absent optional store leaves its
// field at the default, so the map shows without that feature.
KingdomMapViewModel::Inputs KingdomCalendarView::mapInputs(const KingdomLiveMapModel& cast) const {
  // One copy of the snapshot serves the whole function. Asking again for each field could mix the
  // spots of one state with the offers of another if a rebuild came between.
  const KingdomRealmSnapshot snap = snapshot();
  KingdomMapViewModel::Inputs in;
  // Taken once before the loop. A spot whose realm is in this list is marked as a demo in the last
  // field of its entry.
  const QList<KingdomRealmID> demoRealms = snap.demoRealms();
  for (const KingdomRealmSpot& spot : snap.spots)
    in.spots.append({spot.id, spot.count, spot.personalCount, demoRealms.contains(spot.id)});
  in.selectedRealm = model_->selectedRealm();

  KingdomMapWorldState::Inputs world;
  if (inputs_.worldBoss) world.worldBossBoard = inputs_.worldBoss->latestBoard();
  world.currentWeather = model_->weather();
  // Two separate switches: ambient motion follows the user's preference in the app, reduced motion
  // follows the desktop's animation setting. With the preference on and the desktop's animations
  // off, both fields are true.
  world.ambientMotion = KingdomLiveMotionPrefs::ambientMotionOn(inputs_.preferences);
  world.reduceMotion = !DesktopMotion::animationsEnabled();
  world.questOffers = snap.questOffers;
  // The actors must be in place before the derivation below, which shares the offers out between
  // people on the map and the contract board. They come from the caller's cast, so the offers are
  // assigned to the same people the live layer draws.
  world.actors = cast.mapActors;
  if (kingdom_.giverAliases) world.giverAliases = kingdom_.giverAliases->aliases();
  if (kingdom_.campaigns) world.campaigns = kingdom_.campaigns->campaigns();
  // The journey's step names the campaign the tracker speaks of.
  if (kingdom_.journey) world.mainStep = kingdom_.journey->main();
  world.worldQuestsBoard = snap.worldQuestsBoard;
  // Everything the derivation reads has to be filled in above this line; a field set on world
  // afterwards would not reach the map.
  in.world = KingdomMapWorldState::derive(world);
  in.worldBossBoard = world.worldBossBoard;
  // Until the secret store has answered, the enlistment is unknown: no banner yet.
  in.worldBossRaisesBanner =
      inputs_.worldBoss && inputs_.worldBoss->enlistmentRead() && !inputs_.worldBoss->isEnlisted();
  in.guildSeason = inputs_.guild.currentSeason();

  // From its start until the user ends it, result included: the post stays
  // closed and the live layer, with the expedition's panel, above all.
  in.expeditionRunning = kingdom_.expeditions && kingdom_.expeditions->expedition().has_value();
  in.hasWeeklyBoss = kingdom_.weeklyBoss && kingdom_.weeklyBoss->boss().has_value();
  if (kingdom_.cosmetics) in.placedDecorations = kingdom_.cosmetics->placedDecorations();
  // The level is left at its default until the Tovik payload has loaded. The same progress
  // function serves the sidebar's model, so the two follow one rule.
  if (const auto payload = inputs_.tovik.payload()) in.tovikLevel = KingdomSidebarModel::progress(payload).level;
  in.buildingArt = KingdomMapLayersView::progressiveBuildingsAvailable();
  return in;
}

KingdomMapView::Extras KingdomCalendarView::mapExtras() const {
  KingdomMapView::Extras extras;
  if (kingdom_.weeklyBoss) extras.weeklyBoss = kingdom_.weeklyBoss->boss();
  if (kingdom_.rest) {
    extras.restLevel = kingdom_.rest->assessment().level;
    // The day is worked out in the clock's time zone, so the question is about the user's own day.
    // At 23:30 UTC, for instance, a user one hour ahead is already on the next one.
    extras.restDeclaredToday =
        kingdom_.rest->isRestDeclared(CalendarTime::dayKey(inputs_.clock.now(), inputs_.clock.timeZone()));
  }
  extras.language = Loc::currentLanguage();
  return extras;
}

// Builds the contract board's inputs from a world already derived, so the board and the people on
// the map share one assignment of the offers and neither shows what the other holds.
KingdomQuestBoardMarker::Inputs KingdomCalendarView::contractBoardInputs(const KingdomMapWorldState& world) const {
  KingdomQuestBoardMarker::Inputs in;
  // An offer a person on the map hands over is theirs, not the board's.
  in.offers = world.offerAssignment.orphans;
  in.onAccept = [this](const QuestOffers::Offer& offer) { actions_->acceptQuestOffer(offer); };
  in.onSeen = [this](const QStringList& ids) { kingdom_.questBoardSeen.markSeen(ids); };
  in.linkableActors = world.linkableActors;
  in.worldQuestsBoard = world.worldQuestsBoard;
  const KingdomRealmSnapshot snap = snapshot();
  // Takes the full list of offers together with the assignment, not just the orphans above, since
  // it concerns the offers that are not on this board.
  in.elsewhere =
      KingdomQuestBoardElsewhere::of(snap.questOffers, snap.worldQuestCandidates, world.offerAssignment);
  return in;
}

// Without a journey store the main step and the candidates stay empty; the secondaries and the
// campaign context come from the world and are filled in either way.
KingdomJourneyTrackerModel::Inputs KingdomCalendarView::journeyInputs(const KingdomMapWorldState& world) const {
  KingdomJourneyTrackerModel::Inputs in;
  if (kingdom_.journey) {
    in.main = kingdom_.journey->main();
    in.isChosen = kingdom_.journey->isChosen();
    in.candidates = kingdom_.journey->candidates();
  }
  in.secondaries = Journey::secondaries(world.worldQuestsBoard, 2);
  in.campaignContext = world.trackerCampaignContext;
  return in;
}

// The tracker's callbacks. They are to be built only when the journey store exists, because the
// choice below uses its pointer without a check; installSurfaceSlots calls this inside that very
// test.
KingdomJourneyTrackerModel::Callbacks KingdomCalendarView::journeyCallbacks() {
  KingdomJourneyTrackerModel::Callbacks c;
  // Focusing selects the realm, whereas planning the day below opens it: the two shell model calls
  // are different and not interchangeable.
  c.onFocusRealm = [this](KingdomRealmID realm) { model_->selectRealm(realm); };
  // The card's button: a step is finished, opened or shown by its kind.
  c.onAction = [this](const Journey::Candidate& candidate) {
    return actions_->handleJourneyAction(candidate);
  };
  // Planning the day is done on the personal realm's calendar.
  c.onPlanDay = [this] { model_->openRealm(KingdomRealmID::personal); };
  KingdomJourneyStore* journey = kingdom_.journey;
  c.onChoose = [journey](const QString& id) { journey->choose(id); };
  c.onLaunchCampaign = [this] { sheets_->open(KingdomSheet::campaignCreation); };
  c.onOpenCampaigns = [this] { sheets_->open(KingdomSheet::campaigns); };
  return c;
}

// Feeds a map already on show, from the outside in: first the map's own inputs, then the children
// that read the world derived from them, then the live layer. The cast is worked out once at the
// top and used at both ends, so the actors and the offers they carry match.
void KingdomCalendarView::updateMap(KingdomMapView* map) {
  const KingdomLiveMapModel cast = liveCast();
  map->setInputs(mapInputs(cast), mapExtras());
  const bool tour = !zoneConnections().hasAnySourceAtAll();
  // The map is told only when the answer differs from what its model holds. An ordinary refresh
  // therefore leaves the tour setting alone, and connecting a first source changes it once.
  if (map->model().showsTourReplay() != tour) map->setAutoStartTour(tour);
  // Read back from the map after setInputs, so the children get the world just derived. Taken
  // before that call, it would feed them the previous one.
  const KingdomMapWorldState& world = map->model().inputs().world;
  // The children are looked up and may be missing: the board needs the alias store and the tracker
  // needs the journey store. A null result skips that part and the others are still fed.
  if (auto* board = qobject_cast<KingdomQuestBoardMarker*>(map->child(KingdomMapView::Layer::contractBoard)))
    board->setInputs(contractBoardInputs(world));
  if (auto* tracker = map->findChild<KingdomJourneyTrackerView*>()) tracker->setInputs(journeyInputs(world));
  if (auto* badge = map->findChild<KingdomTicketWorkspaceMenu*>())
    badge->setInputs(ticketWorkspaceInputs(inputs_.linear, this));
  refreshLive(map, cast);
}

void KingdomCalendarView::refreshLive(KingdomMapView* map) { refreshLive(map, liveCast()); }

// The light refresh, for news that does not change the map itself. It keeps the world of the last
// full update, so the offers shown over people are still those of that pass, while actors, events,
// pulses and the summary are new.
void KingdomCalendarView::refreshLive(KingdomMapView* map, const KingdomLiveMapModel& cast) {
  // The playback comes first: it writes the state that the layer draws, so it should know the new
  // actors before the layer gets them. It is fed even when the map has no live layer.
  playback_->setActors(cast.mapActors);
  if (auto* overlay = map->findChild<KingdomLiveOverlayView*>())
    feedLiveOverlay(overlay, cast, map->model().inputs().world);
  if (auto* dock = map->findChild<KingdomLiveSummaryDock*>()) dock->setSummary(cast.summary);
}

// Works out who is on the map from the current snapshot, the vault, Linear and the live store. It
// changes nothing, but it goes through the sources at each call, which is why callers with several
// things to feed pass one result around.
KingdomLiveMapModel KingdomCalendarView::liveCast() const {
  // Colleagues wear their guild character, and the givers of pending offers
  // walk the map as the inhabitants they are.
  QPointer<GuildService> guild(&inputs_.guild);
  // Filled by position, so the order has to follow the fields of the struct: identity, Tovik,
  // mode, sprite profiles, profile lookup, inhabitants. Without an inhabitant store the book is an
  // empty list.
  const KingdomLiveMapModel::Sources sources{
      inputs_.identity,
      inputs_.tovik,
      inputs_.store.syncedMode(),
      inputs_.guild.linearSpriteProfiles(),
      [guild](const QStringList& emails) {
        // The lookup is a function that may be kept, so it holds the guild service by guarded
        // pointer and answers that there is no profile once the service is gone.
        return guild ? guild->memberProfile(emails) : std::optional<GuildMemberProfile>();
      },
      inputs_.inhabitants ? inputs_.inhabitants->book() : QList<Inhabitant>()};
  return KingdomLiveMapModel::make(snapshot(), inputs_.vault, inputs_.linear, *live_, sources, inputs_.clock.now(),
                                   inputs_.clock.timeZone());
}

// Collects by value what the week is built from, so the build can run away from this thread
// without touching the stores or this widget. It has to be called where the stores may be read.
KingdomWeekModelBuilds::Inputs KingdomCalendarView::weekInputs() const {
  KingdomWeekModelBuilds::Inputs in;
  in.snapshot = snapshot();
  in.anchor = actions_->anchor();
  in.zone = inputs_.clock.timeZone();
  // The first day of the week follows the system's locale, not the language chosen in the app: an
  // app shown in French on a system whose week starts on Sunday gets weeks from Sunday.
  in.firstDayOfWeek = QLocale::system().firstDayOfWeek();
  in.now = inputs_.clock.now();
  // Revision 0 means that no snapshot has been published yet. Provisional ones all share that
  // number, so a grid found under it could belong to another state; the cache is not even asked.
  if (in.snapshot.revision != 0) {
    const QString key = KingdomGridModelCache<KingdomWeekCalendarMapModel>::keyOf(
        in.anchor, in.snapshot, KingdomCalendarGridSpan::week);
    // The grid is copied out of the cache, so the inputs stay whole if the cache drops or replaces
    // its entry while the week is being built.
    if (const KingdomWeekCalendarMapModel* kept = gridModelCache_.find(key)) in.grid = *kept;
  }
  const KingdomLiveMapModel cast = liveCast();
  in.actors = KingdomWeekActorRef::from(cast.mapActors);
  // The player walks the week whoever the map counts as the user: the
  // character's vocation, else the mode's guardian.
  const RPGMode mode = inputs_.store.syncedMode();
  const auto payload = inputs_.tovik.payload();
  // Two steps down: the vocation's sprite when the payload names one that has art for this mode,
  // else the guardian's. With no payload yet the first lookup is made with no vocation, and an
  // empty answer again gives the guardian.
  in.spriteAssetName = TovikSprites::assetName(mode, payload ? payload->vocation : std::nullopt)
                           .value_or(TovikSprites::assetName(mode, VocationRole::gardien));
  return in;
}

// Decides whether a grid about to be built is worth keeping. A grid already in the inputs came
// from the cache, so keeping it again would gain nothing.
QString KingdomCalendarView::newWeekGridKey(const KingdomWeekModelBuilds::Inputs& in) {
  // A snapshot built on demand before the first rebuild has no revision of
  // its own: its grid is not kept under revision 0.
  if (in.grid || in.snapshot.revision == 0) return {};
  return KingdomGridModelCache<KingdomWeekCalendarMapModel>::keyOf(in.anchor, in.snapshot,
                                                                   KingdomCalendarGridSpan::week);
}

// Requests the week around the current anchor and gives it to the view when ready. The anchor is
// read here, so callers must move it first.
void KingdomCalendarView::showWeek(KingdomWeekLiveView* view) {
  KingdomWeekModelBuilds::Inputs in = weekInputs();
  // The key is computed before the inputs are moved into the request; after the move there would
  // be nothing left to derive it from.
  const QString key = newWeekGridKey(in);
  weekBuilds_->request(std::move(in),
                       [this, shown = QPointer<KingdomWeekLiveView>(view), key](KingdomWeekLiveModel model) {
                         // The grid is stored before the model is moved into the view, since the
                         // move would empty its base. It is kept even when the view has closed in
                         // the meantime, so reopening the same week can reuse the work.
                         if (!key.isEmpty()) gridModelCache_.keep(key, model.base);
                         // The result may arrive after the user has left the week; the guarded
                         // pointer is then null and the model is dropped.
                         if (shown) shown->setModel(std::move(model));
                       });
}

// Hands the live layer its full set of inputs in one go. Mount and expedition stay empty without
// their stores, which the layer has to accept as no mount and no run.
void KingdomCalendarView::feedLiveOverlay(KingdomLiveOverlayView* overlay, const KingdomLiveMapModel& cast,
                                          const KingdomMapWorldState& world) const {
  KingdomLiveOverlayView::Inputs in;
  in.model = cast;
  in.events = live_->events();
  in.pulses = live_->pulses();
  // Offers held by people on the map. The orphans of the same assignment go to the contract board
  // instead, in contractBoardInputs.
  in.questOffersByActorID = world.offerAssignment.byActor;
  if (kingdom_.cosmetics) in.mount = kingdom_.cosmetics->equippedMount();
  if (kingdom_.expeditions) in.expedition = kingdom_.expeditions->expedition();
  overlay->setInputs(std::move(in));
}

// Connects the playback to the live store, the preferences and the optional stores. It belongs to
// the kingdom screen and not to a map, so these connections are made against the stores and look
// for the map on show at the moment of each signal.
void KingdomCalendarView::bindLivePlayback() {
  // Each played signal is remembered by the store, so it never plays again.
  KingdomLiveStore* live = live_.get();
  playback_->setOnMapSignalPlayed([live](const QString& id) { live->markMapSignalPlayed(id); });
  Preferences* preferences = &inputs_.preferences;
  auto limit = [preferences] {
    // The preference is read at each call, with the playback's own default when nothing is stored.
    // The lambda serves both the first setting and later changes, so the two cannot drift apart.
    return int(preferences->integerValue(QString::fromLatin1(kMaxConcurrentActorsKey))
                   .value_or(KingdomLivePlayback::kDefaultMaxConcurrentActors));
  };
  playback_->setMaxConcurrentActors(limit());
  connect(preferences, &Preferences::changed, this, [this, limit](const QString& key) {
    // The signal reports every preference that changes; the key is compared so that unrelated ones
    // do not touch the playback.
    if (key == QLatin1String(kMaxConcurrentActorsKey)) playback_->setMaxConcurrentActors(limit());
  });
  // News plays on the live layer in sight: made elsewhere, it waits in the
  // store and walks once the map shows again.
  connect(live, &KingdomLiveStore::mapSignalsChanged, this, [this, live] {
    // On another surface the cast gives null and nothing is played. The same holds for a map built
    // without a live layer.
    const auto* map = qobject_cast<KingdomMapView*>(stage_->surfaceWidget());
    const QWidget* layer = map ? map->child(KingdomMapView::Layer::liveOverlay) : nullptr;
    // Nothing is lost when the layer is hidden: the signals are not marked as played, and the
    // layer's shown signal passes the playable ones to the playback when it comes on screen.
    if (layer && layer->isVisible()) playback_->mapSignalsChanged(live->playableMapSignals());
  });
  // Only the current user's character rides the equipped mount.
  auto mount = [this] {
    // Left empty when there is no store or no mount. The empty value is passed on as well, so
    // taking a mount off clears the speed set by the one before.
    std::optional<double> speed;
    if (kingdom_.cosmetics) {
      if (const auto item = kingdom_.cosmetics->equippedMount()) speed = item->movementSpeedMultiplier;
    }
    playback_->setUserMountSpeed(speed);
  };
  // Run once by hand, because the signal connected below reports changes only and would say
  // nothing of a mount already equipped.
  mount();
  if (kingdom_.cosmetics) connect(kingdom_.cosmetics, &KingdomCosmeticsStore::choicesChanged, this, mount);
  // Both stores are needed, since the playback takes them by reference. With one missing, it is
  // never given the expedition services and does not follow the runs.
  if (kingdom_.expeditions && kingdom_.focusMode) {
    playback_->setExpeditionServices(*kingdom_.expeditions, *kingdom_.focusMode, inputs_.tovik);
    connect(kingdom_.expeditions, &ExpeditionStore::changed, this, [this] { playback_->expeditionChanged(); });
  }
  // The first cast is set here, before a map has been opened, so that the comparison below has
  // something to compare against.
  playback_->setActors(liveCast().mapActors);
  // A giver first met by a rebuild is written to the book after that
  // rebuild has fed the screens: the cast is worked out again then, and the
  // screen on show takes it in place when someone new walks in. A book that
  // only noted when people were last seen changes nobody on the map.
  if (inputs_.inhabitants) {
    connect(inputs_.inhabitants, &InhabitantStore::bookChanged, this, [this] {
      const KingdomLiveMapModel cast = liveCast();
      // Compared with what the playback already has: if the actors are equal, the change was
      // bookkeeping and no screen is touched.
      if (cast.mapActors == playback_->actors()) return;
      playback_->setActors(cast.mapActors);
      // The shown surface is fed through its slot's own updater, which works out its inputs again
      // and so picks up the newcomer. With no surface open there is nothing to feed, and the
      // playback alone is up to date.
      if (const auto shown = stage_->surface())
        composer_.update(*shown, model_->calendarStyle(), stage_->surfaceWidget());
    });
  }
}

// Registers how each surface is made and how it is fed. A slot is a pair: a factory that builds
// the screen under the given parent and an updater that gives new inputs to a screen already
// there. Most pairs share one input lambda, so the first showing and later refreshes agree. Slots
// that need the animation tick or the URL opener are left out when it is absent, because their
// code uses those pointers without a further check.
void KingdomCalendarView::installSurfaceSlots() {
  // The realm map, its world derived anew from the stores at each refresh.
  if (inputs_.tick) {
    composer_.setSlot(KingdomSurfaceSlot::map,
                      {[this](const KingdomNavigationSurface&, QWidget* parent) -> QWidget* {
                         // A new map is built each time the factory runs, so whatever must survive
                         // from one showing to the next lives in this view: the live state, the
                         // playback and the stores.
                         auto* map = new KingdomMapView(*inputs_.tick, inputs_.scheduler, inputs_.preferences,
                                                        mapCallbacks(), parent);
                         map->setReduceMotion(!DesktopMotion::animationsEnabled());
                         // The tour opens by itself over a kingdom with nothing connected yet.
                         map->setAutoStartTour(!zoneConnections().hasAnySourceAtAll());
                         // One cast for the whole construction: the map, the summary, the live
                         // layer and the playback all start from the same people.
                         const KingdomLiveMapModel cast = liveCast();
                         // This has to come before the children are created, because the board,
                         // the tracker and the live layer read the world that the map derives from
                         // these inputs.
                         map->setInputs(mapInputs(cast), mapExtras());
                         // The marker takes the alias store by reference, so without that store
                         // the map has no contract board at all; updateMap allows for this by
                         // looking the board up.
                         if (kingdom_.giverAliases) {
                           map->setContractBoard(new KingdomQuestBoardMarker(
                               contractBoardInputs(map->model().inputs().world), *kingdom_.giverAliases, overlay(),
                               inputs_.tick, map));
                         }
                         // Stays null without a journey store. It is passed on as such, and the
                         // summary dock is added in either case.
                         QWidget* tracker = nullptr;
                         if (kingdom_.journey) {
                           tracker = new KingdomJourneyTrackerView(inputs_.preferences, inputs_.clock,
                                                                   journeyInputs(map->model().inputs().world),
                                                                   journeyCallbacks(), inputs_.tick, map);
                         }
                         map->setHeadsUpChildren(tracker, new KingdomLiveSummaryDock(cast.summary, map));
                         map->setTicketWorkspaceMenu(
                             new KingdomTicketWorkspaceMenu(ticketWorkspaceInputs(inputs_.linear, this), map));
                         // The live layer draws what the kingdom's playback writes; the
                         // playback outlives it and starts its launch spacing afresh each
                         // time the layer comes on screen.
                         if (kingdom_.giverAliases) {
                           auto* live = new KingdomLiveOverlayView(
                               *liveState_,
                               {inputs_.clock, inputs_.scheduler, *inputs_.tick, overlay(), *kingdom_.giverAliases},
                               liveOverlayCallbacks(), map);
                           // This picks up what was left waiting while no layer was visible: the
                           // signals still playable are read from the store at the moment the
                           // layer appears, not when it is built.
                           connect(live, &KingdomLiveOverlayView::shown, this,
                                   [this] { playback_->shown(live_->playableMapSignals()); });
                           // The map is the receiver here and not this view, so the connection
                           // ends with the map it belongs to.
                           connect(live, &KingdomLiveOverlayView::hoverRaisedChanged, map,
                                   &KingdomMapView::setLiveHoverRaised);
                           // The layer is fed before the map takes it, so it has its people and
                           // events from the start.
                           feedLiveOverlay(live, cast, map->model().inputs().world);
                           KingdomClickThrough::install(live);
                           map->setLiveOverlay(live);
                         }
                         // Outside the test above on purpose: the playback follows the new cast
                         // even when no live layer could be built.
                         playback_->setActors(cast.mapActors);
                         // The guild's season and the world board, fetched again when stale.
                         inputs_.guild.refreshSeasonIfStale();
                         if (inputs_.worldBoss) inputs_.worldBoss->refreshBoardIfStale();
                         return map;
                       },
                       [this](QWidget* screen) { updateMap(static_cast<KingdomMapView*>(screen)); }});
    // A run that starts or ends opens or closes the post at once; a new
    // season, world board or journey shows as it comes.
    auto refreshMap = [this] {
      // These connections are made once, at installation, and not per map. The map is therefore
      // looked up at each signal, and on another surface the cast yields null and the signal
      // passes without effect.
      if (auto* map = qobject_cast<KingdomMapView*>(stage_->surfaceWidget())) updateMap(map);
    };
    if (kingdom_.expeditions) connect(kingdom_.expeditions, &ExpeditionStore::changed, this, refreshMap);
    connect(&inputs_.guild, &GuildService::changed, this, refreshMap);
    if (kingdom_.journey) connect(kingdom_.journey, &KingdomJourneyStore::journeyChanged, this, refreshMap);
    if (inputs_.worldBoss) connect(inputs_.worldBoss, &WorldBossService::changed, this, refreshMap);
    // The live layer and the summary take the store's news and the mount
    // as they come, without rebuilding the map.
    auto refreshLiveLayer = [this] {
      // Same lookup as above, but it takes the light path: the world is not derived again, which
      // suits news that can come often.
      if (auto* map = qobject_cast<KingdomMapView*>(stage_->surfaceWidget())) refreshLive(map);
    };
    connect(live_.get(), &KingdomLiveStore::eventsChanged, this, refreshLiveLayer);
    connect(live_.get(), &KingdomLiveStore::pulsesChanged, this, refreshLiveLayer);
    connect(live_.get(), &KingdomLiveStore::linearDoneAnnouncementsChanged, this, refreshLiveLayer);
    if (kingdom_.cosmetics)
      connect(kingdom_.cosmetics, &KingdomCosmeticsStore::choicesChanged, this, refreshLiveLayer);
  }

  // The household task map, fed the snapshot's household at each refresh.
  if (inputs_.urlOpener) {
    // Used by both the factory and the updater. It reads everything again at each call and returns
    // a complete set of inputs, so the screen never has to merge old and new values.
    auto taskInputs = [this] {
      const KingdomRealmSnapshot snap = snapshot();
      KingdomTaskMapInputs in;
      in.tasks = snap.taskQuests;  // the vault's, then Todoist's and the services' items
      in.profiles = inputs_.vault.profiles();
      in.taskLists = inputs_.vault.taskLists();
      in.activityEvents = inputs_.vault.activityEvents();
      in.creditProfileId = inputs_.vault.creditProfileId();
      for (auto it = live_->completedByProfileID().cbegin(); it != live_->completedByProfileID().cend(); ++it) {
        // The live store counts in a wider type than the task map's inputs, hence the explicit
        // narrowing to int.
        in.completedByProfileID.insert(it.key(), static_cast<int>(it.value()));
      }
      in.mode = inputs_.store.syncedMode();
      if (const auto payload = inputs_.tovik.payload()) in.playerVocationId = payload->vocation;
      // The language chosen in the app, not the system's locale, so dates and numbers match the
      // texts around them.
      in.locale = QLocale(Loc::currentLanguage());
      KingdomTaskMapViewInputs view;
      view.model = KingdomTaskMapModel(in);
      view.productiveItems = snap.productiveItems;
      view.connectedSources = connectedTaskSources(inputs_.vault.hasFolder(), inputs_.todoist.connection().has_value(),
                                                   inputs_.pipeline.providers(), in.locale);
      view.hasNestrovaFolder = !view.connectedSources.isEmpty();
      // The time is fixed at the moment of the refresh; the rows keep it until the next set of
      // inputs arrives.
      view.rowContext = {in.mode, inputs_.clock.now(), inputs_.clock.timeZone(), Loc::currentLanguage()};
      view.locale = in.locale;
      return view;
    };
    composer_.setSlot(KingdomSurfaceSlot::tasks,
                      {[this, taskInputs](const KingdomNavigationSurface&, QWidget* parent) -> QWidget* {
                         // The profile is read from the shell model when the screen is built and
                         // given to its constructor. The updater does not pass it again, so
                         // another profile needs a new screen.
                         auto* map =
                             new KingdomTaskMapView(inputs_.scheduler, inputs_.clock, *inputs_.urlOpener,
                                                    model_->taskProfileID(), parent);
                         map->onCompleteTask = [this](const VaultSideQuest& task) {
                           return actions_->completeVaultTask(task);
                         };
                         map->onRefresh = [this] { refreshTaskSources(); };
                         map->onConnect = [this] { connectVault(); };
                         map->onClose = [this] { model_->closeCurrentMapSurface(); };
                         map->setAnimationTick(inputs_.tick);
                         map->setInputs(taskInputs());
                         return map;
                       },
                       [taskInputs](QWidget* screen) {
                         // The cast is unchecked: it relies on the composer giving an updater the
                         // widget made by the same slot's factory. A factory replaced for this
                         // slot must come with its own updater.
                         static_cast<KingdomTaskMapView*>(screen)->setInputs(taskInputs());
                       }});
  }

  // The factions realm: the guild hall, and beside it the household vault's
  // tasks as the snapshot has them at each refresh.
  auto vaultTasks = [this](KingdomRealmDetailView* detail) {
    // Passes the snapshot's vault quests together with the folder flag, so that an empty list with
    // a folder can be told from no folder at all.
    detail->setVaultTasks(
        snapshot().vaultQuests, inputs_.vault.hasFolder(),
        {inputs_.store.syncedMode(), inputs_.clock.now(), inputs_.clock.timeZone(), Loc::currentLanguage()});
  };
  composer_.setSlot(
      KingdomSurfaceSlot::realmDetail,
      {[this, vaultTasks](const KingdomNavigationSurface&, QWidget* parent) -> QWidget* {
         // Stays empty without a URL opener, and the realm is then built without the vault's
         // wiring. The vault tasks are still passed to it afterwards.
         std::optional<KingdomRealmDetailView::Vault> vault;
         if (inputs_.urlOpener) {
           vault = KingdomRealmDetailView::Vault{
               inputs_.urlOpener, [this](const VaultSideQuest& task) { actions_->completeVaultTask(task); },
               [this] { inputs_.vault.refresh(); }, [this] { connectVault(); }};
         }
         auto* detail =
             new KingdomRealmDetailView(guildHall_ ? guildHall_() : new QWidget, std::move(vault), parent);
         vaultTasks(detail);
         return detail;
       },
       [vaultTasks](QWidget* screen) { vaultTasks(static_cast<KingdomRealmDetailView*>(screen)); }});

  // The living week around the actions' anchor. Moving the anchor shows the
  // new week at once (a crowded one once built on the pool); the refresh it
  // starts feeds it again when done.
  composer_.setSlot(
      KingdomSurfaceSlot::week,
      {[this](const KingdomNavigationSurface&, QWidget* parent) -> QWidget* {
         // The actions have to exist before the view, as its constructor takes them, yet they must
         // reach that view. They share this holder, which is empty while the view is being built
         // and is filled just after. Being a guarded pointer, it also turns null when the view is
         // destroyed.
         auto week = std::make_shared<QPointer<KingdomWeekLiveView>>();
         auto moved = [this, week] {
           if (*week) showWeek(*week);
         };
         KingdomWeekLiveView::Actions actions;
         actions.onPreviousWeek = [this, moved] {
           // The anchor is moved first and the week shown second, because showWeek reads the
           // anchor from the actions. From the 15th, for example, it goes to the 8th and the week
           // around the 8th is requested; the reverse order would show the old week again.
           actions_->moveAnchorDays(-7);
           moved();
         };
         actions.onNextWeek = [this, moved] {
           actions_->moveAnchorDays(7);
           moved();
         };
         actions.onToday = [this, moved] {
           actions_->goToday();
           moved();
         };
         actions.onSelectDate = [this, moved](const QDateTime& date) {
           actions_->selectDate(date);
           moved();
         };
         actions.onSwitchToMonth = [this] { model_->setCalendarStyle(QStringLiteral("month")); };
         actions.onClose = [this] { model_->closeCurrentMapSurface(); };
         QuestStore* store = &inputs_.store;
         actions.activateSet = [store](std::optional<QString> setID) { store->activateSet(std::move(setID)); };
         actions.toggleCalendar = [store](const QString& calendarID) { store->toggleCalendar(calendarID); };
         actions.openInCalendar = [store](const Quest& quest) { store->openInCalendar(quest); };
         // A plain pointer to a process-wide store, which outlives the screen. The month and the
         // deadlines use the same one, so a move made on one is known to the others.
         actions.moves = &kingdom_.territoryOverrides;
         actions.questDetail = [this](const Quest& quest, KingdomWeekQuestDetail::Wiring wiring, QWidget* parent) {
           // The factory is looked up when a quest is opened, so one set after the week was built
           // still counts. Without one the answer is null, and the week has to do without a card.
           return weekQuestDetail_ ? weekQuestDetail_(quest, std::move(wiring), parent) : nullptr;
         };
         // The span limits the deletion to the chosen occurrence; the other events of a recurring
         // series stay.
         actions.deleteOccurrence = [store](const Quest& quest) { store->deleteEvent(quest, EventSpan::thisEvent); };
         actions.refreshAnswers = [store](const Quest& quest) { store->refreshRSVP(quest, false); };
         // The screen opens on its week built at once.
         const KingdomWeekModelBuilds::Inputs in = weekInputs();
         // Built here on the calling thread, unlike showWeek, which goes through the request. The
         // constructor needs a finished model, and the screen would otherwise open empty.
         KingdomWeekLiveModel model = KingdomWeekModelBuilds::build(in);
         // The key is empty when the grid came from the cache or the snapshot has no revision. The
         // grid has to be kept before the model is moved into the view below.
         if (const QString key = newWeekGridKey(in); !key.isEmpty()) gridModelCache_.keep(key, model.base);
         auto* view = new KingdomWeekLiveView(
             std::move(model), std::move(actions),
             {inputs_.clock, inputs_.scheduler, inputs_.tick, overlay(), floatingBarBand()}, parent);
         *week = view;
         return view;
       },
       [this](QWidget* screen) { showWeek(static_cast<KingdomWeekLiveView*>(screen)); }});

  // The month table around the same anchor, moved a month at a time.
  auto monthModel = [this] {
    // Goes through the cache shared with the week, under its own span, so returning to a month
    // over the same snapshot does not build it again.
    return gridModel(snapshot(), KingdomCalendarGridSpan::month);
  };
  composer_.setSlot(
      KingdomSurfaceSlot::month,
      {[this, monthModel](const KingdomNavigationSurface&, QWidget* parent) -> QWidget* {
         // The same holder as for the week, for the same reason: the actions are made before the
         // view that they update.
         auto month = std::make_shared<QPointer<KingdomMonthCalendarView>>();
         auto moved = [month, monthModel] {
           // The month is built at once on this thread, with no request in between, so the new
           // table is in place when the click returns.
           if (*month) (*month)->setModel(monthModel());
         };
         KingdomMonthCalendarView::Actions actions;
         actions.onPreviousMonth = [this, moved] {
           // A calendar month and not a fixed number of days. As with the week, the anchor moves
           // before the model is asked for.
           actions_->moveAnchorMonths(-1);
           moved();
         };
         actions.onNextMonth = [this, moved] {
           actions_->moveAnchorMonths(1);
           moved();
         };
         actions.onToday = [this, moved] {
           actions_->goToday();
           moved();
         };
         actions.onSwitchToWeek = [this] { model_->setCalendarStyle(QStringLiteral("week")); };
         actions.onClose = [this] { model_->closeCurrentMapSurface(); };
         QuestStore* store = &inputs_.store;
         actions.activateSet = [store](std::optional<QString> setID) { store->activateSet(std::move(setID)); };
         actions.openInCalendar = [store](const Quest& quest) { store->openInCalendar(quest); };
         actions.moves = &kingdom_.territoryOverrides;
         actions.toggleCalendar = [store](const QString& calendarID) { store->toggleCalendar(calendarID); };
         auto* view = new KingdomMonthCalendarView(
             monthModel(), std::move(actions),
             {inputs_.clock, inputs_.scheduler, overlay(), inputs_.tick, floatingBarBand()}, parent);
         *month = view;
         return view;
       },
       [monthModel](QWidget* screen) { static_cast<KingdomMonthCalendarView*>(screen)->setModel(monthModel()); }});

  // The deadlines realm, its sections resolved again at each refresh.
  auto deadlines = [this] {
    // Resolved from the snapshot and from the vault and Linear stores as they are now, so a ticket
    // changed since the last rebuild already shows in its new state at the next refresh.
    return KingdomDeadlinesMapModel{KingdomDeadlinesResolver::resolve(
        snapshot(), inputs_.vault.profiles(), inputs_.vault.creditProfileId(), inputs_.linear.issues(),
        inputs_.linear.teams(), inputs_.linear.viewerName(), inputs_.identity.identity(), inputs_.clock.now(),
        QLocale(Loc::currentLanguage()))};
  };
  composer_.setSlot(
      KingdomSurfaceSlot::deadlines,
      {[this, deadlines](const KingdomNavigationSurface&, QWidget* parent) -> QWidget* {
         KingdomDeadlinesMapCallbacks callbacks;
         callbacks.onCompleteTask = [this](const VaultSideQuest& task) {
           return actions_->completeVaultTask(task);
         };
         callbacks.onCompleteReminder = [this](const SideQuest& reminder) {
           return actions_->completeDeadlineReminder(reminder);
         };
         callbacks.onMoveLinearIssue = [this](LinearIssue issue, LinearWorkflowState state) {
           return actions_->moveLinearIssue(std::move(issue), std::move(state));
         };
         callbacks.onAssignLinearIssue = [this](LinearIssue issue, std::optional<LinearTeamMember> member) {
           return actions_->assignLinearIssue(std::move(issue), std::move(member));
         };
         // The three flags ask for the reminders and force both the calendar and the auxiliary
         // sources. The refresh is centred on the calendar's anchor, not on today, so it covers
         // the period the user was looking at.
         callbacks.onRefresh = [this] { coordinator_->refreshAll(actions_->anchor(), true, true, true); };
         callbacks.onClose = [this] { model_->closeCurrentMapSurface(); };
         callbacks.territories = &kingdom_.territoryOverrides;
         auto* map = new KingdomDeadlinesMapView(deadlines(), KingdomDeadlinesLinear::of(inputs_.linear),
                                                 std::move(callbacks),
                                                 {&inputs_.clock, inputs_.urlOpener, inputs_.store.syncedMode()},
                                                 inputs_.tick, parent);
         map->watch(inputs_.linear);
         return map;
       },
       [deadlines](QWidget* screen) { static_cast<KingdomDeadlinesMapView*>(screen)->setModel(deadlines()); }});

  // The reminders tower, with the user's sprite as the live map draws it
  // (none when no actor is the user).
  if (inputs_.urlOpener && inputs_.tick) {
    // The user's sprite is taken from the live cast, so a guild character or another look given
    // there shows in the tower too.
    auto reminderInputs = [this] {
      const KingdomRealmSnapshot snap = snapshot();
      KingdomRemindersMapInputs in;
      in.reminders = snap.reminders;
      in.authorized = inputs_.reminders.authorized();
      in.payload = inputs_.tovik.payload();
      const KingdomLiveMapModel cast = liveCast();
      for (const KingdomMapActor& actor : cast.mapActors) {
        // The search stops at the first actor marked as the user; further ones would not change
        // the result.
        if (!actor.isCurrentUser) continue;
        in.currentTovikSpriteAssetName = actor.spriteAssetName;
        break;
      }
      if (kingdom_.cosmetics) in.mount = kingdom_.cosmetics->equippedMount();
      return in;
    };
    composer_.setSlot(
        KingdomSurfaceSlot::reminders,
        {[this, reminderInputs](const KingdomNavigationSurface&, QWidget* parent) -> QWidget* {
           KingdomRemindersMapActions actions;
           RemindersStore* reminders = &inputs_.reminders;
           // The reminders are the to-dos of the folder of calendars: with
           // none chosen yet, the general settings are where to choose it.
           actions.onRefresh = [reminders, preferences = &inputs_.preferences,
                                chooseFolder = onboardingActions().authorizeReminders] {
             if (!CalendarFolderPrefs::isChosen(*preferences)) {
               // The action was copied when the screen was built and may be empty, so it is tested
               // before the call. Either way the return below skips the refresh, since no folder
               // is there to read from.
               if (chooseFolder) chooseFolder();
               return;
             }
             reminders->refresh(true);
           };
           actions.onComplete = [this](const SideQuest& reminder) {
             return actions_->completeDeadlineReminder(reminder);
           };
           QuestStore* store = &inputs_.store;
           TovikStore* tovik = &inputs_.tovik;
           // Mode and payload are passed as functions, so the screen can ask for them when it
           // needs them and get the current ones; the inputs beside them are fixed until the next
           // refresh.
           return new KingdomRemindersMapView(
               reminderInputs(), std::move(actions),
               {inputs_.clock, inputs_.scheduler, *inputs_.tick, *inputs_.urlOpener,
                [store] { return store->syncedMode(); }, [tovik] { return tovik->payload(); }},
               parent);
         },
         [reminderInputs](QWidget* screen) {
           static_cast<KingdomRemindersMapView*>(screen)->setInputs(reminderInputs());
         }});
  }

  // The ticket forge, fed the live map's Linear people at each rebuild. The
  // followed ticket outlives one opening of the forge.
  if (inputs_.urlOpener && inputs_.tick) {
    // Held by the slot's factory and not by a screen. Closing the forge destroys its model but not
    // this value, and the next model starts from it.
    auto followed = std::make_shared<std::optional<QString>>();
    composer_.setSlot(
        KingdomSurfaceSlot::forge,
        {[this, followed](const KingdomNavigationSurface&, QWidget* parent) -> QWidget* {
           const KingdomLiveMapModel cast = liveCast();
           const std::optional<LinearWorkspace> workspace = inputs_.linear.selectedWorkspace();
           // Filled by position, in the order people, announcements, person, ticket, followed
           // ticket, workspace name. Person and ticket come from the shell model, where openForge
           // left them, and are read at this opening alone. With no workspace selected the name
           // falls back to the service's own.
           KingdomTicketForgeModel::Inputs in{cast.linearPeople,      cast.linearDoneAnnouncements,
                                              model_->forgePersonID(), model_->forgeTicketID(),
                                              *followed,
                                              workspace ? workspace->label() : QStringLiteral("Linear")};
           KingdomTicketForgeModel::Callbacks callbacks;
           callbacks.onLinearDone = [this](const LinearIssue& issue, const LinearWorkflowState& state) {
             actions_->recordLinearDone(issue, state);
           };
           callbacks.onRefresh = [this] { coordinator_->refreshTicketForge(); };
           callbacks.onClose = [this] { model_->closeCurrentMapSurface(); };
           // The adapter is created first because the model keeps a reference to it. Both are
           // handed to the map together further down, so neither is left without the other.
           auto linear = std::make_unique<LinearAuthStoreForgeLinear>(inputs_.linear);
           auto model = std::make_unique<KingdomTicketForgeModel>(std::move(in), *linear, inputs_.scheduler,
                                                                  *inputs_.urlOpener, std::move(callbacks));
           linear->watch(*model);
           // Connected before the model appears, so that a ticket followed or a failure reported
           // while it starts is not missed.
           QObject::connect(model.get(), &KingdomTicketForgeModel::followedTicketIDChanged,
                            [followed](const std::optional<QString>& id) { *followed = id; });
           QObject::connect(model.get(), &KingdomTicketForgeModel::linearFailed,
                            [this](const QString& line) { overlay()->showToast(line, true); });
           QuestStore* store = &inputs_.store;
           const Clock* clock = &inputs_.clock;
           auto questName = [store, clock](const LinearIssue& issue) {
             // The mode and the time are read at each call, so the quest names follow a change of
             // mode without a new forge.
             return issue.questDisplayTitle(store->syncedMode(), clock->now(), clock->timeZone()).questName;
           };
           // The reference is taken before the pointer is moved away. Moving a unique_ptr changes
           // the owner and not the object, so it still holds after the map has adopted the model.
           KingdomTicketForgeModel& forge = *model;
           auto* map = new KingdomTicketForgeMapView(forge, *inputs_.tick, inputs_.scheduler, inputs_.clock,
                                                     std::move(questName), {}, parent);
           map->adopt(std::move(linear), std::move(model));
           // Started last, once the map exists, the signals are connected and the ownership is
           // settled, so whatever it sets off finds everything in place.
           forge.appear();
           return map;
         },
         [this](QWidget* screen) {
           // A refresh changes the people and the announcements alone. The model on show keeps its
           // person, its ticket and whatever the user is doing there.
           const KingdomLiveMapModel cast = liveCast();
           static_cast<KingdomTicketForgeMapView*>(screen)->model().setPeople(cast.linearPeople,
                                                                              cast.linearDoneAnnouncements);
         }});
  }

  // The stage asks composeSurface for its screens, which gives this view a say over each surface
  // before the composer's slots are used.
  stage_->setSurfaceFactory(
      [this](const KingdomNavigationSurface& surface, QWidget* parent) { return composeSurface(surface, parent); });

  // The realm map's sheets whose screens are the kingdom's own.
  if (KingdomRestStore* rest = kingdom_.rest) {
    // The sheet's content is a function called when the sheet is to be shown, so a new screen is
    // made from the store's state at that time. Without the rest store the sheet is given no
    // content here.
    const Clock* clock = &inputs_.clock;
    sheets_->setContent(KingdomSheet::rest, [rest, clock](std::function<void()> close) -> QWidget* {
      return new KingdomRestView(*rest, *clock, std::move(close));
    });
  }
  if (KingdomCampaignStore* campaigns = kingdom_.campaigns) {
    sheets_->setContent(KingdomSheet::campaignCreation, [this, campaigns](std::function<void()> close) -> QWidget* {
      QList<WorldQuests::Realm> activeRealms;
      for (const Campaigns::Campaign& campaign : campaigns->campaigns()) {
        // Counted when the sheet opens, from the campaigns as they are then. The list has one
        // entry per active campaign, so two active in one realm would name it twice.
        if (campaign.status == Campaigns::Campaign::Status::active) activeRealms.append(campaign.realm);
      }
      return new KingdomCampaignCreationSheet(
          campaignCreationOptions(), activeRealms, inputs_.clock,
          [this](const Campaigns::Campaign& campaign) { return createCampaign(campaign); }, std::move(close));
    });
    sheets_->setContent(KingdomSheet::campaigns, [this, campaigns](std::function<void()> close) -> QWidget* {
      KingdomCampaignSheet::Inputs in;
      // The completed IDs are worked out once, at the opening, and stay fixed while the sheet is
      // up. Whether an anchor is available is a function instead, answered from the snapshot of
      // the moment.
      in.completedIDs = campaignCompletedIDs();
      in.anchorAvailable = [this](const Campaigns::Anchor& anchor) { return campaignAnchorAvailable(anchor); };
      // The list gives way to the creation sheet.
      in.onCreateNew = [this] {
        // The list is closed before the creation sheet is opened, so the two are not stacked and
        // the new sheet is not the one that gets closed.
        sheets_->close(KingdomSheet::campaigns);
        sheets_->open(KingdomSheet::campaignCreation);
      };
      in.onDismiss = std::move(close);
      in.askClose = [this](const QString& title, const QString& message, std::function<void()> confirm,
                           std::function<void()> keep) {
        // The question is shown on the home's overlay and not inside the sheet. The two callbacks
        // are moved in, and the answer decides which one runs: closing the campaign or keeping it.
        KingdomQuestion::ask(*overlay(), title, message, localized("Clore la campagne"), localized("Garder"),
                             std::move(confirm), std::move(keep));
      };
      return new KingdomCampaignSheet(*campaigns, inputs_.clock, std::move(in));
    });
  }
  if (KingdomWeeklyBossStore* weeklyBoss = kingdom_.weeklyBoss) {
    sheets_->setContent(KingdomSheet::weeklyBoss, [weeklyBoss](std::function<void()> close) -> QWidget* {
      // The closing callback goes to the view model and not to the view, so leaving the sheet is
      // decided there along with the rest of the boss's logic.
      return new KingdomWeeklyBossView(new KingdomWeeklyBossViewModel(weeklyBoss, std::move(close)));
    });
  }
}
