// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "kingdom/core/testing/coordinator_publication.h"
#include "kingdom/shell/kingdom_calendar_view.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>

#include "app/connected_services.h"
#include "app/settings/calendar_folder_prefs.h"
#include "app/settings/settings_view.h"
#include "app/testing/window_pointer.h"
#include "app/tovik_mac_app.h"
#include "app/ui/animation_tick.h"
#include "app/ui/calendar_home_mode_toggle_button.h"
#include "app/ui/hot_spot.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "data/expedition_store.h"
#include "data/focus_mode_service.h"
#include "data/own_addresses.h"
#include "data/world_quests_store.h"
#include "kingdom/campaigns/kingdom_campaign_creation_sheet.h"
#include "kingdom/campaigns/kingdom_campaign_sheet.h"
#include "kingdom/deadlines/kingdom_deadline_scope_panel.h"
#include "kingdom/deadlines/kingdom_deadlines_map_view.h"
#include "kingdom/forge/kingdom_ticket_forge_map_view.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "kingdom/forge/kingdom_ticket_workspace_menu.h"
#include "kingdom/journey/kingdom_journey_tracker_view.h"
#include "kingdom/live/kingdom_live_overlay_state.h"
#include "kingdom/live/kingdom_live_overlay_view.h"
#include "kingdom/live/kingdom_live_playback.h"
#include "kingdom/live/kingdom_live_store.h"
#include "kingdom/live/kingdom_live_summary_dock.h"
#include "kingdom/map/kingdom_map_building_overlay_view.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_dismissals.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_panel.h"
#include "kingdom/panels/kingdom_archives_view.h"
#include "kingdom/panels/kingdom_quest_board_marker.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/panels/roster/kingdom_roster_view.h"
#include "kingdom/panels/treasury/kingdom_treasury_view.h"
#include "kingdom/reminders/kingdom_reminders_map_view.h"
#include "kingdom/reminders/reminder_empty_panel.h"
#include "kingdom/shell/kingdom_immersive_navigation_bar.h"
#include "kingdom/shell/kingdom_realm_detail_view.h"
#include "kingdom/shell/kingdom_sidebar_view.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/stores/kingdom_journey_store.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "kingdom/taskmap/kingdom_task_map_view.h"
#include "kingdom/taskmap/kingdom_todoist_tasks_view.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/ui/kingdom_press_button_style.h"
#include "kingdom/week/kingdom_month_calendar_bastion.h"
#include "kingdom/week/kingdom_month_calendar_view.h"
#include "kingdom/week/kingdom_week_calendar_banner.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "kingdom/week/kingdom_week_mini_month_strip.h"
#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/color_scheme/system_color_scheme.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/places/fake_position_source.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/process_launcher/recording_process_launcher.h"
#include "platform/shortcuts/recording_focus_hooks.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/calendar_time.h"
#include "rules/integrations/side_quest.h"
#include "social/expeditions/expedition_focus_view.h"
#include "social/expeditions/expedition_result_view.h"

namespace {

// The kingdom home over the whole app's stores, on stand-ins of the desktop.
struct KingdomCalendarViewTest : ::testing::Test, KingdomAppTestBed {
  // Declared before campaigns because the campaign store is built over *chronicle. Members are
  // destroyed in reverse order, so the campaign store goes first and is not left with a chronicle
  // that is already gone.
  std::unique_ptr<KingdomCampaignChronicleStore> chronicle;
  std::unique_ptr<KingdomCampaignStore> campaigns;
  // This store, the aliases and the journey stay null unless a test creates them, and view()
  // passes whatever the pointers hold at that moment. A test that needs one of them on the map
  // must therefore create it before it calls view() or shownView(); created later, it would not
  // reach that home.
  std::unique_ptr<ExpeditionStore> expeditions;
  std::unique_ptr<KingdomGiverAliasStore> giverAliases;
  std::unique_ptr<KingdomJourneyStore> journey;
  RecordingFocusHooks focusHooks;
  // Built from focusHooks, so it must stay declared after it: members are initialised in the order
  // of their declaration, and the recorder has to exist by then. The tests read focusHooks.calls()
  // to learn what the service did.
  FocusModeService focusMode{prefs, focusHooks};
  // Not owned. The test that sets it keeps the store as a local variable declared before its home,
  // so the home is destroyed first.
  WorldQuestsStore* worldQuests = nullptr;
  // Counts how often a home asked to switch to the other calendar mode. The lambda that view()
  // hands to homeInputs() captures this fixture, so homes made one after the other in a test add
  // to the same count.
  int switches = 0;
  // Handed over when view() builds the inputs, so it has to be set before the home is made. The
  // tests' choosers capture their locals by reference, which lets a reply change afterwards
  // without a new home.
  std::function<QString()> chooseFolder;  // the vault's folder chooser

  // startApp() comes before the two stores. The chronicle is built first because the campaign
  // store takes a reference to it, and both share the test bed's folders and clock with the rest
  // of the app.
  void SetUp() override {
    DesktopMotion::overrideForTesting(false);
    startApp();
    chronicle = std::make_unique<KingdomCampaignChronicleStore>(folders, clock);
    campaigns = std::make_unique<KingdomCampaignStore>(folders, clock, *chronicle);
  }
  // The override is static state that outlives the fixture. Without this reset it would still hold
  // in the next test run by the same process, whatever fixture that one uses.
  void TearDown() override { DesktopMotion::overrideForTesting(std::nullopt); }

  // An event of the "travail" calendar, offered with it, starting in an hour.
  StoreEvent workEvent(const QString& name, const QString& title, int minutes) {
    // Offering the calendar here, as a side effect, spares the callers from doing it. It sets the
    // whole list of calendars, so a test that wants others must set them after its last call of
    // workEvent(). Repeated calls, as in a loop, leave the same single calendar.
    calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
    StoreEvent event;
    event.identifier = QStringLiteral("travail/") + name;
    event.calendarId = QStringLiteral("travail");
    event.title = title;
    // Relative to the test's clock and not to the machine's, so the event falls on the day the
    // tests name, 2025-03-17. With 30 minutes the end is 1800 seconds after the start, and
    // occurrenceDate equals the start, as for an occurrence that was never moved.
    event.start = clock.now().addSecs(3600);
    event.end = event.start.addSecs(60 * minutes);
    event.occurrenceDate = event.start;
    return event;
  }

  // The same, that many days later.
  StoreEvent workEventLater(const QString& name, const QString& title, int days, int minutes) {
    StoreEvent event = workEvent(name, title, minutes);
    // The start, the end and the occurrence date move together: the length stays what workEvent()
    // gave it and the occurrence date still equals the start. With 18 * 7 days, for instance, the
    // event begins 126 days and one hour after now.
    event.start = event.start.addDays(days);
    event.end = event.end.addDays(days);
    event.occurrenceDate = event.start;
    return event;
  }

  // Builds a home that is neither sized nor shown, for tests that look at what holds before the
  // first publication or that must set something up first. The home gets plain pointers to the
  // fixture's stores; as the tests hold it in a local variable, it is destroyed before them.
  std::unique_ptr<KingdomCalendarView> view(AnimationTick* tick = nullptr,
                                            std::function<void()> openSettings = {}) {
    KingdomHomeInputs in = homeInputs(tick, [this] { ++switches; });
    in.openSettings = std::move(openSettings);
    in.chooseVaultFolder = chooseFolder;
    KingdomCalendarView::KingdomStores stores{*overrides, *seen, campaigns.get()};
    stores.expeditions = expeditions.get();
    stores.giverAliases = giverAliases.get();
    stores.journey = journey.get();
    stores.focusMode = &focusMode;
    stores.worldQuests = worldQuests;
    return std::make_unique<KingdomCalendarView>(in, stores);
  }

  // The home at the window's size, on show, its first snapshot published.
  std::unique_ptr<KingdomCalendarView> shownView(AnimationTick* tick = nullptr,
                                                 std::function<void()> openSettings = {}) {
    // The wait returns at the first publication, which may come before the calendar's events have
    // been read or while a newer rebuild is still running. Tests that depend on the events, or on
    // a quiet coordinator, go on to call settles().
    auto home = view(tick, std::move(openSettings));
    home->resize(1440, 900);
    home->show();
    waitForPublication(home->coordinator());
    return home;
  }

  // The screen on the home's stage, when it is a `Screen`.
  template <class Screen>
  static Screen* onStage(KingdomCalendarView& home) {
    // Gives null when another kind of screen is on the stage, so the tests use it both to fetch a
    // screen and to prove that a navigation took place. The pointer is good only until the stage
    // changes screens; fetch it again after a navigation.
    return qobject_cast<Screen*>(home.stage()->surfaceWidget());
  }

