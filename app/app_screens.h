#pragma once
// The screens the application is made with, handed in as main() hands them
// (the calendar page, the menu-bar item's board, the forge panel and the
// kingdom home over the kingdom's own stores), so that a program starting
// the application the same way (the start-up probes of bench/) starts
// exactly it. Header only: the screens' libraries link the app's library,
// so only the programs gathering them all include this.

#include <functional>

#include "app/calendar_home_host.h"
#include "app/kingdom_home_inputs.h"
#include "app/tovik_mac_app.h"
#include "app/ui/overlay_host.h"
#include "calendar/board/quest_board_view.h"
#include "calendar/card/kingdom_week_quest_card.h"
#include "calendar/forge/forge_panel_controller.h"
#include "calendar/screen/week_calendar_page.h"
#include "data/expedition_store.h"
#include "data/focus_mode_service.h"
#include "data/world_quests_store.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/panels/kingdom_rest_store.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_world_boss_screens.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_cosmetics_store.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/stores/kingdom_journey_store.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"
#include "platform/shortcuts/launched_focus_hooks.h"
#include "rules/kingdom/expedition_candidate.h"
#include "services/linear/linear_auth_store.h"
#include "social/expeditions/expedition_picker_view.h"
#include "social/guild/guild_hall_view.h"

namespace AppScreens {

// The kingdom's own stores, one each for the process, beside the app's.
struct KingdomProcessStores {
  KingdomTerritoryOverrideStore territoryOverrides;
  KingdomQuestBoardSeenStore questBoardSeen;
  KingdomCampaignChronicleStore campaignChronicle;
  KingdomCampaignStore campaigns;
  KingdomJourneyStore journey;
  KingdomRestStore rest;
  KingdomGiverAliasStore giverAliases;
  KingdomCosmeticsStore cosmetics;
  KingdomWeeklyBossStore weeklyBoss;
  ExpeditionStore expeditions;
  // The programs chosen in the settings turn the Focus mode on and off.
  LaunchedFocusHooks focusHooks;
  FocusModeService focusMode;
  WorldQuestsStore worldQuests;

  KingdomProcessStores(const AppFolders& folders, const Clock& clock, Preferences& preferences,
                       ProcessLauncher& processes)
      : territoryOverrides(folders, clock),
        questBoardSeen(folders, clock, preferences),
        campaignChronicle(folders, clock),
        campaigns(folders, clock, campaignChronicle),
        journey(folders, clock, &campaigns),
        rest(folders, clock),
        giverAliases(folders, clock, preferences),
        cosmetics(folders, clock),
        weeklyBoss(folders, clock),
        expeditions(folders, clock, Instant::fromDateTime(clock.now())),
        focusHooks(preferences, processes),
        focusMode(preferences, focusHooks),
        worldQuests(folders, clock) {}

