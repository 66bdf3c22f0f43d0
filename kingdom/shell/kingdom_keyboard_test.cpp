// The kingdom by the keyboard alone, over the whole app with the kingdom as
// its home and the loopback stand-in as its backend: on every surface Tab
// reaches its elements, the one the keyboard is on wears a ring the eye can
// find, and Return presses it as a click would.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>

#include "app/main_window.h"
#include "app/testing/window_pointer.h"
#include "app/ui/keyboard_focus_ring.h"
#include "kingdom/actors/kingdom_map_actor_badge.h"
#include "kingdom/deadlines/kingdom_deadline_scope_panel.h"
#include "kingdom/deadlines/kingdom_deadline_zone_marker.h"
#include "kingdom/deadlines/kingdom_deadlines_map_view.h"
#include "kingdom/forge/kingdom_ticket_forge_map_view.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "kingdom/live/kingdom_live_overlay_view.h"
#include "kingdom/map/kingdom_map_building_overlay_view.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/reminders/kingdom_reminders_map_model.h"
#include "kingdom/reminders/kingdom_reminders_map_view.h"
#include "kingdom/reminders/reminder_scope_panel.h"
#include "kingdom/reminders/reminder_zone_marker.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_world_boss_screens.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/taskmap/kingdom_task_map_view.h"
#include "kingdom/taskmap/kingdom_task_zone_button.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/week/kingdom_month_calendar_day_cell.h"
#include "kingdom/week/kingdom_month_calendar_view.h"
#include "kingdom/week/kingdom_week_live_slot_view.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "platform/color_scheme/desktop_motion.h"
#include "social/guild/guild_hall_view.h"
#include "social/vigil/vigil_map_lobby_panel.h"
#include "social/worldboss/world_boss_arena_view.h"
#include "tools/backend_standin/standin_script.h"

namespace {

using Surface = KingdomNavigationSurface;

struct KingdomKeys : KingdomAppTestBed {
  BackendStandin standin;
  KingdomGiverAliasStore giverAliases{folders, clock, prefs};
  KingdomCalendarView* home = nullptr;
  AnimationTick* tick = nullptr;

  // `reminders`: the user's to-dos, read at launch.
  explicit KingdomKeys(const QList<StoreReminder>& reminders = {}) {
    DesktopMotion::overrideForTesting(false);
    if (!reminders.isEmpty()) calendars.setReminders(reminders);
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    prefs.set(QStringLiteral("olvoOnboardedV1"), true);
    standin.listen();
    StandinScript::load(StandinScript::defaultScript(), standin);
    useStandinAsMember(standin);
    overrides = std::make_unique<KingdomTerritoryOverrideStore>(folders, clock);
    seen = std::make_unique<KingdomQuestBoardSeenStore>(folders, clock, prefs);
    TovikMacApp::Platform platform{folders,  prefs, cloud,    colors,    clock,     scheduler, {}, calendars,
                                   keychain, urls,  position, loginItem, processes, {},        {}};
    // The kingdom as the application makes it, its social screens with it.
    platform.kingdomHome = [this](const KingdomHomeInputs& in) -> QWidget* {
      KingdomCalendarView::KingdomStores stores{*overrides, *seen};
      stores.giverAliases = &giverAliases;
      auto* made = new KingdomCalendarView(in, stores, in.parent);
      KingdomWorldBossScreens::install(made, in);
      GuildService* guild = &in.guild;
      const Clock* at = &in.clock;
      AnimationTick* beat = in.tick;
      made->setGuildHall([guild, at, beat]() -> QWidget* {
        return new GuildHallView(new GuildHallModel(*guild, *at, [] { return RPGMode::comic; }), *beat);
      });
      return made;
    };
    app = std::make_unique<TovikMacApp>(std::move(platform));
    app->launch();
    app->mainWindow()->resize(1180, 760);
    QApplication::setActiveWindow(app->mainWindow());
    home = app->mainWindow()->findChild<KingdomCalendarView*>();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          scheduler.runDue();
          return home && !home->coordinator().isRefreshing() &&
                 !home->coordinator().isAuxiliaryRefreshing() && !home->snapshot().linearIssues.isEmpty();
        },
        5000));
  }
  ~KingdomKeys() {
    app.reset();
    DesktopMotion::overrideForTesting(std::nullopt);
  }

  KeyboardFocusRing* ring() const { return home->findChild<KeyboardFocusRing*>(); }
  QWidget* screen() const { return home->stage()->surfaceWidget(); }
  void press(int key) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : app->mainWindow(), Qt::Key(key));
    QCoreApplication::processEvents();
  }
  // Tabs until the ring stands on what `wanted` accepts, inside the screen.
  bool tabTo(const std::function<bool(QWidget*)>& wanted, QStringList* seen) {
    for (int i = 0; i < 80; ++i) {
      press(Qt::Key_Tab);
      QWidget* on = ring()->ringed();
      seen->append(on ? QString::fromLatin1(on->metaObject()->className()) + u':' + ring()->ringedItem()
                      : QStringLiteral("-"));
      if (on && (screen() == on || screen()->isAncestorOf(on)) && wanted(on)) return true;
    }
    return false;
  }
};