  // Runs the scheduler until the kingdom's refresh is over and `done` holds.
  bool settles(KingdomCalendarView& home, const std::function<bool()>& done) {
    // Polls for at most 5 seconds and returns false when the time is up, so callers wrap it in
    // ASSERT_TRUE. The work on the test's scheduler runs only if someone runs it, hence runDue()
    // at each poll. `done` is evaluated last and, by short circuit, only when the coordinator is
    // neither refreshing nor rebuilding: a condition with side effects does not see the states in
    // between.
    return QTest::qWaitFor(
        [&] {
          scheduler.runDue();
          return !home.coordinator().isRefreshing() && !home.coordinator().isRebuilding() && done();
        },
        5000);
  }
};

// The day's world-quest board is drawn, kept and handed to the map by the
// first refresh of a shown home.
TEST_F(KingdomCalendarViewTest, TheDaysWorldQuestBoardIsDrawnAndReachesTheSnapshot) {
  WorldQuestsStore store(folders, clock);
  // Must come before shownView(), which reads the pointer while it builds the home's stores. The
  // store itself is declared before the home so that it outlives it.
  worldQuests = &store;
  auto home = shownView();
  ASSERT_TRUE(settles(*home, [&] { return home->coordinator().snapshot().has_value(); }));
  ASSERT_TRUE(store.board().has_value());
  // The fixed date ties the board to the test clock's day. The comparison below then shows that
  // the snapshot carries this same board, and the last check that it was also written to its file.
  EXPECT_EQ(store.board()->dayKey, QStringLiteral("2025-03-17"));
  ASSERT_TRUE(home->coordinator().snapshot()->worldQuestsBoard.has_value());
  EXPECT_EQ(home->coordinator().snapshot()->worldQuestsBoard->dayKey, store.board()->dayKey);
  EXPECT_TRUE(QFile::exists(folders.dataFile(QString::fromLatin1(WorldQuestsStore::kFileName))));
}

// The list of sources is part of what this test holds: its length, and its first, ninth and last
// places. Adding or reordering an invalidation source means updating these figures. The home is
// made with view() because one already shown would be bound before the first check.
TEST_F(KingdomCalendarViewTest, BindsOnceWithTheTwelveSourcesWhenFirstShown) {
  auto home = view();
  const QList<QObject*> sources = home->invalidationSources().list();
  ASSERT_EQ(sources.size(), 12);
  EXPECT_EQ(sources.first(), &app->questStore());
  EXPECT_EQ(sources[8], seen.get());
  EXPECT_EQ(sources.last(), campaigns.get());
  // Before binding the snapshot is built from the stores at once.
  EXPECT_FALSE(home->isBound());
  EXPECT_EQ(home->snapshot().spots.size(), 6);
  home->resize(1440, 900);
  home->show();
  EXPECT_TRUE(home->isBound());
  // The first refresh may publish twice: a window not shown yet is shown
  // at once while a newer request for it is still being built, which a
  // slow machine makes more likely. Shown again, the bound home starts
  // no refresh of its own.
  ASSERT_TRUE(settles(*home, [&] { return home->coordinator().snapshot().has_value(); }));
  const quint64 bound = home->coordinator().snapshot()->revision;
  EXPECT_GE(bound, 1u);
  home->hide();
  home->show();
  EXPECT_TRUE(home->isBound());
  EXPECT_FALSE(home->coordinator().isRefreshing());
  // Waiting for nothing but a quiet coordinator gives a refresh started by the second show() the
  // time to publish. Without it the revision could be compared too early and match although a new
  // snapshot was on its way.
  ASSERT_TRUE(settles(*home, [] { return true; }));
  EXPECT_EQ(home->coordinator().snapshot()->revision, bound);
}

// The calendar's page took the store's window months away while the home
// was hidden: shown again, the home reads its own days again, and the
// menu-bar clock, which leaves a window a screen shows, is not what brings
// them back.
TEST_F(KingdomCalendarViewTest, ShownAgainAfterTheWindowWentMonthsAwayTheHomeReadsItsDaysAgain) {
  calendars.setEvents({workEvent(QStringLiteral("revue.ics"), QStringLiteral("Revue"), 30)});
  auto home = shownView();
  ASSERT_TRUE(settles(*home, [&] { return home->coordinator().snapshot().has_value(); }));
  QuestStore& store = app->questStore();
  const Instant now = Instant::fromDateTime(clock.now());
  home->hide();
  const QDateTime far = clock.now().addDays(200);
  store.setViewedDate(far);
  QCoro::waitFor(store.ensureWindow(far, 120, 35));
  // Proves that the loaded window has really left today. If it still held now, the wait after
  // show() would succeed at once and say nothing about the home reading its days again.
  ASSERT_TRUE(store.currentInterval() && store.currentInterval()->start > now);

  home->show();
  // Waits for the interval to hold now, both ends included. The event an hour from now is then
  // among the quests again, which the count of one confirms.
  ASSERT_TRUE(settles(*home, [&] {
    return store.currentInterval() && store.currentInterval()->start <= now &&
           now <= store.currentInterval()->end;
  }));
  EXPECT_EQ(store.quests().size(), 1);
}

// The home's snapshot is the coordinator's, built on the worker pool: made
// over a loaded window, before it is shown and once shown until the first
// publication, the home shows the realms empty rather than building the
// window's snapshot on the interface thread, and then the one published.
TEST_F(KingdomCalendarViewTest, UntilTheFirstPublicationTheHomeShowsTheRealmsEmptyNotABuildOfItsOwn) {
  calendars.setEvents({workEvent(QStringLiteral("conseil"), QStringLiteral("Conseil"), 30)});
  // The window is loaded before the home exists, so the store already holds a quest. Over an empty
  // store the emptiness checked below would hold even for a home that built a snapshot of its own.
  QCoro::waitFor(app->questStore().loadWindow(clock.now(), 3));
  auto home = view();
  home->resize(1440, 900);
  // Empty means more than no quests: the six realm spots must be there, each of them counting
  // nothing. A snapshot without any spots would also have a total of zero, hence the check of the
  // size beside the sum.
  const auto empty = [](const KingdomRealmSnapshot& snap) {
    qint64 counted = 0;
    for (const KingdomRealmSpot& spot : snap.spots) counted += spot.count;
    return snap.quests.isEmpty() && snap.spots.size() == 6 && counted == 0;
  };
  EXPECT_TRUE(empty(home->snapshot())) << "before it is shown";
  home->show();
  ASSERT_TRUE(home->isBound());
  // Nothing has run the event loop since show(), so a snapshot built on the pool cannot have been
  // delivered yet. If one were there, the next check would no longer look at the state before the
  // first publication.
  ASSERT_FALSE(home->coordinator().snapshot().has_value()) << "published before the event loop turned";
  EXPECT_TRUE(empty(home->snapshot())) << "shown, before the first publication";
  waitForPublication(home->coordinator());
  EXPECT_EQ(home->snapshot().quests.size(), 1);
  // Sharing and not mere equality: the home's list must be the coordinator's own data through Qt's
  // implicit sharing. A home that built an equal list by itself would pass a comparison of the
  // contents and fail here.
  EXPECT_TRUE(home->snapshot().quests.isSharedWith(home->coordinator().snapshot()->quests));
  EXPECT_EQ(home->sidebar()->inputs().spots, home->coordinator().snapshot()->spots) << "the sidebar takes it";
}

TEST_F(KingdomCalendarViewTest, EachSurfaceShowsTheScreenHandedInForItsSlotAndTheBaseColourOtherwise) {
  // No frame tick is given, and on such a home the map and the reminders slots are left bare,
  // while the task map and the deadlines still get their screens. The tests that need the map or
  // the tower pass an AnimationTick.
  auto home = shownView();
  // An empty slot: a bare widget over the base colour.
  const auto showsBase = [&] {
    // Compares the exact class. A qobject_cast to QWidget would succeed for any screen, since they
    // all derive from it, whereas the meta-object of a subclass declared with Q_OBJECT differs
    // from QWidget's own.
    return home->stage()->surfaceWidget()->metaObject() == &QWidget::staticMetaObject;
  };
  EXPECT_TRUE(showsBase()) << "the realm map is another's screen";
  home->model().openTaskMap(std::nullopt);
  EXPECT_NE(onStage<KingdomTaskMapView>(*home), nullptr);
  home->model().openRealm(KingdomRealmID::deadlines);
  EXPECT_NE(onStage<KingdomDeadlinesMapView>(*home), nullptr);
  home->model().openRealm(KingdomRealmID::reminders);
  EXPECT_TRUE(showsBase());

  // A screen handed in later plugs into its slot, and the one on show is
  // built again with it.
  home->setSurfaceSlot(
      KingdomSurfaceSlot::reminders,
      {[](const KingdomNavigationSurface&, QWidget* parent) { return new QLabel(parent); }, {}});
  // No navigation happened since the slot was filled, so the label can only be there because
  // setSurfaceSlot() rebuilt the screen on show.
  EXPECT_NE(onStage<QLabel>(*home), nullptr);
}

TEST_F(KingdomCalendarViewTest, TheRemindersTowerGetsTheUsersSpriteAsTheLiveMapDrawsIt) {
  // The tick's time source stands at zero, so no time passes between frames and nothing here
  // depends on the speed of the machine. Its presence is what makes the home build the tower.
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  home->model().openRealm(KingdomRealmID::reminders);
  auto* tower = onStage<KingdomRemindersMapView>(*home);
  ASSERT_NE(tower, nullptr);
  // No character record yet: the mode's guardian.
  EXPECT_EQ(tower->inputs().currentTovikSpriteAssetName, QStringLiteral("tovik_heroicPapa_gardien"));
}

TEST_F(KingdomCalendarViewTest, TheRemindersTowerAsksForTheFolderOfCalendarsBeforeAskingForAccess) {
  int settingsOpened = 0;
  calendars.setAccess(CalendarAccess::notDetermined);
  calendars.setAccessAnswer(false);
  // Starts from another tab than the one expected, so that finding the general tab selected after
  // the click proves that the click selected it.
  SettingsView::select(prefs, SettingsTab::integrations);
  AnimationTick tick([] { return qint64(0); });
  auto home = view(&tick, [&] { ++settingsOpened; });
  home->resize(1440, 900);
  home->show();
  home->model().openRealm(KingdomRealmID::reminders);
  auto* tower = onStage<KingdomRemindersMapView>(*home);
  ASSERT_NE(tower, nullptr);
  ASSERT_NE(tower->emptyPanel(), nullptr);
  // Showing the home may already have asked for access, so the checks count from here: the first
  // click must leave the number as it is, the second must add exactly one.
  const int asked = calendars.accessRequests();

  // No folder chosen: the general settings, where it is chosen.
  tower->emptyPanel()->button()->click();
  EXPECT_EQ(SettingsView::selected(prefs), SettingsTab::general);
  EXPECT_EQ(settingsOpened, 1);
  EXPECT_EQ(calendars.accessRequests(), asked);

  // A folder chosen: the reminders are read again, asking for access.
  prefs.set(CalendarFolderPrefs::key, folders.dataFile(QStringLiteral("calendars")));
  tower->emptyPanel()->button()->click();
  EXPECT_EQ(settingsOpened, 1);
  EXPECT_EQ(calendars.accessRequests(), asked + 1);
}

TEST_F(KingdomCalendarViewTest, TheTicketsRealmOpensTheForgeOnThePersonAndTicketAsked) {
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  // Only a person is given here, the ticket being nullopt, so the focused person is what shows
  // that the request travelled from the navigation to the forge's model. The workspace falls back
  // to the plain name because none is selected.
  home->model().openForge(QStringLiteral("p1"), std::nullopt);
  auto* forge = onStage<KingdomTicketForgeMapView>(*home);
  ASSERT_NE(forge, nullptr);
  EXPECT_EQ(forge->model().focusedPersonID(), QStringLiteral("p1"));
  EXPECT_EQ(forge->model().workspaceName(), QStringLiteral("Linear")) << "no workspace selected";
}

TEST_F(KingdomCalendarViewTest, TheLivingWeekSeesWhoComesToAQuestInItsAppointment) {
  StoreEvent council = workEvent(QStringLiteral("conseil"), QStringLiteral("Conseil"), 30);
  // The address carries its mailto: scheme, as calendars write attendees. The list is keyed by the
  // quest's id in the snapshot and not by the event's identifier, so the test takes the quest from
  // the snapshot before it looks the name up.
  council.attendees = {{QStringLiteral("Ana Lima"), QStringLiteral("mailto:ana@exemple.fr")}};
  calendars.setEvents({council});
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  // The first publication may precede the reading of the events, and opening the realm before that
  // would show a week without its quest. Hence the wait for a quest, and not just for a snapshot.
  ASSERT_TRUE(settles(*home, [&] { return !home->snapshot().quests.isEmpty(); }));
  home->model().openRealm(KingdomRealmID::personal);
  auto* week = onStage<KingdomWeekLiveView>(*home);
  ASSERT_NE(week, nullptr);
  const Quest quest = home->snapshot().quests.first();
  ASSERT_TRUE(week->model().attendeesByQuestID.contains(quest.id));
  EXPECT_EQ(week->model().attendeesByQuestID.value(quest.id).first().name, QStringLiteral("Ana Lima"));
}

// The living week turned week by week over the real store: the window
// around the week shown is read again while the week still has five weeks
// of the loaded one on either side, so the weeks past today's window show
// their quests as soon as they are turned to, like every other turn.
TEST_F(KingdomCalendarViewTest, TheLivingWeekReadsTheNextWindowBeforeItsTurnsReachTheEdge) {
  // Past the 121 days of today's window.
  const StoreEvent beyond = workEventLater(QStringLiteral("bilan.ics"), QStringLiteral("Bilan"), 18 * 7, 45);
  calendars.setEvents({beyond});
  auto home = shownView();
  ASSERT_TRUE(settles(*home, [&] { return home->coordinator().snapshot().has_value(); }));
  home->model().openRealm(KingdomRealmID::personal);
  auto* week = onStage<KingdomWeekLiveView>(*home);
  ASSERT_NE(week, nullptr);
  // Each turn is checked twice over: straight after the key, when nothing can have been read for
  // it yet, and again once the store is idle. A turn that needed a window not loaded beforehand
  // would show as loading on the first check.
  for (int turn = 1; turn <= 18; ++turn) {
    QTest::keyClick(week, Qt::Key_Right);
    // As the key is handled, before anything is read.
    EXPECT_FALSE(week->model().base.loading) << "turn " << turn;
    // The event lies 126 days ahead, beyond today's 121. For the figure to be 1 before the event
    // loop runs, the window holding this week must have been read during one of the earlier turns.
    if (turn == 18) EXPECT_EQ(week->banner()->stats().questCount, QStringLiteral("1"));
    ASSERT_TRUE(settles(*home, [&] { return app->questStore().whenIdle().isFinished(); }));
  }
  EXPECT_EQ(week->banner()->stats().questCount, QStringLiteral("1"));
}

// A week the window on its way holds is loading, not empty: no "0" among
// its figures, no free day, until its quests are in; and a week turned to
// while another window is read gets its own window once that one is in.
TEST_F(KingdomCalendarViewTest, AWeekStillBeingReadIsShownLoadingNotEmpty) {
  const StoreEvent far = workEventLater(QStringLiteral("salon.ics"), QStringLiteral("Salon"), 30 * 7, 60);
  calendars.setEvents({far});
  auto home = shownView();
  ASSERT_TRUE(settles(*home, [&] { return home->coordinator().snapshot().has_value(); }));
  home->model().openRealm(KingdomRealmID::personal);
  auto* week = onStage<KingdomWeekLiveView>(*home);
  ASSERT_NE(week, nullptr);
  // Thirty turns in a row, faster than any window is read.
  for (int turn = 1; turn <= 30; ++turn) QTest::keyClick(week, Qt::Key_Right);
  // Any one of the signs is enough: a zero among the three figures, or a day marked free. While
  // the week is being read they would tell the user something that is not known yet.
  const auto showsEmpty = [&] {
    const KingdomWeekCalendarBannerModel::Stats& stats = week->banner()->stats();
    const bool zero = stats.questCount == QStringLiteral("0") ||
                      stats.personalTime == QStringLiteral("0 min") ||
                      stats.professionalTime == QStringLiteral("0 min");
    const bool free = std::any_of(week->model().days.cbegin(), week->model().days.cend(),
                                  [](const KingdomWeekLiveDay& day) { return day.isFree; });
    return zero || free;
  };
  EXPECT_TRUE(week->model().base.loading);
  EXPECT_FALSE(showsEmpty());
  bool everEmpty = false;
  // The order inside matters. The week may show zeros once its quest is in, as the personal time
  // does below, so the sampling stops as soon as the count is 1; before that, one empty look is
  // remembered for good in everEmpty.
  ASSERT_TRUE(settles(*home, [&] {
    if (week->banner()->stats().questCount == QStringLiteral("1")) return true;
    everEmpty = everEmpty || showsEmpty();
    return false;
  })) << "the week's own window is read";
  EXPECT_FALSE(everEmpty);
  EXPECT_FALSE(week->model().base.loading);
  EXPECT_EQ(week->banner()->stats().personalTime, QStringLiteral("0 min"));  // once read, a figure may be 0
}

// Follows one map through the home's life: fed from the snapshot when built, updated in place by a
// publication, then by the journey and expedition stores directly, and last sending its own clicks
// out. The three stores are made first because view() takes their pointers.
TEST_F(KingdomCalendarViewTest, TheRealmMapShowsTheSnapshotAndSendsItsClicksToTheSheetsAndTheHost) {
  AnimationTick tick([] { return qint64(0); });
  expeditions = std::make_unique<ExpeditionStore>(folders, clock, Instant::fromDateTime(clock.now()));
  giverAliases = std::make_unique<KingdomGiverAliasStore>(folders, clock, prefs);
  journey = std::make_unique<KingdomJourneyStore>(folders, clock, campaigns.get());
  auto home = view(&tick);
  int pickers = 0;
  home->setExpeditionPicker([&pickers] { ++pickers; });
  home->resize(1440, 900);
  home->show();
  auto* map = onStage<KingdomMapView>(*home);
  ASSERT_NE(map, nullptr);
  // A copy, so the comparison with the map's spots is not disturbed by a later publication. The
  // sizes are asserted first because the loop indexes both lists with the same i.
  const KingdomRealmSnapshot snap = home->snapshot();
  ASSERT_EQ(map->model().inputs().spots.size(), snap.spots.size());
  for (qsizetype i = 0; i < snap.spots.size(); ++i)
    EXPECT_EQ(map->model().inputs().spots[i].id, snap.spots[i].id);
  EXPECT_TRUE(map->model().inputs().world.activeCampaigns.isEmpty());
  EXPECT_NE(map->child(KingdomMapView::Layer::contractBoard), nullptr);
  auto* tracker = map->findChild<KingdomJourneyTrackerView*>();
  ASSERT_NE(tracker, nullptr);
  // The Linear workspace badge stands beside the tickets realm, compact.
  auto* badge =
      qobject_cast<KingdomTicketWorkspaceMenu*>(map->child(KingdomMapView::Layer::ticketWorkspaceMenu));
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->inputs().compactBadge);
  EXPECT_EQ(badge->inputs().workspaces, app->linearAuth().workspaces());