  KingdomCalendarView::KingdomStores stores() {
    return {territoryOverrides, questBoardSeen, &campaigns,   &journey,   &rest,       &giverAliases,
            &cosmetics,         &weeklyBoss,    &expeditions, &focusMode, &worldQuests};
  }
};

inline CalendarPage weekPage(const CalendarPageInputs& in) {
  QWidget* parent = in.parent;
  auto* page = new WeekCalendarPage(in.store, in.preferences, parent);
  page->addSidebar(in.character, in.titleLabel);
  if (in.guild) page->addGuild(*in.guild, in.openGuildHall, in.openSettings);
  if (in.openings && in.urlOpener) page->attachOpenings(*in.openings, *in.urlOpener);
  if (in.urlOpener) page->setUrlOpener(*in.urlOpener);
  page->setPlaceServices(in.places);
  page->setLinkServices(in.links);
  page->setRefreshHooks(in.refresh);
  page->setInvitationServices(in.invitations, in.contacts);
  if (in.onSwitchHomeMode) page->setSwitchHomeMode(in.onSwitchHomeMode);
  if (in.sideQuests) page->attachSideQuests(*in.sideQuests);
  // Its buttons and keys move the menus' marks too, and its palette
  // button opens the home's palette.
  if (auto* home = qobject_cast<CalendarHomeHost*>(parent)) {
    QObject::connect(page, &WeekCalendarPage::modeChanged, home,
                     [home](CalViewMode mode) { home->handleMenuCommand(MenuCommand::setMode(mode)); });
    QObject::connect(page, &WeekCalendarPage::menuStateChanged, home,
                     [home, page] { home->followScreen(page->menuState()); });
    QObject::connect(page, &WeekCalendarPage::paletteRequested, home, &CalendarHomeHost::openPalette);
  }
  return CalendarPage{page, [page](CalViewMode mode) { page->setMode(mode); }, true,
                      [page](const MenuCommand& command) { return page->handleMenuCommand(command); }, true};
}

inline QWidget* questBoard(const QuestBoardInputs& in) {
  QuestBoardView::Actions actions;
  actions.showWeek = in.showWeek;
  actions.accept = in.accept;
  actions.calendarAccessDecided = in.calendarAccessDecided;
  actions.openURL = [opener = &in.urlOpener](const QUrl& url) { opener->open(url); };
  return new QuestBoardView(in.store, {in.preferences, in.places, in.links}, std::move(actions));
}

// One controller for the app's life; the hot key and the menu item toggle
// it, the kingdom's forging commands open it.
inline TovikMacApp::ForgePanelCalls forgePanel(QuestStore& store, LocationService& location, AnimationTick& tick,
                                               QObject* owner) {
  auto* controller = new ForgePanelController(store, location, owner, &tick);
  return {[controller] { controller->toggle(); }, [controller] { controller->open(); }};
}

// The kingdom home over the stores (which outlive every home made).
inline std::function<QWidget*(const KingdomHomeInputs&)> kingdomHome(
    KingdomCalendarView::KingdomStores kingdomStores, Preferences& preferences) {
  return [kingdomStores, &preferences](const KingdomHomeInputs& in) -> QWidget* {
    auto* home = new KingdomCalendarView(in, kingdomStores, in.parent);
    // The map's post opens the expedition picker over the home; "Partir"
    // sets the chosen target off for the chosen minutes.
    LinearAuthStore* linear = &in.linear;
    const Clock* now = &in.clock;
    home->setExpeditionPicker([home, linear, now, &preferences] {
      const KingdomRealmSnapshot snap = home->snapshot();
      const QList<ExpeditionCandidate> candidates = ExpeditionCandidateBuilder::build(
          linear->issues(), snap.vaultQuests, snap.questsOfDay(now->now(), now->timeZone()), now->now(),
          now->timeZone());
      auto onStart = [home](const ExpeditionCandidate& candidate, qint64 minutes, bool focus) {
        home->startExpedition(candidate.target, minutes, focus);
      };
      auto* picker = new ExpeditionPickerView(new ExpeditionPickerModel(candidates, preferences, onStart));
      OverlayHost* overlay = home->overlay();
      QObject::connect(picker, &ExpeditionPickerView::closeRequested, overlay,
                       [overlay, picker] { overlay->close(picker); });
      overlay->showSheet(picker);
    });
    // The living week's quest card, from the calendar side.
    QuestStore* weekStore = &in.store;
    QuestEditServices weekEdit;
    weekEdit.invitations = in.invitations;
    weekEdit.contacts = in.contacts;
    home->setWeekQuestDetail([weekStore, &preferences, weekEdit](const Quest& quest,
                                                                 KingdomWeekQuestDetail::Wiring wiring,
                                                                 QWidget* parent) -> QWidget* {
      return KingdomWeekQuestCard::make(*weekStore, preferences, quest, std::move(wiring), parent, weekEdit);
    });
    if (!in.tick) return home;
    // The screens of the social side, beside the kingdom's own.
    AnimationTick* tick = in.tick;
    QuestStore* store = &in.store;
    const Clock* clock = &in.clock;
    GuildService* guild = &in.guild;
    KingdomWorldBossScreens::install(home, in);
    // The factions realm: the guild hall in its frame.
    home->setGuildHall([=]() -> QWidget* {
      auto* hall =
          new GuildHallView(new GuildHallModel(*guild, *clock, [store] { return store->syncedMode(); }), *tick);
      // Its ranking card above the home's floating controls.
      hall->showPopoversIn(home->overlay());
      return hall;
    });
    return home;
  };
}

}  // namespace AppScreens