template <class T>
bool is(QWidget* widget) {
  return qobject_cast<T*>(widget) != nullptr;
}

}  // namespace

TEST(KingdomKeyboard, OnEverySurfaceTabReachesAnElementWithARingAndReturnPressesIt) {
  KingdomKeys k;
  ASSERT_NE(k.home, nullptr);
  ASSERT_NE(k.ring(), nullptr);
  KingdomShellModel& model = k.home->model();
  const struct {
    const char* name;
    std::function<void()> show;
    std::function<bool(QWidget*)> element;
    std::function<bool()> pressed;  // what Return did
  } cases[] = {
      {"the map, a building", [&] { model.returnToMap(); }, is<KingdomMapBuildingHotspotButton>,
       [&] { return !(model.currentNavigationSurface() == Surface::map()); }},
      {"the living week, a day",
       [&] {
         model.returnToMap();
         model.setCalendarStyle(QStringLiteral("week"));
         model.openRealm(KingdomRealmID::personal);
       },
       is<KingdomWeekLiveSlotView>,
       [&] { return qobject_cast<KingdomWeekLiveView*>(k.screen())->selection().selectedDayID.has_value(); }},
      {"the month, a day",
       [&] {
         model.returnToMap();
         model.setCalendarStyle(QStringLiteral("month"));
         model.openRealm(KingdomRealmID::personal);
       },
       is<KingdomMonthCalendarDayCell>,
       [&] {
         return qobject_cast<KingdomMonthCalendarView*>(k.screen())->selection().selectedDayID.has_value();
       }},
      {"the deadlines, a zone",
       [&] {
         model.returnToMap();
         model.openRealm(KingdomRealmID::deadlines);
       },
       is<KingdomDeadlineZoneMarker>,
       [&] {
         return qobject_cast<KingdomDeadlinesMapView*>(k.screen())->viewModel().selectedKind().has_value();
       }},
      {"the reminders, another zone",
       [&] {
         model.returnToMap();
         model.openRealm(KingdomRealmID::reminders);
       },
       [&](QWidget* w) {
         auto* map = qobject_cast<KingdomRemindersMapView*>(k.screen());
         return QByteArray(w->metaObject()->className()) == "ReminderZoneMarker" &&
                w != map->marker(map->model().selectedKind());
       },
       [&] {
         auto* map = qobject_cast<KingdomRemindersMapView*>(k.screen());
         return map->marker(map->model().selectedKind()) == k.ring()->ringed();
       }},
      {"the household's tasks, a district",
       [&] {
         model.returnToMap();
         model.openTaskMap(std::nullopt);
       },
       is<KingdomTaskZoneButton>,
       [&] { return qobject_cast<KingdomTaskMapView*>(k.screen())->selectedZoneID().has_value(); }},
      {"the forge, a painted stack",
       [&] {
         model.returnToMap();
         model.openForge(std::nullopt, std::nullopt);
       },
       [&](QWidget* w) { return is<KingdomTicketForgeMapView>(w) && !k.ring()->ringedItem().isEmpty(); },
       [&] {
         return qobject_cast<KingdomTicketForgeMapView*>(k.screen())->model().boardScope().has_value();
       }},
      {"the guild hall, its ranking",
       [&] {
         model.returnToMap();
         model.openRealm(KingdomRealmID::factions);
       },
       [](QWidget* w) { return w->objectName() == QLatin1String("guild-map-ranking-hotspot"); },
       [&] {
         auto* hall = k.home->findChild<GuildHallView*>();
         return hall && hall->rankingPanel();
       }},
      {"the world boss's arena, a marker",
       [&] {
         model.returnToMap();
         model.openWorldBossMap();
       },
       [](QWidget* w) { return w->parentWidget() && is<WorldBossArenaView>(w->parentWidget()); },
       [&] {
         auto* arena = k.home->findChild<WorldBossArenaView*>();
         const WorldBossArenaModel& m = arena->model();
         return m.showRanking() || m.showContribution() || m.showBanner() || arena->overlay()->isCovering();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    QCoreApplication::processEvents();
    ASSERT_NE(k.screen(), nullptr);
    QStringList seen;
    ASSERT_TRUE(k.tabTo(c.element, &seen)) << seen.join(u' ').toStdString();
    const QRect frame = k.ring()->ringFrame();
    EXPECT_FALSE(frame.isEmpty());
    EXPECT_TRUE(k.app->mainWindow()->rect().intersects(frame));
    auto* drawn = k.app->mainWindow()->findChild<QWidget*>(QStringLiteral("keyboard-focus-ring"));
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_FALSE(c.pressed());
    k.press(Qt::Key_Return);
    EXPECT_TRUE(c.pressed());
    if (OverlayHost* host = k.home->overlay()) host->closeAll();
  }
}

// The people walking the map are reached after its places, each in its
// turn as the layer lays them out, the ring round the figure rather than
// the room its widget keeps about it; Return opens what a click on the
// figure opens.
TEST(KingdomKeyboard, TabWalksTheMapsFiguresInTurnRingsEachFigureAndReturnOpensWhatAClickOpens) {
  KingdomKeys k;
  KingdomShellModel& model = k.home->model();
  model.returnToMap();
  QCoreApplication::processEvents();
  const auto live = [&] { return k.home->findChild<KingdomLiveOverlayView*>(); };
  ASSERT_NE(live(), nullptr);
  QStringList figures;  // the ids of those a click opens something for, in the layer's order
  for (const KingdomMapActor& actor : live()->layout().actors) {
    if (KingdomMapActorBadge* badge = live()->badgeOf(actor.id); badge && badge->model().hasAction)
      figures.append(actor.id);
  }
  ASSERT_GE(figures.size(), 2) << "the bed's Linear people walk the map";

  QStringList seen;
  ASSERT_TRUE(k.tabTo(is<KingdomMapActorBadge>, &seen)) << seen.join(u' ').toStdString();
  QWidget* window = k.app->mainWindow();
  for (qsizetype i = 0; i < figures.size(); ++i) {
    SCOPED_TRACE(figures.at(i).toStdString());
    if (i > 0) k.press(Qt::Key_Tab);
    auto* badge = qobject_cast<KingdomMapActorBadge*>(k.ring()->ringed());
    ASSERT_NE(badge, nullptr) << "left the figures at " << i;
    EXPECT_EQ(badge, live()->badgeOf(figures.at(i)));
    const QRect figure = badge->frameRect();
    constexpr int outset = KeyboardFocusRing::kRingOutset;
    EXPECT_EQ(k.ring()->ringFrame(), QRect(badge->mapTo(window, figure.topLeft()), figure.size())
                                         .adjusted(-outset, -outset, outset, outset));
  }

  // One the pointer can reach: the first not under another.
  WindowPointer pointer(window, k.clock);
  QString chosen;
  for (const QString& id : figures) {
    KingdomMapActorBadge* badge = live()->badgeOf(id);
    const QPoint middle = badge->mapTo(window, badge->frameRect().center());
    pointer.moveTo(middle);
    if (window->childAt(middle) == badge) {
      chosen = id;
      break;
    }
  }
  pointer.moveTo({1, 1});
  ASSERT_FALSE(chosen.isEmpty());
  ASSERT_TRUE(k.tabTo([&](QWidget* w) { return w == live()->badgeOf(chosen); }, &seen));
  k.press(Qt::Key_Return);
  const KingdomNavigationSurface byKeys = model.currentNavigationSurface();
  EXPECT_FALSE(byKeys == Surface::map());

  model.returnToMap();
  QCoreApplication::processEvents();
  ASSERT_TRUE(model.currentNavigationSurface() == Surface::map());
  KingdomMapActorBadge* badge = live()->badgeOf(chosen);
  ASSERT_NE(badge, nullptr);
  const QPoint middle = badge->mapTo(window, badge->frameRect().center());
  k.clock.advance(std::chrono::seconds(2));
  pointer.bringTo(middle);
  pointer.click(middle);
  EXPECT_TRUE(model.currentNavigationSurface() == byKeys);
}

// Escape steps back on the kingdom's realms as it does on its other
// screens: it puts away the open zone's card of the reminders tower (here
// "Sans date", its only to-do undated) and the open panel of the deadlines
// realm (RDV, Rappels), leaving the keyboard on the map, where a click on a
// zone brings the panel back; and it leaves the Scourge's arena, once its
// popover has closed.
TEST(KingdomKeyboard, EscapePutsAwayTheRealmsPanelsAndLeavesTheArena) {
  StoreReminder undated;
  undated.identifier = QStringLiteral("famille/todo-plantes.ics");
  undated.calendarId = QStringLiteral("famille");
  undated.calendarTitle = QStringLiteral("Famille");
  undated.title = QStringLiteral("Rempoter le ficus");
  KingdomKeys k({undated});
  KingdomShellModel& model = k.home->model();

  model.openRealm(KingdomRealmID::reminders);
  auto* tower = qobject_cast<KingdomRemindersMapView*>(k.screen());
  ASSERT_NE(tower, nullptr);
  ASSERT_TRUE(k.settles([&] { return tower->scopePanel() && tower->scopePanel()->isVisible(); }));
  EXPECT_EQ(tower->model().selectedKind(), ReminderMapKind::someday);
  tower->scopePanel()->refreshButton()->setFocus(Qt::TabFocusReason);
  k.press(Qt::Key_Escape);
  EXPECT_FALSE(tower->scopePanel() && tower->scopePanel()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), tower);
  EXPECT_FALSE(tower->marker(ReminderMapKind::someday)->isSelected());
  EXPECT_EQ(model.currentNavigationSurface(), Surface::realm(KingdomRealmID::reminders));
  QTest::mouseClick(tower->marker(ReminderMapKind::someday), Qt::LeftButton);
  ASSERT_TRUE(tower->scopePanel() && tower->scopePanel()->isVisible());
  EXPECT_EQ(tower->scopePanel()->group().kind, ReminderMapKind::someday);

  model.returnToMap();
  model.openRealm(KingdomRealmID::deadlines);
  auto* deadlines = qobject_cast<KingdomDeadlinesMapView*>(k.screen());
  ASSERT_NE(deadlines, nullptr);
  for (const KingdomDeadlineKind kind : {KingdomDeadlineKind::appointments, KingdomDeadlineKind::reminders}) {
    SCOPED_TRACE(int(kind));
    QTest::mouseClick(deadlines->marker(kind), Qt::LeftButton);
    ASSERT_TRUE(deadlines->panel() && deadlines->panel()->isVisible());
    k.press(Qt::Key_Escape);
    EXPECT_EQ(deadlines->viewModel().selectedKind(), std::nullopt);
    EXPECT_FALSE(deadlines->panel() && deadlines->panel()->isVisible());
    EXPECT_TRUE(QApplication::focusWidget() == deadlines ||
                deadlines->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(model.currentNavigationSurface(), Surface::realm(KingdomRealmID::deadlines));
  }

  model.returnToMap();
  model.openWorldBossMap();
  auto* arena = qobject_cast<WorldBossArenaView*>(k.screen());
  ASSERT_NE(arena, nullptr);
  QTest::mouseClick(arena->fireButton(), Qt::LeftButton, {}, arena->fireButton()->rect().center());
  ASSERT_TRUE(k.settles([&] { return arena->lobbyPanel() && arena->lobbyPanel()->isVisible(); }));
  k.press(Qt::Key_Escape);
  EXPECT_FALSE(k.home->overlay()->isCovering());
  EXPECT_EQ(model.currentNavigationSurface(), Surface::worldBoss());
  k.press(Qt::Key_Escape);
  EXPECT_EQ(model.currentNavigationSurface(), Surface::map());
  EXPECT_NE(qobject_cast<KingdomMapView*>(k.screen()), nullptr);
}