  // A new campaign reaches the map in place at the rebuild it causes.
  Campaigns::Campaign campaign;
  campaign.id = QStringLiteral("c1");
  campaign.title = QStringLiteral("Spring");
  ASSERT_TRUE(home->createCampaign(campaign));
  waitForPublication(home->coordinator());
  // The same widget must still be on the stage. A rebuild that replaced the map would lose its
  // state and leave map, tracker and badge, fetched above, pointing at deleted widgets.
  EXPECT_EQ(home->stage()->surfaceWidget(), map);
  ASSERT_EQ(map->model().inputs().world.activeCampaigns.size(), 1);
  EXPECT_EQ(tracker->model().inputs().campaignContext, map->model().inputs().world.trackerCampaignContext);
  // Today's step in the campaign's realm names the campaign on the journey card.
  Journey::Candidate step;
  step.id = QStringLiteral("campaign:c1");
  step.kind = Journey::CandidateKind::campaignStep;
  step.realm = campaign.realm;
  // The key is the day in the clock's time zone, so that the step counts as today's. No event loop
  // runs between this call and the check below: the tracker has to learn of the step at once
  // through the store and not through a new snapshot.
  journey->resolve({step}, CalendarTime::dayKey(clock.now(), clock.timeZone()));
  ASSERT_TRUE(tracker->model().inputs().campaignContext.has_value());
  EXPECT_EQ(tracker->model().inputs().campaignContext->title, QStringLiteral("Spring"));

  auto* post = qobject_cast<QAbstractButton*>(map->child(KingdomMapView::Layer::expeditionPost));
  ASSERT_NE(post, nullptr);
  post->click();
  EXPECT_EQ(pickers, 1);
  // A run set off closes the post at once, without waiting for a rebuild.
  EXPECT_FALSE(map->model().inputs().expeditionRunning);
  expeditions->start({ExpeditionTarget::Kind::vaultTask, QStringLiteral("t1"), QStringLiteral("Tri"), {}}, 25,
                     Instant::fromDateTime(clock.now()));
  EXPECT_TRUE(map->model().inputs().expeditionRunning);
  auto* campfire = qobject_cast<QAbstractButton*>(map->child(KingdomMapView::Layer::campfire));
  ASSERT_NE(campfire, nullptr);
  campfire->click();
  EXPECT_TRUE(home->sheets().isRaised(KingdomSheet::rest));
}

TEST_F(KingdomCalendarViewTest, AnInvitationFromSomeoneOnTheMapIsTheirsAndNotTheContractBoards) {
  AnimationTick tick([] { return qint64(0); });
  giverAliases = std::make_unique<KingdomGiverAliasStore>(folders, clock, prefs);
  prefs.set(QStringLiteral("kingdom.tourSeen"), true);
  // Ana lives in the household, so she walks the map.
  QTemporaryDir vaultDir;
  QFile household(vaultDir.filePath(QStringLiteral("famille.md")));
  ASSERT_TRUE(household.open(QIODevice::WriteOnly));
  // The heading is the profile's id and the name line is what the organizer of the first
  // invitation is matched with. The file is closed before the vault is read, so that its bytes are
  // on disk.
  household.write("### ana\nname: Ana\nrole: parent\n");
  household.close();
  ASSERT_TRUE(app->vault().service().setFolder(vaultDir.path()));
  app->vault().setHasFolder(true);
  QCoro::waitFor(app->vault().refresh());
  // She invites the user, and so does an invitation that names no organizer.
  prefs.set(QString::fromLatin1(OwnAddresses::kOrganizerEmailKey), QStringLiteral("moi@exemple.fr"));
  calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
  calendars.setEvents(
      {invitation(QStringLiteral("conseil"), QStringLiteral("Ana"), QStringLiteral("ana@exemple.fr")),
       invitation(QStringLiteral("salon"), QString(), QString())});
  auto home = shownView(&tick);
  // Both offers must be in before the split is checked. With two of them, one goes to Ana on the
  // map and the other to the board; an offer shown in both places, or in neither, changes one of
  // the two counts below.
  ASSERT_TRUE(settles(*home, [&] { return home->snapshot().questOffers.size() == 2; }));
  auto* map = onStage<KingdomMapView>(*home);
  ASSERT_NE(map, nullptr);
  auto* board = qobject_cast<KingdomQuestBoardMarker*>(map->child(KingdomMapView::Layer::contractBoard));
  ASSERT_NE(board, nullptr);
  const QuestOfferGivers::Assignment& given = map->model().inputs().world.offerAssignment;
  ASSERT_EQ(given.byActor.size(), 1);
  ASSERT_EQ(board->inputs().offers.size(), 1);
  EXPECT_EQ(board->inputs().offers.first().giver, std::nullopt);
  EXPECT_EQ(board->inputs().offers.first().title, QStringLiteral("salon"));
}

TEST_F(KingdomCalendarViewTest, AMapBuildingOpensItsRealmAndTheBridgeTheWorldBossArena) {
  AnimationTick tick([] { return qint64(0); });
  // With the tour marked as seen, the map opens without it, so the clicks below act on a plain
  // map.
  prefs.set(QStringLiteral("kingdom.tourSeen"), true);
  // An enlisted user: the bridge leads to the arena.
  keychain.set(QStringLiteral("worldboss-key"), QStringLiteral("worldboss.apiKey"));
  // The enlistment is settled and asserted before the home is built, so if the bridge opens the
  // wrong place, the fault is in the bridge's routing and not in a state that came late.
  QCoro::waitFor(app->worldBoss().refreshEnlistment());
  ASSERT_TRUE(app->worldBoss().isEnlisted());
  auto home = shownView(&tick);
  auto* map = onStage<KingdomMapView>(*home);
  ASSERT_NE(map, nullptr);
  KingdomMapBuildingHotspotButton* deadlines = nullptr;
  // Looks the building up by its realm and not by its position, so the test does not depend on the
  // order in which the map creates its buttons.
  for (auto* building : map->findChildren<KingdomMapBuildingHotspotButton*>()) {
    if (building->hotspot().spot.id == KingdomRealmID::deadlines) deadlines = building;
  }
  ASSERT_NE(deadlines, nullptr);
  deadlines->click();
  EXPECT_EQ(home->model().currentNavigationSurface(),
            KingdomNavigationSurface::realm(KingdomRealmID::deadlines));

  home->model().returnToMap();
  // The earlier map pointer must not be used again: opening the realm took that screen off the
  // stage, and returning puts a map there that has to be fetched anew.
  map = onStage<KingdomMapView>(*home);
  ASSERT_NE(map, nullptr);
  auto* bridge = map->findChild<KingdomWorldBossBridgeHotspot*>();
  ASSERT_NE(bridge, nullptr);
  // Calls the hotspot's callback directly, without a mouse event, so this covers where the bridge
  // leads and not its hit area. The direction of 1 says that the arena is reached going forward.
  bridge->onClick();
  EXPECT_EQ(home->model().currentNavigationSurface(), KingdomNavigationSurface::worldBoss());
  EXPECT_EQ(home->model().navigationDirection(), 1);
  EXPECT_FALSE(home->sheets().isRaised(KingdomSheet::worldBoss)) << "the arena, not the sheet";
}

// Two ways lead to the folder chooser, the task map's own button and the onboarding's action. The
// counter asked shows that both go through the one chooser given to the home.
TEST_F(KingdomCalendarViewTest, ConnectingNestrovaTakesTheChosenFolderAndACancelledChooserChangesNothing) {
  QString answer;
  int asked = 0;
  // Captures answer by reference, so the home built once gets another reply at the second call:
  // first the string left unset, then the folder made below.
  chooseFolder = [&] {
    ++asked;
    return answer;
  };
  auto home = shownView();
  home->model().openTaskMap(std::nullopt);
  auto* tasks = onStage<KingdomTaskMapView>(*home);
  ASSERT_NE(tasks, nullptr);
  tasks->onConnect();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(app->vault().hasFolder());
  EXPECT_FALSE(app->vault().service().folder().has_value());

  answer = folders.root() + QStringLiteral("/Nestrova");
  // The folder is created before it is offered, so the service is given a directory that exists.
  // The last check compares the stored folder with the very path the chooser returned.
  ASSERT_TRUE(QDir().mkpath(answer));
  home->onboardingActions().connectNestrova();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(app->vault().hasFolder());
  EXPECT_EQ(app->vault().service().folder(), std::optional<QString>(answer));
}

// The factions realm shows the guild hall, and beside it the household
// vault's tasks: connected from there, a task completed from the list is
// ticked in its file and recorded once for the household's active profile.
TEST_F(KingdomCalendarViewTest, TheFactionsRealmListsTheVaultsTasksAndCompletesThemForTheHousehold) {
  QTemporaryDir vaultDir;
  const QString vault = vaultDir.filePath(QStringLiteral("Nestrova"));
  ASSERT_TRUE(QDir().mkpath(vault + QStringLiteral("/02 - Maison")));
  // An ASSERT inside a lambda leaves the lambda and not the test, which is why it must return
  // nothing. The QFile is local, so it is closed on return and its bytes are on disk before the
  // vault is read.
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(vault + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  write(QStringLiteral("famille.md"), "### ana\nname: Ana\nrole: parent\n");
  const QString tasksFile = QStringLiteral("02 - Maison/Tâches récurrentes.md");
  write(tasksFile, "- [ ] Vider le lave-vaisselle 📅 2025-03-17\n- [ ] Arroser 📅 2025-03-17\n");
  // Must be the id of the profile in famille.md, its heading and not its display name: the
  // completions are looked up below under "ana".
  app->vault().setCreditProfileId(QStringLiteral("ana"));
  int asked = 0;
  chooseFolder = [&] {
    ++asked;
    return vault;
  };
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  int halls = 0;
  home->setGuildHall([&halls] {
    ++halls;
    return new QLabel(QStringLiteral("hall"));
  });
  home->model().openRealm(KingdomRealmID::factions);
  auto* detail = onStage<KingdomRealmDetailView>(*home);
  ASSERT_NE(detail, nullptr);
  // The factory is asked for the hall exactly once as the realm opens, and the widget it returned
  // is the one in place, which the cast to QLabel shows.
  EXPECT_EQ(halls, 1);
  EXPECT_NE(qobject_cast<QLabel*>(detail->hall()), nullptr) << "the hall stays the main content";
  ASSERT_NE(detail->vaultSection(), nullptr);
  // QRect::right() is left + width - 1, so a section that touches the hall still passes: with a
  // hall from 0 that is 900 wide, right() is 899 and a section at 900 lies beyond it.
  EXPECT_GT(detail->vaultSection()->x(), detail->hall()->geometry().right()) << "beside the hall";
  EXPECT_GT(detail->hall()->width(), detail->vaultSection()->width());
  auto* label = detail->vaultSection()->findChild<ThemedText*>("kingdom-realm-detail-vault-label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("COFFRE NESTROVA"));
  EXPECT_EQ(label->textFont().pointSizeF(), Theme::body(11, true).pointSizeF());
  EXPECT_TRUE(label->textFont().bold());

  // No folder yet: the list asks for one, the chooser's folder is connected.
  ASSERT_NE(detail->vaultTasks(), nullptr);
  EXPECT_NE(detail->vaultTasks()->emptyMessage(), nullptr);
  detail->vaultTasks()->headerButton()->click();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(app->vault().hasFolder());
  // Asks for the task list again at each poll, since the view may be missing or replaced while the
  // folder is being connected. The null check comes first because list() is called on the result.
  const auto listed = [&] { return detail->vaultTasks() && detail->vaultTasks()->list() != nullptr; };
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Moves the scheduler on by a second at each poll, where settles() runs just what is
        // already due. Work planned for a little later is reached this way without waiting in real
        // time.
        scheduler.advance(std::chrono::seconds(1));
        return listed();
      },
      5000));
  EXPECT_EQ(onStage<KingdomRealmDetailView>(*home), detail) << "fed in place";
  ASSERT_EQ(home->snapshot().vaultQuests.size(), 2);

  // Its check, clicked twice before the list comes back, ticks the file and
  // records the completion once, for Ana.
  QAbstractButton* check = nullptr;
  // Picks the check by the task's title in its accessible name. The header's button is among the
  // children too, so taking the first button found could click the wrong one.
  for (auto* button : detail->vaultTasks()->findChildren<QAbstractButton*>()) {
    if (button->accessibleName().contains(QStringLiteral("Vider le lave-vaisselle"))) check = button;
  }
  ASSERT_NE(check, nullptr);
  check->click();
  // The second click comes before the event loop has run, so the first completion is still under
  // way and the task is still listed. It must neither untick the line nor record a second
  // completion.
  check->click();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return home->live().completedByProfileID().value(QStringLiteral("ana")) > 0; }, 5000));
  QFile ticked(vault + u'/' + tasksFile);
  ASSERT_TRUE(ticked.open(QIODevice::ReadOnly));
  const QByteArray lines = ticked.readAll();
  EXPECT_TRUE(lines.startsWith("- [x] Vider le lave-vaisselle")) << lines.constData();
  EXPECT_TRUE(lines.contains("- [ ] Arroser")) << "the other task stays";
  // The wait above ends at the first completion recorded. This pause leaves time for a second one
  // to arrive, without which the check for exactly 1 could pass too early.
  QTest::qWait(50);
  EXPECT_EQ(home->live().completedByProfileID().value(QStringLiteral("ana")), 1);
  ASSERT_FALSE(home->live().events().isEmpty());
  EXPECT_EQ(home->live().events().first().kind, KingdomLiveEventKind::familyCompleted);
  // The next refresh lists the other task alone.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        scheduler.advance(std::chrono::seconds(1));
        return home->snapshot().vaultQuests.size() == 1;
      },
      5000));
  EXPECT_EQ(detail->vaultTasks()->findChildren<QAbstractButton*>().size(), 2) << "its check and the header's";
}

// The reminder is loaded before the home is made, so the first snapshot already holds it. The step
// then goes from the card to the write in the calendar and, once done, to an event for the map.
TEST_F(KingdomCalendarViewTest, TheJourneyCardFinishesItsStepThroughTheStoreAndPlansTheDayOnTheCalendar) {
  AnimationTick tick([] { return qint64(0); });
  giverAliases = std::make_unique<KingdomGiverAliasStore>(folders, clock, prefs);
  journey = std::make_unique<KingdomJourneyStore>(folders, clock, campaigns.get());
  StoreReminder stored;
  stored.identifier = QStringLiteral("perso/pain.ics");
  stored.calendarId = QStringLiteral("perso");
  stored.title = QStringLiteral("Acheter du pain");
  stored.priority = 1;
  calendars.setReminders({stored});
  QCoro::waitFor(app->reminders().refresh(false));
  auto home = shownView(&tick);
  ASSERT_EQ(home->snapshot().reminders.size(), 1);

  Journey::Candidate step;
  // The step names the reminder by its id in the snapshot, while the write checked below is
  // compared with the event store's identifier. The two checks together cover the way back from
  // the one to the other.
  step.id = QStringLiteral("reminder:") + home->snapshot().reminders.first().id;
  step.realm = WorldQuests::Realm::reminders;
  journey->resolve({step}, CalendarTime::dayKey(clock.now(), clock.timeZone()));
  auto* tracker = home->stage()->surfaceWidget()->findChild<KingdomJourneyTrackerView*>();
  ASSERT_NE(tracker, nullptr);
  ASSERT_TRUE(tracker->model().inputs().main.has_value());
  EXPECT_EQ(KingdomJourneyTrackerModel::actionLabel(*tracker->model().inputs().main),
            QStringLiteral("Terminer"));
  tracker->model().performMain();
  // The card hands the completion over and returns before it is written, so the write has to be
  // waited for while the scheduler runs. The live event is waited for separately because it may
  // come after the write.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        scheduler.runDue();
        return !calendars.writes().isEmpty();
      },
      5000));
  EXPECT_EQ(calendars.writes().first().kind, FakeEventStore::Write::Kind::completeReminder);
  EXPECT_EQ(calendars.writes().first().reminder, stored.identifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !home->live().events().isEmpty(); }, 5000)) << "the map plays it";

  tracker->model().planDay();
  EXPECT_EQ(home->model().currentNavigationSurface(),
            KingdomNavigationSurface::realm(KingdomRealmID::personal));
}

TEST_F(KingdomCalendarViewTest, SettingOffOnAnExpeditionSwitchesTheFocusModeOnOnlyWhenAskedAndStarted) {
  const ExpeditionTarget target{
      ExpeditionTarget::Kind::vaultTask, QStringLiteral("t1"), QStringLiteral("Tri"), {}};
  const struct {
    const char* what;
    qint64 minutes;
    bool focus;
    bool runs;
    QStringList hooks;
    bool toast;
  } cases[] = {
      {"with the toggle", 25, true, true, {"on"}, false},
      {"without it", 25, false, true, {}, false},
      {"a duration the store refuses", 0, true, false, {}, true},
  };
  expeditions = std::make_unique<ExpeditionStore>(folders, clock, Instant::fromDateTime(clock.now()));
  for (const auto& c : cases) {
    auto home = view();
    // The store and the recorder are shared by the three cases and only the home is new, so each
    // case compares with the state just before it. The second case starts while the first one's
    // run is still held, and has to replace it.
    const auto before = expeditions->expedition();
    const qsizetype hooksBefore = focusHooks.calls().size();
    home->startExpedition(target, c.minutes, c.focus);
    EXPECT_EQ(expeditions->expedition() != before, c.runs) << c.what;
    // Looks at the calls added by this case alone. After the first case the recorder holds one
    // call, so mid(1) must be empty for the second, which does not ask for the focus mode, and for
    // the third, whose run is refused.
    EXPECT_EQ(focusHooks.calls().mid(hooksBefore), c.hooks) << c.what;
    EXPECT_EQ(home->overlay()->toast() != nullptr, c.toast) << c.what;
  }
}

// Outside the tour the home's buttons and its bar are drawn whole, on a
// home with the frame tick as on one without.
TEST_F(KingdomCalendarViewTest, TheButtonsAndTheBarAreDrawnWholeOutsideTheTour) {
  prefs.set(QStringLiteral("kingdom.tourSeen"), true);
  AnimationTick tick([] { return qint64(0); });
  // The cast is needed for the loop to compile: a braced list takes one element type, and a bare
  // nullptr is of another type than AnimationTick*.
  for (AnimationTick* ticking : {&tick, static_cast<AnimationTick*>(nullptr)}) {
    auto home = shownView(ticking);
    ASSERT_FALSE(home->tourActive());
    for (QWidget* widget : QList<QWidget*>{home->sidebarButton(), home->switchButton(), home->refreshButton(),
                                           home->navigationBar()}) {
      // Having no effect and having one at full opacity both count as drawn whole. The cast also
      // gives null when the widget carries an effect of another kind, which this check lets
      // through.
      const auto* fade = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
      EXPECT_TRUE(!fade || fade->opacity() == 1.0)
          << widget->metaObject()->className() << (ticking ? " with the tick" : " without");
    }
  }
}

TEST_F(KingdomCalendarViewTest, TheTourStartsByItselfOnlyOverAKingdomWithNothingConnected) {
  AnimationTick tick([] { return qint64(0); });
  calendars.setAccess(CalendarAccess::notDetermined);
  calendars.setAccessAnswer(false);
  auto home = shownView(&tick);
  auto* map = onStage<KingdomMapView>(*home);
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->model().showsTourReplay());

  // While it runs, the home's buttons, its bar and the welcome stand aside.
  ASSERT_TRUE(map->model().tourShown());
  const QList<QWidget*> chrome{home->sidebarButton(), home->switchButton(), home->refreshButton(),
                               home->navigationBar()};
  // isVisibleTo() tells whether a widget would be visible if the home were, so it reflects what
  // the home itself hides or shows. The values are compared as one list: a single button that
  // stays behind makes the check fail.
  const auto chromeShown = [&] {
    QList<bool> shown;
    for (QWidget* widget : chrome) shown.append(widget->isVisibleTo(home.get()));
    return shown;
  };
  EXPECT_TRUE(home->tourActive());
  EXPECT_EQ(chromeShown(), QList<bool>(4, false));
  // The welcome is also due here, as nothing is connected. It has to wait until the tour ends, as
  // checked after endTour(), or the two would lie over the map together.
  EXPECT_EQ(home->onboardingOverlay(), nullptr);
  EXPECT_TRUE(home->sidebar()->isVisible()) << "the sidebar stays";

  map->model().endTour();
  EXPECT_FALSE(home->tourActive());
  EXPECT_EQ(chromeShown(), QList<bool>(4, true));
  ASSERT_NE(home->onboardingOverlay(), nullptr);
  EXPECT_EQ(home->onboardingContext(), KingdomZoneOnboardingContext::welcome());

  // A tour left with its map ends with it.
  map->model().startTour();
  EXPECT_TRUE(home->tourActive());
  // Leaving the map takes the tour away with its screen. If tourActive() stayed true, the home's
  // buttons would remain hidden in a realm that has no tour to end.
  home->model().openRealm(KingdomRealmID::deadlines);
  EXPECT_FALSE(home->tourActive());
  EXPECT_EQ(chromeShown(), QList<bool>(4, true));

  home->model().returnToMap();
  map = onStage<KingdomMapView>(*home);
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(home->tourActive()) << "a tour seen does not start again";
  app->vault().setHasFolder(true);
  // Asks for the rebuild by hand so that there is a publication to wait for; the map has taken the
  // new source into account by the time it is delivered. The map pointer stays good because it is
  // fed in place.
  home->coordinator().rebuildSnapshot(false);
  waitForPublication(home->coordinator());
  EXPECT_FALSE(map->model().showsTourReplay()) << "one source is enough";
}

TEST_F(KingdomCalendarViewTest, TheRealmMapCarriesTheLiveLayerAndTheSummaryWhichTheKingdomPlays) {
  AnimationTick tick([] { return qint64(0); });
  const QString limitKey = QStringLiteral("kingdom.live.maxConcurrentActors");
  prefs.set(limitKey, 2);
  prefs.set(QStringLiteral("kingdom.tourSeen"), true);  // no tour over the map
  expeditions = std::make_unique<ExpeditionStore>(folders, clock, Instant::fromDateTime(clock.now()));
  giverAliases = std::make_unique<KingdomGiverAliasStore>(folders, clock, prefs);
  auto home = view(&tick);
  KingdomLivePlayback& playback = home->livePlayback();
  // The limit was stored before the home was made, so 2 shows that it is read at the start; the 4
  // that follows shows that a later change is taken over at once, without a new home.
  EXPECT_EQ(playback.maxConcurrentActors(), 2);
  prefs.set(limitKey, 4);
  EXPECT_EQ(playback.maxConcurrentActors(), 4);

  home->resize(1440, 900);
  home->show();
  auto* map = onStage<KingdomMapView>(*home);
  ASSERT_NE(map, nullptr);
  auto* overlay = qobject_cast<KingdomLiveOverlayView*>(map->child(KingdomMapView::Layer::liveOverlay));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->inputs().model.mapActors, playback.actors());
  auto* dock = map->findChild<KingdomLiveSummaryDock*>();
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->parentWidget(), map->child(KingdomMapView::Layer::headsUpRow));
  EXPECT_EQ(dock->pillViews().size(), 5);

  // A completion made in the app walks the user's character at once; the
  // signal is reported played, so it never comes back.
  SideQuest reminder;
  reminder.id = QStringLiteral("r1");
  reminder.title = QStringLiteral("Payer");
  home->live().recordReminderCompletion(reminder);
  ASSERT_EQ(home->live().mapSignals().size(), 1);
  EXPECT_TRUE(home->live().playableMapSignals().isEmpty());
  // The signal has left the playable list but its id stays active while the character walks.
  // Thirty seconds of the scheduler's time are enough to end the walk, and the id must then be
  // gone.
  EXPECT_EQ(home->liveOverlayState().values().activeSignalIDs.size(), 1);
  // The layer shows the store's news as they come, without a rebuild.
  ASSERT_FALSE(home->live().events().isEmpty());
  EXPECT_EQ(overlay->inputs().events.size(), home->live().events().size());
  scheduler.advance(std::chrono::seconds(30));
  EXPECT_TRUE(home->liveOverlayState().values().activeSignalIDs.isEmpty());

  // The layer lets the clicks through wherever it shows nothing.
  QCoreApplication::sendPostedEvents();
  // Collects what the layer draws as the rectangles of its visible direct children, in the layer's
  // own coordinates. The posted events are delivered first so that pending layouts have given them
  // their final places.
  QRegion drawn;
  for (QWidget* child : overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) drawn += child->geometry();
  }
  QPoint empty(-1, -1);
  // Looks for a free point on a coarse grid: (10, 10), then (51, 10) and so on, then the row at y
  // = 47. The inner break leaves one loop only; the test on empty.x() ends the outer one. If the
  // whole layer were covered, the point would stay at -1 and the assertion below would stop the
  // test.
  for (int y = 10; y < overlay->height() && empty.x() < 0; y += 37) {
    for (int x = 10; x < overlay->width(); x += 41) {
      if (!drawn.contains(QPoint(x, y))) {
        empty = QPoint(x, y);
        break;
      }
    }
  }
  ASSERT_GE(empty.x(), 0);
  // The pointer there, as the window system brings it.
  WindowPointer pointer(home.get(), clock);
  const QPoint emptyInWindow = overlay->mapTo(home.get(), empty);
  pointer.moveTo(emptyInWindow);
  // childAt() gives the widget that a click there would reach, passing over those that are
  // transparent for the mouse. The point is mapped into the home first, since the search covers
  // the whole window and not just the layer.
  QWidget* hit = home->childAt(emptyInWindow);
  EXPECT_TRUE(hit != overlay && !overlay->isAncestorOf(hit));

  // A run set off sends the player's character out; the layer rises above
  // the map's markers and carries the run's panel over the whole map.
  expeditions->start({ExpeditionTarget::Kind::linearTicket, QStringLiteral("i1"), QStringLiteral("Bug"), {}},
                     25, Instant::fromDateTime(clock.now()));
  // Kept as a copy, because the id is needed again at the end, when the run is over, to check that
  // the character has been freed.
  const auto tovik = playback.expeditionTovik();
  ASSERT_TRUE(tovik.has_value());
  EXPECT_TRUE(home->liveOverlayState().values().activeActorIDs.contains(tovik->id));
  EXPECT_TRUE(home->liveOverlayState().values().actorRoutes.contains(tovik->id));
  QCoreApplication::sendPostedEvents();
  const auto stackedAbove = [map, overlay](KingdomMapView::Layer layer) {
    // For sibling widgets Qt draws the parent's children in list order, and raise() moves one to
    // the end. A higher index therefore means that the layer lies above the marker and gets its
    // clicks.
    const QObjectList order = overlay->parentWidget()->children();
    return order.indexOf(overlay) > order.indexOf(map->child(layer));
  };
  EXPECT_TRUE(stackedAbove(KingdomMapView::Layer::contractBoard));
  EXPECT_TRUE(stackedAbove(KingdomMapView::Layer::expeditionPost));
  ASSERT_TRUE(qobject_cast<ExpeditionFocusView*>(overlay->expeditionPanel()));
  EXPECT_EQ(overlay->expeditionPanel()->geometry(), overlay->rect());
  // One pixel aside and back again, so that the pointer really moves after the panel has appeared.
  // The same point that let clicks through before must now belong to the panel.
  pointer.moveTo(emptyInWindow + QPoint(1, 0));
  pointer.moveTo(emptyInWindow);
  QWidget* caught = home->childAt(emptyInWindow);
  EXPECT_TRUE(caught == overlay->expeditionPanel() || overlay->expeditionPanel()->isAncestorOf(caught));

  // Time up: the result shows, still above everything, and its return ends
  // the run and frees the character.
  scheduler.advance(std::chrono::minutes(26));
  ASSERT_TRUE(expeditions->expedition().has_value());
  EXPECT_EQ(expeditions->expedition()->phase, ExpeditionPhase::returning);
  EXPECT_TRUE(stackedAbove(KingdomMapView::Layer::expeditionPost));
  auto* result = qobject_cast<ExpeditionResultView*>(overlay->expeditionPanel());
  ASSERT_TRUE(result);
  auto* back = result->findChild<QAbstractButton*>();
  ASSERT_TRUE(back);
  back->click();
  EXPECT_FALSE(expeditions->expedition().has_value());
  EXPECT_FALSE(home->liveOverlayState().values().activeActorIDs.contains(tovik->id));
  EXPECT_FALSE(overlay->expeditionPanel());
  // Widgets removed with deleteLater() are destroyed when their DeferredDelete event is handled,
  // so it is delivered by hand. Without this the old result view could still be found among the
  // layer's children.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(overlay->findChild<ExpeditionResultView*>());
}

TEST_F(KingdomCalendarViewTest, NewsMadeAwayFromTheMapWalkOnceItShowsAgain) {
  AnimationTick tick([] { return qint64(0); });
  prefs.set(QStringLiteral("kingdom.tourSeen"), true);
  giverAliases = std::make_unique<KingdomGiverAliasStore>(folders, clock, prefs);
  auto home = shownView(&tick);
  home->model().openRealm(KingdomRealmID::reminders);
  // The map left the stage but may still wait for its deletion. Delivering the event now makes
  // sure that no live layer is left that could play the completion recorded below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(home->stage()->findChild<KingdomLiveOverlayView*>());

  SideQuest reminder;
  reminder.id = QStringLiteral("r1");
  reminder.title = QStringLiteral("Payer");
  home->live().recordReminderCompletion(reminder);
  EXPECT_EQ(home->live().playableMapSignals().size(), 1) << "kept for the map";
  EXPECT_TRUE(home->liveOverlayState().values().activeSignalIDs.isEmpty());

  home->model().returnToMap();
  // Nothing runs between returnToMap() and this check, so the map takes up the kept signal as it
  // is put on the stage. It then counts as played and is active in its place.
  EXPECT_TRUE(home->live().playableMapSignals().isEmpty());
  EXPECT_EQ(home->liveOverlayState().values().activeSignalIDs.size(), 1);
}

TEST_F(KingdomCalendarViewTest, TheLiveLayerTakesUpARunningExpeditionOnceItIsOnScreen) {
  AnimationTick tick([] { return qint64(0); });
  prefs.set(QStringLiteral("kingdom.tourSeen"), true);
  expeditions = std::make_unique<ExpeditionStore>(folders, clock, Instant::fromDateTime(clock.now()));
  giverAliases = std::make_unique<KingdomGiverAliasStore>(folders, clock, prefs);
  // The run begins before there is a home, so the playback cannot rely on hearing of the start: it
  // has to find the run already in the store when it is built.
  expeditions->start({ExpeditionTarget::Kind::linearTicket, QStringLiteral("i1"), QStringLiteral("Bug"), {}},
                     25, Instant::fromDateTime(clock.now()));
  auto home = view(&tick);
  ASSERT_NE(onStage<KingdomMapView>(*home), nullptr);
  const auto tovik = home->livePlayback().expeditionTovik();
  ASSERT_TRUE(tovik.has_value());
  EXPECT_FALSE(home->liveOverlayState().values().actorRoutes.contains(tovik->id)) << "no walk off screen";

  home->resize(1440, 900);
  // The character exists as soon as the home does, but gets its route only here. A walk begun off
  // screen would have been partly or wholly over before anyone could see it.
  home->show();
  EXPECT_TRUE(home->liveOverlayState().values().activeActorIDs.contains(tovik->id));
  EXPECT_TRUE(home->liveOverlayState().values().actorRoutes.contains(tovik->id));
}

TEST_F(KingdomCalendarViewTest, TheLivingWeeksCardDeletesOnlyTheShownOccurrenceOnceClosed) {
  StoreEvent swim = workEvent(QStringLiteral("piscine"), QStringLiteral("Piscine"), 60);
  swim.recurs = true;
  swim.recurrence = EventRecurrence{RecurrenceFrequency::weekly, 1, {2}, std::nullopt, std::nullopt};
  calendars.setEvents({swim});
  AnimationTick tick([] { return qint64(0); });
  auto home = view(&tick);
  KingdomWeekQuestDetail::Wiring wiring;
  // Puts a plain label in place of the quest's card and keeps the wiring that the card would have
  // been given. The test can then call onDelete() as the card's button would.
  home->setWeekQuestDetail(
      [&wiring](const Quest& quest, KingdomWeekQuestDetail::Wiring wires, QWidget* parent) {
        wiring = std::move(wires);
        return new QLabel(quest.name, parent);
      });
  home->resize(1440, 900);
  home->show();
  // Unlike settles(), this asks nothing of the coordinator, since the deletion is awaited by its
  // write and the refresh that may follow it does not matter here.
  const auto waitFor = [&](const std::function<bool()>& done) {
    return QTest::qWaitFor(
        [&] {
          scheduler.runDue();
          return done();
        },
        5000);
  };
  ASSERT_TRUE(
      waitFor([&] { return !home->coordinator().isRefreshing() && !home->snapshot().quests.isEmpty(); }));
  home->model().openRealm(KingdomRealmID::personal);
  auto* week = onStage<KingdomWeekLiveView>(*home);
  ASSERT_NE(week, nullptr);
  week->selectDay(QStringLiteral("2025-03-17"));
  const QList<Quest> day =
      week->model().base.quests(KingdomWeekCalendarScope::all, QStringLiteral("2025-03-17"));
  ASSERT_EQ(day.size(), 1);
  week->chooseQuest(day.first());
  ASSERT_NE(week->detailPopover(), nullptr);

  // The card must be closed as soon as the deletion is asked for, which is checked before any
  // event is processed; the write follows later. The event is a weekly one, so the span decides
  // whether the other weeks survive.
  wiring.onDelete(day.first());
  EXPECT_EQ(week->detailPopover(), nullptr);
  ASSERT_TRUE(waitFor([&] { return !calendars.writes().isEmpty(); }));
  EXPECT_EQ(calendars.writes().first().kind, FakeEventStore::Write::Kind::remove);
  EXPECT_EQ(calendars.writes().first().span, EventSpan::thisEvent) << "the series stays";
}

TEST_F(KingdomCalendarViewTest, TheLivingWeekMovesTheAnchorByAWeekAndClosesBackToTheMap) {
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  home->model().openRealm(KingdomRealmID::personal);
  auto* week = onStage<KingdomWeekLiveView>(*home);
  ASSERT_NE(week, nullptr);
  const QDateTime start = home->actions().anchor();
  const QString title = week->weekTitle();
  EXPECT_EQ(week->model().tovikSpriteAssetName, QStringLiteral("tovik_heroicPapa_gardien"))
      << "no character yet";

  week->banner()->onNext();
  EXPECT_EQ(home->actions().anchor(), start.addDays(7));
  EXPECT_NE(week->weekTitle(), title) << "the next week shows at once";
  week->banner()->onPrevious();
  // Two steps back after one forward: 7 - 7 - 7 leaves the anchor 7 days before the start. This
  // also shows that each step counts from the current anchor and not from today.
  week->banner()->onPrevious();
  EXPECT_EQ(home->actions().anchor(), start.addDays(-7));
  week->banner()->onToday();
  // Today sets the anchor to the clock's present time exactly, not to the beginning of the week.
  // The title is then the one shown at first, as the test's day has not changed.
  EXPECT_EQ(home->actions().anchor(), clock.now());
  EXPECT_EQ(week->weekTitle(), title);

  QTest::keyClick(week, Qt::Key_Escape);
  EXPECT_NE(onStage<KingdomMapView>(*home), nullptr);
}

TEST_F(KingdomCalendarViewTest, TheMonthStyleShowsTheMonthTableMovedAMonthAtATime) {
  // Stored before the home is made, so the personal realm opens on the month from the start; the
  // swap between the two styles on an open screen has its own test.
  prefs.set(QString::fromLatin1(KingdomShellModel::kCalendarStyleKey), QStringLiteral("month"));
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  home->model().openRealm(KingdomRealmID::personal);
  auto* month = onStage<KingdomMonthCalendarView>(*home);
  ASSERT_NE(month, nullptr);
  const QDateTime start = home->actions().anchor();
  const QString title = month->monthTitle();

  month->banner()->onNext();
  // A month on in the user's calendar, at the same wall time.
  const QTimeZone zone = clock.timeZone();
  // Compared as date and time in the user's zone, not as a number of days or seconds. From 17
  // March to 17 April there are 31 days, and in a zone that changes its clocks in between, 31
  // times 24 hours would land an hour off the wall time.
  EXPECT_EQ(home->actions().anchor().toTimeZone(zone).date(), start.toTimeZone(zone).date().addMonths(1));
  EXPECT_EQ(home->actions().anchor().toTimeZone(zone).time(), start.toTimeZone(zone).time());
  EXPECT_NE(month->monthTitle(), title) << "the next month shows at once";
  month->banner()->onToday();
  EXPECT_EQ(month->monthTitle(), title);

  QTest::keyClick(month, Qt::Key_Escape);
  EXPECT_NE(onStage<KingdomMapView>(*home), nullptr);
}

TEST_F(KingdomCalendarViewTest, APopoverStandsAboveTheFloatingNavigationBar) {
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  KingdomImmersiveNavigationBar* bar = home->navigationBar();
  ASSERT_TRUE(bar->isVisible());
  // A popover whose card reaches down over the bar, then a relayout of the
  // home's floating controls (a resize, the bar folding).
  auto* content = new QWidget;
  // As tall as the home, so that the card covers the bar wherever the popover is placed. With a
  // small card the point tested below might simply lie beside it.
  content->setMinimumSize(300, home->height());
  home->overlay()->showPopover(content, bar);
  // A change of 10 pixels is enough to lay the floating controls out again. If that raised the bar
  // over the overlay, childAt() would find the bar at its centre instead of the popover.
  home->resize(home->width() - 10, home->height());
  const QPoint inBar = bar->geometry().center();
  QWidget* top = home->childAt(inBar);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(home->overlay()->isAncestorOf(top)) << top->metaObject()->className();
}

// The living week's month strip and the month's bastion stand clear of the
// floating navigation bar, folded or unfolded, whatever the window's size.
TEST_F(KingdomCalendarViewTest, TheNavigationBarLeavesTheWeeksStripAndTheMonthsBastionInSight) {
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  home->model().openRealm(KingdomRealmID::personal);
  KingdomImmersiveNavigationBar* bar = home->navigationBar();
  // The strip sits deep inside the stage and the bar directly over it, so both rectangles are
  // brought into the home's coordinates before they are compared.
  const auto inHome = [&](QWidget* widget) {
    return QRect(widget->mapTo(home.get(), QPoint(0, 0)), widget->size());
  };
  // Two styles, three sizes and two states of the bar make twelve arrangements. SCOPED_TRACE names
  // the current one in a failure, which the line alone could not tell.
  const QSize sizes[] = {{1180, 780}, {1440, 900}, {1920, 1080}};
  for (const char* style : {"week", "month"}) {
    home->model().setCalendarStyle(QString::fromLatin1(style));
    for (const QSize& size : sizes) {
      for (const bool expanded : {false, true}) {
        SCOPED_TRACE(testing::Message() << style << " " << size.width() << "x" << size.height()
                                        << (expanded ? " unfolded" : " folded"));
        home->resize(size);
        bar->setExpanded(expanded);
        QCoreApplication::sendPostedEvents();
        QWidget* strip = nullptr;
        // Only one of the two casts can succeed, according to the style on show. If neither does,
        // strip stays null and the assertion stops the test there.
        if (auto* week = onStage<KingdomWeekLiveView>(*home)) strip = week->strip();
        if (auto* month = onStage<KingdomMonthCalendarView>(*home)) strip = month->bastion();
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(bar->isVisible());
        const QRect stripRect = inHome(strip);
        const QRect barRect = inHome(bar);
        EXPECT_FALSE(barRect.intersects(stripRect))
            << "bar " << barRect.y() << "-" << barRect.bottom() << ", strip " << stripRect.y() << "-"
            << stripRect.bottom();
        EXPECT_LE(stripRect.bottom(), home->height()) << "the strip stays on screen";
        // QRect::bottom() is top + height - 1, hence the extra 1. In a home 900 high the bar ends
        // at 881, which leaves 900 - 881 - 1 = 18 pixels below it.
        EXPECT_EQ(home->height() - barRect.bottom() - 1, 18) << "the bar keeps its place";
      }
    }
  }
}

TEST_F(KingdomCalendarViewTest, TheWeekKeepsItsGridWhileTheSnapshotAndAnchorStay) {
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  ASSERT_TRUE(settles(*home, [&] { return home->coordinator().snapshot().has_value(); }));
  home->model().openRealm(KingdomRealmID::personal);
  auto* week = onStage<KingdomWeekLiveView>(*home);
  ASSERT_NE(week, nullptr);
  const int builds = home->gridModelCache().builds();
  EXPECT_GE(builds, 1);
  // The screen takes the same state in place again: its grid is not rebuilt.
  Q_EMIT home->coordinator().snapshotChanged();
  // Qt signals are public, so the test can announce a snapshot that has not changed. The screen is
  // fed twice with the same anchor and snapshot and must find its grid in the cache both times.
  Q_EMIT home->coordinator().snapshotChanged();
  EXPECT_EQ(home->gridModelCache().builds(), builds);
  const QString title = week->weekTitle();
  week->banner()->onNext();
  EXPECT_EQ(home->gridModelCache().builds(), builds + 1) << "another week is another grid";
  EXPECT_NE(week->weekTitle(), title);
}

// A crowded week is built on the pool: turned to it, the screen keeps the
// week it shows until the new one is built, then shows it whole, its grid
// kept; turned on at once, the week only passed through is never shown.
TEST_F(KingdomCalendarViewTest, ACrowdedWeekShowsOnceBuiltWithoutTheWeeksPassedThrough) {
  QList<StoreEvent> events;
  // Three weeks' worth of events, each week with 20 more than the crowded limit. The margin
  // absorbs the uneven spread of the remainder over the days, so that no week falls to the limit
  // or below it.
  for (int n = 0; n < 3 * (int(KingdomWeekModelBuilds::kCrowdedWeek) + 20); ++n) {
    StoreEvent event = workEvent(QStringLiteral("e%1").arg(n), QStringLiteral("Revue %1").arg(n), 30);
    // Spread over the three weeks after this one, each of them crowded.
    event.start = clock.now().addDays(7 + n % 21).addSecs(60 * (n % 600));
    event.end = event.start.addSecs(1800);
    event.occurrenceDate = event.start;
    events.append(event);
  }
  calendars.setEvents(events);
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  ASSERT_TRUE(settles(*home, [&] { return home->snapshot().quests.size() == events.size(); }));
  home->model().openRealm(KingdomRealmID::personal);
  auto* week = onStage<KingdomWeekLiveView>(*home);
  ASSERT_NE(week, nullptr);
  const QDate thisWeek = week->model().base.weekStart.date();
  const auto weekOf = [&] { return week->model().base.weekStart.date(); };
  const auto questsShown = [&] {
    return week->model().base.quests(KingdomWeekCalendarScope::all, std::nullopt).size();
  };
  // The nearest event is a week away, so the week on show is empty and light. That makes it easy
  // to tell from the crowded ones and usable for the return at the end.
  EXPECT_EQ(questsShown(), 0);

  week->banner()->onNext();
  EXPECT_EQ(weekOf(), thisWeek) << "the week shown stays while the crowded one is built";
  ASSERT_TRUE(QTest::qWaitFor([&] { return weekOf() == thisWeek.addDays(7); }, 5000));
  EXPECT_GT(questsShown(), KingdomWeekModelBuilds::kCrowdedWeek);
  EXPECT_EQ(week->model().days.size(), 7);
  const int builds = home->gridModelCache().builds();
  // Built from the same three parts the home uses: the anchor, the published snapshot and the
  // span. A difference in any of them would give another key and find nothing.
  const QString key = KingdomGridModelCache<KingdomWeekCalendarMapModel>::keyOf(
      home->actions().anchor(), *home->coordinator().snapshot(), KingdomCalendarGridSpan::week);
  EXPECT_NE(home->gridModelCache().find(key), nullptr) << "the grid built on the pool is kept";

  // Two weeks on and one back at once: the last one asked for shows, and
  // the week passed through on the way never does.
  QList<QDate> shown;
  // Counted from this week, the home stands at +7 days. The three calls ask for +14, +21 and +14
  // again, so +21 is the week that must never appear.
  week->banner()->onNext();
  week->banner()->onNext();
  week->banner()->onPrevious();
  const QDate last = thisWeek.addDays(14);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Notes a week only when it differs from the last one noted, so the list is the order in
        // which the weeks were shown. It is filled before the condition is tested, which keeps the
        // final week in it as well.
        if (shown.isEmpty() || shown.last() != weekOf()) shown.append(weekOf());
        return weekOf() == last && !home->weekBuilds().isBuilding();
      },
      5000));
  EXPECT_FALSE(shown.contains(thisWeek.addDays(21))) << "the week passed through is left out";
  // The week turned to first, built, and built again for the last request
  // (asked while the first was built); the one in between never is.
  EXPECT_EQ(home->gridModelCache().builds(), builds + 2);

  // Back to a light week while a crowded one is built: the light one shows
  // at once and stays once the other is built.
  week->banner()->onPrevious();
  // From +14 days the two steps ask for +7, a crowded week, and then for this week. The second
  // request must show straight away, although a build is still running on the pool.
  week->banner()->onPrevious();
  EXPECT_EQ(weekOf(), thisWeek);
  ASSERT_TRUE(home->weekBuilds().isBuilding());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !home->weekBuilds().isBuilding(); }, 5000));
  // Delivers whatever the finished build may have queued for the interface thread. A result
  // applied too late would replace the week on show here, before the last comparison.
  QCoreApplication::processEvents();
  EXPECT_EQ(weekOf(), thisWeek);
}

TEST_F(KingdomCalendarViewTest, TheWeekAndTheMonthSwapInPlaceThroughTheCalendarStyle) {
  AnimationTick tick([] { return qint64(0); });
  auto home = shownView(&tick);
  home->model().openRealm(KingdomRealmID::personal);
  auto* week = onStage<KingdomWeekLiveView>(*home);
  ASSERT_NE(week, nullptr);
  week->banner()->onNext();
  const QDateTime anchor = home->actions().anchor();
  const QString styleKey = QString::fromLatin1(KingdomShellModel::kCalendarStyleKey);

  // A real click on the hot spot and not a call of its callback, so this covers the way from the
  // control in the screen to the stage. The anchor was moved a week first, so that a swap which
  // fell back to today could be noticed.
  QTest::mouseClick(week->findChild<HotSpot*>("week-switch-to-month"), Qt::LeftButton);
  auto* month = onStage<KingdomMonthCalendarView>(*home);
  ASSERT_NE(month, nullptr) << "the month shows at once";
  EXPECT_FALSE(home->stage()->isTransitioning());
  EXPECT_EQ(prefs.stringValue(styleKey), std::optional<QString>("month"));
  EXPECT_EQ(month->model().monthStart.date().month(), anchor.date().month()) << "around the same anchor";

  QTest::mouseClick(month->banner()->findChild<HotSpot*>("month-calendar-week-view"), Qt::LeftButton);
  EXPECT_NE(onStage<KingdomWeekLiveView>(*home), nullptr);
  EXPECT_EQ(prefs.stringValue(styleKey), std::optional<QString>("week"));
  EXPECT_EQ(home->actions().anchor(), anchor);
  // The screens that were replaced are deleted through the event loop, so the count is taken after
  // that deletion has been carried out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(home->stage()->findChildren<KingdomMonthCalendarView*>().size(), 0) << "the old screen is gone";

  // Elsewhere the style only waits for the personal realm.
  home->model().returnToMap();
  QWidget* map = home->stage()->surfaceWidget();
  // On the map a change of style is stored but must not touch the stage. The personal realm picks
  // it up when it is next opened, as the last two lines check.
  home->model().setCalendarStyle(QStringLiteral("month"));
  EXPECT_EQ(home->stage()->surfaceWidget(), map);
  home->model().openRealm(KingdomRealmID::personal);
  EXPECT_NE(onStage<KingdomMonthCalendarView>(*home), nullptr);
}

TEST_F(KingdomCalendarViewTest, ARefusedCampaignReturnsFalseAndDoesNotRebuild) {
  auto home = shownView();
  const quint64 revision = home->coordinator().snapshot()->revision;
  Campaigns::Campaign campaign;
  campaign.id = QStringLiteral("c1");
  campaign.title = QStringLiteral("Spring");
  EXPECT_TRUE(home->createCampaign(campaign));
  waitForPublication(home->coordinator());
  EXPECT_GT(home->coordinator().snapshot()->revision, revision);
  const quint64 accepted = home->coordinator().snapshot()->revision;
  // The same campaign with the same id, so the store refuses it. The revision is compared with the
  // one published after the accepted campaign, and a rebuild in spite of the refusal would raise
  // it.
  EXPECT_FALSE(home->createCampaign(campaign)) << "the id is held";
  waitForPublication(home->coordinator());
  EXPECT_EQ(home->coordinator().snapshot()->revision, accepted);
}

TEST_F(KingdomCalendarViewTest, TheSheetsShowOverTheRealmMapOnly) {
  auto home = shownView();
  // A plain label stands in for the archives, since what matters here is the difference between a
  // raised flag and a sheet on show, not the content.
  home->sheets().setContent(KingdomSheet::archives, [](std::function<void()>) { return new QLabel; });
  home->model().openRealm(KingdomRealmID::deadlines);
  emit home->rosterRequests().openRoster();
  // Raised and shown are two states. A request made in a realm is remembered as raised, and the
  // sheet appears once the map is back, without being asked for again.
  EXPECT_TRUE(home->sheets().isRaised(KingdomSheet::archives));
  EXPECT_FALSE(home->sheets().isShown(KingdomSheet::archives));
  home->model().returnToMap();
  EXPECT_TRUE(home->sheets().isShown(KingdomSheet::archives));
  EXPECT_EQ(home->overlay()->overlayCount(), 1);
  // Closing the overlay from outside must also lower the flag. Otherwise the sheet would still
  // count as raised and come back with the next return to the map.
  home->overlay()->closeAll();
  EXPECT_FALSE(home->sheets().isRaised(KingdomSheet::archives)) << "a dismissal lowers the flag";
}

TEST_F(KingdomCalendarViewTest, TheCampaignListGivesWayToTheCreationSheet) {
  auto home = shownView();
  home->sheets().open(KingdomSheet::campaigns);
  auto* list = home->findChild<KingdomCampaignSheet*>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(home->sheets().isShown(KingdomSheet::campaigns));
  QAbstractButton* create = nullptr;
  // Found by its accessible name, the text a screen reader gets, as the sheet holds several
  // buttons.
  for (auto* button : list->findChildren<QAbstractButton*>()) {
    if (button->accessibleName() == QStringLiteral("Nouvelle")) create = button;
  }
  ASSERT_NE(create, nullptr);
  create->click();
  // The list's flag has to be down and not just hidden behind the new sheet; were it still raised,
  // closing the creation sheet could bring the list back.
  EXPECT_FALSE(home->sheets().isRaised(KingdomSheet::campaigns));
  EXPECT_TRUE(home->sheets().isShown(KingdomSheet::campaignCreation));
  EXPECT_NE(home->findChild<KingdomCampaignCreationSheet*>(), nullptr);
}

TEST_F(KingdomCalendarViewTest, TheArchivesFlagShowsTheArchivesOnTheInhabitants) {
  auto home = shownView();
  home->sheets().open(KingdomSheet::archives);
  auto* archives = home->findChild<KingdomArchivesView*>();
  ASSERT_NE(archives, nullptr);
  EXPECT_NE(qobject_cast<KingdomRosterView*>(archives->content()), nullptr);
  archives->findChild<QAbstractButton*>("archives-treasures")->click();
  EXPECT_NE(qobject_cast<KingdomTreasuryView*>(archives->content()), nullptr);
  // The archives are already open, on the treasures. The request must turn them back to the
  // inhabitants in place, which is why the same archives pointer is still used afterwards.
  emit home->rosterRequests().openRoster();
  EXPECT_NE(qobject_cast<KingdomRosterView*>(archives->content()), nullptr);
  archives->findChild<QAbstractButton*>("archives-close")->click();
  EXPECT_FALSE(home->sheets().isRaised(KingdomSheet::archives));
}

TEST_F(KingdomCalendarViewTest, TheRefreshButtonWaitsWhileTheKingdomRefreshes) {
  // Looked at as the home is shown, which starts its refresh: a wait for
  // the first snapshot may outlast a quick refresh.
  auto home = view();
  home->resize(1440, 900);
  home->show();
  CalendarHomeModeToggleButton* refresh = home->refreshButton();
  EXPECT_EQ(refresh->title(), QStringLiteral("Rafraîchir le royaume"));
  // Either refresh is enough to make the button wait. The assertion also makes sure that the two
  // checks below look at a kingdom which really is refreshing.
  ASSERT_TRUE(home->coordinator().isRefreshing() || home->coordinator().isAuxiliaryRefreshing());
  EXPECT_EQ(refresh->symbol(), QStringLiteral("hourglass"));
  EXPECT_FALSE(refresh->isEnabled());
  // Written out because settles() does not watch the auxiliary refresh; the button may not come
  // back until both are over.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        scheduler.runDue();
        return !home->coordinator().isRefreshing() && !home->coordinator().isAuxiliaryRefreshing();
      },
      5000));
  EXPECT_EQ(refresh->symbol(), QStringLiteral("arrow.clockwise"));
  EXPECT_TRUE(refresh->isEnabled());
}

// A screen handed to the stage in place of the realm map, on a home with
// the frame tick, is left as it is by the refreshes: the map's own feeding
// is only for the map the home built.
TEST_F(KingdomCalendarViewTest, AMapScreenHandedToTheStageIsNotFedAsTheHomesOwnMap) {
  AnimationTick tick([] { return qint64(0); });
  auto home = view(&tick);
  // A QPointer turns null when its widget is deleted. Had the stage thrown the label away for a
  // map of its own, the comparison with the surface would fail instead of reading freed memory.
  QPointer<QLabel> handed;
  home->setSurfaceFactory([&handed](const KingdomNavigationSurface& surface, QWidget* parent) -> QWidget* {
    // Returning null for the other surfaces leaves them to the home, so this factory takes over
    // the map alone.
    if (!(surface == KingdomNavigationSurface::map())) return nullptr;
    handed = new QLabel(QStringLiteral("carte"), parent);
    return handed;
  });
  home->resize(1440, 900);
  home->show();
  waitForPublication(home->coordinator());
  // Refreshes are the moment when the home feeds its map. Only after they have settled does the
  // unchanged label show that the feeding left a widget of another class alone.
  ASSERT_TRUE(settles(*home, [&] { return home->coordinator().snapshot().has_value(); }));
  EXPECT_EQ(home->stage()->surfaceWidget(), handed.data());
  EXPECT_EQ(handed->text(), QStringLiteral("carte"));
}

TEST_F(KingdomCalendarViewTest, TheControlsReachTheSidebarTheCalendarAndTheRealms) {
  auto home = view();
  // The surfaces' screens, once given, show the one open at once.
  QStringList built;
  // The factory is called as soon as it is set, for the surface open at that time, even though the
  // home is not shown yet. It records the ids and returns null, so the surfaces stay bare.
  home->setSurfaceFactory([&built](const KingdomNavigationSurface& surface, QWidget*) -> QWidget* {
    built << surface.id();
    return nullptr;
  });
  EXPECT_EQ(built, QStringList{"map"});
  home->resize(1440, 900);
  home->show();
  EXPECT_TRUE(home->sidebar()->isVisible());
  EXPECT_EQ(home->sidebarButton()->title(), QStringLiteral("Masquer la barre latérale"));
  home->sidebarButton()->click();
  // Checked relative to the home, so that it reports the sidebar's own state. The choice is also
  // written to the preferences, where it is found again at the next start.
  EXPECT_FALSE(home->sidebar()->isVisibleTo(home.get()));
  EXPECT_EQ(home->sidebarButton()->title(), QStringLiteral("Afficher la barre latérale"));
  EXPECT_TRUE(home->swipeHint()->isVisibleTo(home.get()));
  EXPECT_EQ(prefs.boolValue(QStringLiteral("kingdom.sidebar.visible")), false);
  home->switchButton()->click();
  EXPECT_EQ(switches, 1);

  // The folded bar sits at the bottom of the surface, drawn at its size.
  KingdomImmersiveNavigationBar* bar = home->navigationBar();
  EXPECT_EQ(bar->size(), QSize(42, 36));
  // The bar ends 18 pixels above the lower edge. With a height of 900 the last row is 899, so its
  // bottom is at 881.
  EXPECT_EQ(bar->geometry().bottom(), home->height() - 1 - 18);
  bar->setExpanded(true);
  // Unfolded, the bar holds a row of buttons, so it has to be more than three times as wide as
  // folded, over 126 pixels. The exact width is left open, as it depends on the fonts.
  EXPECT_GT(bar->width(), 42 * 3);
  bar->button(QStringLiteral("kingdom-nav-reminders"))->click();
  EXPECT_EQ(home->model().currentNavigationSurface(),
            KingdomNavigationSurface::realm(KingdomRealmID::reminders));
  EXPECT_EQ(home->stage()->surface(), KingdomNavigationSurface::realm(KingdomRealmID::reminders));
  EXPECT_EQ(built.last(), QStringLiteral("reminders"));
  // The sidebar comes back compact beside the open realm.
  home->sidebarButton()->click();
  EXPECT_TRUE(home->sidebar()->inputs().isCompact);
  bar->setExpanded(true);
  bar->button(QStringLiteral("kingdom-nav-calendar"))->click();
  // The calendar button in the bar and the switch button end in the same callback, so the count
  // goes on from 1 to 2.
  EXPECT_EQ(switches, 2);
}

TEST_F(KingdomCalendarViewTest, OffersTheConnectPanelOfTheOpenSurfaceUntilItIsDismissed) {
  int settingsOpened = 0;
  // No calendar folder: nothing at all is connected.
  calendars.setAccess(CalendarAccess::notDetermined);
  calendars.setAccessAnswer(false);
  auto home = view(nullptr, [&] { ++settingsOpened; });
  home->resize(1440, 900);
  home->show();

  // Nothing connected: the welcome over the map, covering the surface.
  ASSERT_NE(home->onboardingOverlay(), nullptr);
  EXPECT_EQ(home->onboardingContext(), KingdomZoneOnboardingContext::welcome());
  // Covers the surface's area and not the whole home, so the sidebar stays within reach while the
  // panel is up.
  EXPECT_EQ(home->onboardingOverlay()->geometry(), home->findChild<QWidget*>("kingdom-content")->geometry());
  auto* panel = home->onboardingOverlay()->panel();
  panel->findChild<QAbstractButton*>("zone-onboarding-connect-appleCalendar")->click();
  // The tab is selected in the preferences, and the settings are opened through the callback given
  // to the home. The two are checked apart: the right tab without an opening, or the reverse,
  // would fail.
  EXPECT_EQ(SettingsView::selected(prefs), SettingsTab::general);
  EXPECT_EQ(settingsOpened, 1);
  panel->findChild<QAbstractButton*>("zone-onboarding-settings")->click();
  EXPECT_EQ(SettingsView::selected(prefs), SettingsTab::integrations);
  EXPECT_EQ(settingsOpened, 2);
  panel->findChild<QAbstractButton*>("zone-onboarding-dismiss")->click();
  EXPECT_EQ(home->onboardingOverlay(), nullptr);
  // The dismissal is stored under the context's key, which is what keeps the welcome away when the
  // map is shown again further down.
  EXPECT_EQ(prefs.stringListValue(KingdomZoneOnboardingDismissals::kKey), QStringList{"welcome"});

  // The forge asks for Linear, under the tickets key the realm shares.
  home->model().openForge(std::nullopt, std::nullopt);
  ASSERT_NE(home->onboardingOverlay(), nullptr);
  EXPECT_EQ(home->onboardingContext(), KingdomZoneOnboardingContext::realm(KingdomRealmID::tickets));
  home->onboardingOverlay()->panel()->findChild<QAbstractButton*>("zone-onboarding-dismiss")->click();
  // The panel was dismissed in the forge and must not come up for the tickets realm either, as
  // both look under one key. With keys of their own, the user would have to dismiss it twice.
  home->model().openRealm(KingdomRealmID::tickets);
  EXPECT_EQ(home->onboardingOverlay(), nullptr);
  // The world-boss map is the map: the welcome stays dismissed.
  home->model().openWorldBossMap();
  EXPECT_EQ(home->onboardingOverlay(), nullptr);
  home->model().closeWorldBossMap();
  home->model().openRealm(KingdomRealmID::factions);
  ASSERT_NE(home->onboardingOverlay(), nullptr);
  home->onboardingOverlay()->panel()->findChild<QAbstractButton*>("zone-onboarding-settings")->click();
  // The same settings button leads to another tab than in the welcome, since the tab depends on
  // the zone whose panel is open.
  EXPECT_EQ(SettingsView::selected(prefs), SettingsTab::guild);

  // A source connected later takes its zone's panel away.
  home->model().openRealm(KingdomRealmID::family);
  ASSERT_NE(home->onboardingOverlay(), nullptr);
  // No rebuild or wait follows, so the home has to react to the vault's change itself and take the
  // panel down at once. The family panel was never dismissed; it goes because its source is now
  // connected.
  app->vault().setHasFolder(true);
  EXPECT_EQ(home->onboardingOverlay(), nullptr);
}

}  // namespace
