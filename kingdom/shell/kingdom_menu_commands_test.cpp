// The application's menus and the arrow keys in the kingdom home, over the
// whole app with the kingdom as its home: each command acts on the surface
// shown or shows disabled there.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QSignalSpy>

#include "app/app_screens.h"
#include "app/main_window.h"
#include "app/ui/calendar_home_mode_toggle_button.h"
#include "data/quest_store.h"
#include "app/ui/localized.h"
#include "kingdom/core/testing/coordinator_publication.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_menu_commands.h"
#include "kingdom/shell/kingdom_sidebar_view.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/week/kingdom_month_calendar_view.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/forge/forge_hud_view.h"
#include "calendar/forge/forge_panel.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

using Surface = KingdomNavigationSurface;

struct KingdomMenus : KingdomAppTestBed {
  KingdomCalendarView* home = nullptr;

  // `before` prepares the stand-ins the app starts over.
  explicit KingdomMenus(const std::function<void(KingdomMenus&)>& before = {}) {
    if (before) before(*this);
    DesktopMotion::overrideForTesting(false);
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    prefs.set(QStringLiteral("olvoOnboardedV1"), true);
    // The forge panel as main() hands it.
    screens = [](TovikMacApp::Platform& platform) { platform.forgePanel = AppScreens::forgePanel; };
    startApp(true);
    app->launch();
    app->mainWindow()->resize(1440, 900);
    home = app->mainWindow()->findChild<KingdomCalendarView*>();
  }
  ~KingdomMenus() {
    // A panel closed waits to be deleted: before the store it reads goes.
    closeForge();
    app.reset();
    DesktopMotion::overrideForTesting(std::nullopt);
  }

  // The item of the window's menus with this French title.
  QAction* item(const char* title) const {
    for (QAction* action : app->mainWindow()->menuBar()->findChildren<QAction*>()) {
      if (action->text() == localized(title)) return action;
    }
    return nullptr;
  }

  void show(const Surface& surface, const QString& style = QStringLiteral("week")) {
    KingdomShellModel& model = home->model();
    model.returnToMap();
    model.setCalendarStyle(style);
    switch (surface.surfaceCase()) {
      case Surface::Case::map:
        break;
      case Surface::Case::realm:
        model.openRealm(surface.shownRealm());
        break;
      case Surface::Case::tasks:
        model.openTaskMap(std::nullopt);
        break;
      case Surface::Case::forge:
        model.openForge(std::nullopt, std::nullopt);
        break;
      case Surface::Case::worldBoss:
        model.openWorldBossMap();
        break;
    }
    home->actions().goToday();
  }

  // A key to the widget the keyboard is on, as the user presses it.
  void keys(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : app->mainWindow(), Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
  }
  QDate anchorDay() const { return home->actions().anchor().toTimeZone(clock.timeZone()).date(); }
  QDate today() const { return clock.now().toTimeZone(clock.timeZone()).date(); }
  template <class Screen>
  Screen* onStage() const {
    return qobject_cast<Screen*>(home->stage()->surfaceWidget());
  }
  // "Forge rapide (Alt+Espace)…", with the key as the hot key's layer names it.
  QAction* forgeItem() const {
    for (QAction* action : app->mainWindow()->menuBar()->findChildren<QAction*>()) {
      if (action->text().startsWith(localized("Forge rapide"))) return action;
    }
    return nullptr;
  }
  // The forge panel on screen, if one is.
  static ForgePanel* forge() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* panel = qobject_cast<ForgePanel*>(window); panel && panel->isVisible()) return panel;
    }
    return nullptr;
  }
  static void closeForge() {
    if (ForgePanel* panel = forge()) panel->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// What each command does, surface by surface: the calendar's moves act on
// the kingdom's calendar, the view switches show it from anywhere, the
// sidebar, the refresh and the forge act everywhere, and every other command
// shows disabled rather than doing nothing.
TEST(KingdomMenuCommands, EachCommandActsOnTheSurfaceShownOrShowsDisabled) {
  KingdomMenus k;
  ASSERT_NE(k.home, nullptr);
  ASSERT_TRUE(k.home->isVisible());
  const QDate today = k.today();

  const struct {
    const char* name;
    Surface surface;
    const char* style;
  } surfaces[] = {
      {"map", Surface::map(), "week"},
      {"living week", Surface::realm(KingdomRealmID::personal), "week"},
      {"month", Surface::realm(KingdomRealmID::personal), "month"},
      {"task map", Surface::tasks(), "week"},
      {"forge", Surface::forge(), "week"},
      {"reminders", Surface::realm(KingdomRealmID::reminders), "week"},
      {"deadlines", Surface::realm(KingdomRealmID::deadlines), "week"},
      {"factions", Surface::realm(KingdomRealmID::factions), "week"},
      {"world boss", Surface::worldBoss(), "week"},
  };
  // Disabled everywhere in the kingdom.
  const char* neverHere[] = {"Éditer la quête",
                             "Demain, même heure",
                             "Dans une semaine",
                             "Bannir la quête",
                             "Annuler le déplacement",
                             "Lever une faction…",
                             "Convoquer un allié…",
                             "Carte de partage…",
                             "Révéler les quêtes annexes",
                             "Jour",
                             "Agenda",
                             "Présage du jour",
                             "Fouiller les chroniques",
                             "Panneau du héros"};

  for (const auto& s : surfaces) {
    SCOPED_TRACE(s.name);
    const QString style = QString::fromLatin1(s.style);
    const bool calendar = s.surface == Surface::realm(KingdomRealmID::personal);
    const bool month = calendar && style == QLatin1String("month");
    k.show(s.surface, style);
    ASSERT_EQ(k.home->model().currentNavigationSurface(), s.surface);
    for (const char* title : neverHere) {
      ASSERT_NE(k.item(title), nullptr) << title;
      EXPECT_FALSE(k.item(title)->isEnabled()) << title;
    }

    // The calendar's moves, only where the calendar shows.
    for (const char* title : {"Aujourd'hui", "Chapitre précédent", "Chapitre suivant"})
      EXPECT_EQ(k.item(title)->isEnabled(), calendar) << title;
    if (calendar) {
      k.item("Chapitre suivant")->trigger();
      const QDate next = month ? today.addMonths(1) : today.addDays(7);
      EXPECT_EQ(k.anchorDay(), next);
      if (month) {
        ASSERT_NE(k.onStage<KingdomMonthCalendarView>(), nullptr);
        EXPECT_EQ(k.onStage<KingdomMonthCalendarView>()->model().monthStart.date().month(), next.month());
      } else {
        ASSERT_NE(k.onStage<KingdomWeekLiveView>(), nullptr);
        const QDate first = k.onStage<KingdomWeekLiveView>()->model().days.first().date.date();
        EXPECT_TRUE(first <= next && next < first.addDays(7)) << first.toString(Qt::ISODate).toStdString();
      }
      k.item("Chapitre précédent")->trigger();
      k.item("Chapitre précédent")->trigger();
      EXPECT_EQ(k.anchorDay(), month ? today.addMonths(-1) : today.addDays(-7));
      k.item("Aujourd'hui")->trigger();
      EXPECT_EQ(k.anchorDay(), today);
    }

    // The view switches show the calendar in their style from anywhere,
    // the style marked in the menu.
    EXPECT_TRUE(k.item("Mois")->isEnabled());
    EXPECT_TRUE(k.item("Semaine")->isEnabled());
    EXPECT_EQ(k.item("Mois")->isChecked(), style == QLatin1String("month"));
    k.item(month ? "Semaine" : "Mois")->trigger();
    EXPECT_EQ(k.home->model().currentNavigationSurface(), Surface::realm(KingdomRealmID::personal));
    EXPECT_EQ(k.home->model().calendarStyle(), month ? QStringLiteral("week") : QStringLiteral("month"));
    EXPECT_TRUE(month ? k.onStage<KingdomWeekLiveView>() != nullptr : k.onStage<KingdomMonthCalendarView>() != nullptr);
    EXPECT_TRUE(k.item(month ? "Semaine" : "Mois")->isChecked());
    k.show(s.surface, style);

    // The forge panel, everywhere: its own item toggles it, and the two
    // forging commands (the calendar's editor and quick add are not here)
    // open it, or keep the one open with what it holds.
    QAction* quickPanel = k.forgeItem();
    ASSERT_NE(quickPanel, nullptr);
    EXPECT_TRUE(quickPanel->isEnabled());
    quickPanel->trigger();
    ASSERT_NE(k.forge(), nullptr);
    quickPanel->trigger();
    EXPECT_EQ(k.forge(), nullptr);
    for (const char* title : {"Forger une quête", "Forger depuis l'ajout rapide"}) {
      ASSERT_TRUE(k.item(title)->isEnabled()) << title;
      k.item(title)->trigger();
      ForgePanel* opened = k.forge();
      ASSERT_NE(opened, nullptr) << title;
      opened->hud()->field()->setText(QStringLiteral("Sport demain"));
      k.item(title)->trigger();
      EXPECT_EQ(k.forge(), opened) << title;
      EXPECT_EQ(opened->hud()->field()->text(), QStringLiteral("Sport demain")) << title;
      k.closeForge();
    }
    EXPECT_EQ(k.item("Forger une quête")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));

    // The sidebar, everywhere, its mark following the home.
    const bool shown = k.home->model().showsSidebar();
    EXPECT_EQ(k.item("Barre latérale")->isChecked(), shown);
    k.item("Barre latérale")->trigger();
    EXPECT_EQ(k.home->model().showsSidebar(), !shown);
    EXPECT_EQ(k.item("Barre latérale")->isChecked(), !shown);
    k.item("Barre latérale")->trigger();

    // The refresh, everywhere.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          k.scheduler.runDue();
          return !k.home->coordinator().isRefreshing() && !k.home->coordinator().isAuxiliaryRefreshing();
        },
        5000));
    QSignalSpy refreshing(&k.home->coordinator(), &KingdomCoordinator::isRefreshingChanged);
    QSignalSpy auxiliary(&k.home->coordinator(), &KingdomCoordinator::isAuxiliaryRefreshingChanged);
    EXPECT_TRUE(k.item("Rafraîchir les calendriers")->isEnabled());
    k.item("Rafraîchir les calendriers")->trigger();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          k.scheduler.runDue();
          return refreshing.count() + auxiliary.count() > 0;
        },
        5000));
  }
}

// On the kingdom's map, with no global key to open it (a desktop without
// the portal), Ctrl+N opens the forge panel; its sentence becomes a quest of
// the default calendar, which the kingdom shows at its next rebuild.
TEST(KingdomMenuCommands, CtrlNForgesAQuestIntoTheDefaultCalendarFromTheMap) {
  KingdomMenus k([](KingdomMenus& bed) {
    bed.calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, true, true},
                                {QStringLiteral("perso"), QStringLiteral("Perso"), {}, true, true, true}});
    bed.prefs.set(QuestStore::defaultCalendarKey, QStringLiteral("perso"));
  });
  k.show(Surface::map());
  ASSERT_NE(k.onStage<KingdomMapView>(), nullptr);
  k.app->mainWindow()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(k.app->mainWindow()));
  QTest::keyClick(k.app->mainWindow(), Qt::Key_N, Qt::ControlModifier);
  ForgePanel* panel = k.forge();
  ASSERT_NE(panel, nullptr);

  QTest::keyClicks(panel->hud()->field(), QStringLiteral("Sport demain 15h"));
  QTest::keyClick(panel->hud()->field(), Qt::Key_Return);
  const auto forged = [&]() -> std::optional<StoreEvent> {
    for (const FakeEventStore::Write& write : k.calendars.writes())
      if (write.kind == FakeEventStore::Write::Kind::save && write.event.title == QLatin1String("Sport"))
        return write.event;
    return std::nullopt;
  };
  const auto shown = [&] {
    for (const Quest& quest : k.home->snapshot().quests)
      if (quest.rawTitle == QLatin1String("Sport")) return true;
    return false;
  };
  // The rebuild follows the store's change after its pause.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        k.scheduler.advance(std::chrono::milliseconds(50));
        return forged() && shown();
      },
      5000))
      << k.app->questStore().statusLine().toStdString();
  EXPECT_EQ(forged()->calendarId, QStringLiteral("perso"));
  EXPECT_EQ(forged()->start.toTimeZone(k.clock.timeZone()),
            QDateTime(k.today().addDays(1), QTime(15, 0), k.clock.timeZone()));
  k.closeForge();
}

// Leaving the kingdom for the calendar gives the menus back to the week
// screen: nothing stays disabled for it.
TEST(KingdomMenuCommands, TheCalendarHomeEnablesWhatTheKingdomDisabled) {
  KingdomMenus k;
  ASSERT_FALSE(k.item("Fouiller les chroniques")->isEnabled());
  k.home->switchButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->mainWindow()->findChild<KingdomCalendarView*>() == nullptr; }, 5000));
  EXPECT_TRUE(k.item("Fouiller les chroniques")->isEnabled());
  EXPECT_TRUE(k.item("Aujourd'hui")->isEnabled());
  EXPECT_TRUE(k.item("Jour")->isEnabled());
}

// Left and right turn the calendar's page where it shows, and walk the
// realms as the swipe does on the map.
TEST(KingdomMenuCommands, ArrowKeysTurnTheCalendarAndWalkTheRealms) {
  KingdomMenus k;
  const QDate today = k.today();

  k.show(Surface::realm(KingdomRealmID::personal));
  ASSERT_NE(k.onStage<KingdomWeekLiveView>(), nullptr);
  QTest::keyClick(k.onStage<KingdomWeekLiveView>(), Qt::Key_Right);
  EXPECT_EQ(k.anchorDay(), today.addDays(7));
  const QDate shownFirst = k.onStage<KingdomWeekLiveView>()->model().days.first().date.date();
  EXPECT_TRUE(shownFirst <= today.addDays(7) && today.addDays(7) < shownFirst.addDays(7));
  QTest::keyClick(k.onStage<KingdomWeekLiveView>(), Qt::Key_Left);
  QTest::keyClick(k.onStage<KingdomWeekLiveView>(), Qt::Key_Left);
  EXPECT_EQ(k.anchorDay(), today.addDays(-7));
  EXPECT_EQ(k.home->model().currentNavigationSurface(), Surface::realm(KingdomRealmID::personal));

  k.show(Surface::realm(KingdomRealmID::personal), QStringLiteral("month"));
  ASSERT_NE(k.onStage<KingdomMonthCalendarView>(), nullptr);
  QTest::keyClick(k.onStage<KingdomMonthCalendarView>(), Qt::Key_Right);
  EXPECT_EQ(k.anchorDay(), today.addMonths(1));
  EXPECT_EQ(k.onStage<KingdomMonthCalendarView>()->model().monthStart.date().month(), today.addMonths(1).month());

  // On the map the keys go along the realms: forwards to the first realm
  // (the household's task map), back to the map.
  k.show(Surface::map());
  ASSERT_NE(k.onStage<KingdomMapView>(), nullptr);
  QTest::keyClick(k.onStage<KingdomMapView>(), Qt::Key_Right);
  EXPECT_EQ(k.home->model().currentNavigationSurface(), Surface::tasks());
  QTest::keyClick(k.home->stage()->surfaceWidget(), Qt::Key_Left);
  EXPECT_EQ(k.home->model().currentNavigationSurface(), Surface::map());
  // With a modifier they are the menus' keys, not the walk's.
  QTest::keyClick(k.onStage<KingdomMapView>(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(k.home->model().currentNavigationSurface(), Surface::map());
}

// The view switches of the menus (Ctrl+2, Ctrl+3) leave the keyboard with
// the calendar they show: the arrows then turn its page, whichever view
// the switch came from.
TEST(KingdomMenuCommands, AfterAViewSwitchTheArrowsTurnTheCalendarShown) {
  KingdomMenus k;
  QApplication::setActiveWindow(k.app->mainWindow());
  const QDate today = k.today();
  const struct {
    const char* what;
    int view;  // the key with Ctrl
    bool month;
  } steps[] = {{"the month from the map", Qt::Key_3, true},
               {"the week from the month", Qt::Key_2, false},
               {"the month from the week", Qt::Key_3, true},
               {"the month again", Qt::Key_3, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    k.keys(step.view, Qt::ControlModifier);
    ASSERT_EQ(k.home->model().calendarStyle(), step.month ? QStringLiteral("month") : QStringLiteral("week"));
    k.home->actions().goToday();
    k.keys(Qt::Key_Right);
    EXPECT_EQ(k.anchorDay(), step.month ? today.addMonths(1) : today.addDays(7));
  }
}

// The calendar's page turned months away and left for the map: the home is
// today's again, its day and its realms' counts as they were, and they stay
// put meanwhile (the compact sidebar shows the counts beside the calendar),
// although the store's window went with the page; today in the user's zone,
// half an hour into Tuesday in Paris while it is still Monday in UTC.
TEST(KingdomMenuCommands, AMonthTurnedFarAwayLeavesTheHomesDayAndCountsAsTheyWere) {
  KingdomMenus k([](KingdomMenus& bed) {
    bed.clock.setNow(QDateTime(QDate(2025, 3, 17), QTime(23, 30), Qt::UTC));
    bed.calendars.setCalendars(
        {{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, true, true}});
    StoreEvent review;
    review.identifier = QStringLiteral("travail/revue.ics");
    review.calendarId = QStringLiteral("travail");
    review.title = QStringLiteral("Revue de sprint");
    review.start = QDateTime(QDate(2025, 3, 18), QTime(14, 0), bed.clock.timeZone());
    review.end = review.start.addSecs(3600);
    review.occurrenceDate = review.start;
    bed.calendars.setEvents({review});
  });
  QApplication::setActiveWindow(k.app->mainWindow());
  const QDate today = k.today();
  ASSERT_EQ(today, QDate(2025, 3, 18));
  ASSERT_TRUE(k.settles([&] { return k.home->coordinator().snapshot().has_value(); }));
  const QList<KingdomRealmSpot> counts = k.home->sidebar()->inputs().spots;
  ASSERT_EQ(k.home->snapshot().spot(KingdomRealmID::personal).count, 1);
  const std::string day = QLocale().toString(today, QLocale::LongFormat).toStdString();
  EXPECT_EQ(k.home->sidebar()->dayText().toStdString(), day);

  k.keys(Qt::Key_3, Qt::ControlModifier);
  ASSERT_NE(k.onStage<KingdomMonthCalendarView>(), nullptr);
  // Turned until the store's window goes with the page, away from today.
  const auto windowAway = [&] {
    const std::optional<DateInterval> window = k.app->questStore().publishedInterval();
    return window && Instant::fromDateTime(k.clock.now()) < window->start;
  };
  int months = 0;
  while (!windowAway() && months < 12) {
    k.keys(Qt::Key_Right);
    ++months;
    ASSERT_TRUE(k.settles([&] { return !k.home->coordinator().isRefreshing(); }));
    waitForPublication(k.home->coordinator());
    ASSERT_EQ(k.anchorDay(), today.addMonths(months));
    EXPECT_EQ(k.home->sidebar()->inputs().spots, counts) << months << " months on";
  }
  ASSERT_TRUE(windowAway()) << "the window went with the page";
  waitForPublication(k.home->coordinator());
  EXPECT_EQ(k.home->sidebar()->inputs().spots, counts) << "with the window away";

  k.keys(Qt::Key_Escape);
  ASSERT_NE(k.onStage<KingdomMapView>(), nullptr);
  EXPECT_EQ(k.anchorDay(), today);
  EXPECT_EQ(k.home->sidebar()->dayText().toStdString(), day);
  ASSERT_TRUE(k.settles([&] {
    const std::optional<DateInterval> window = k.app->questStore().publishedInterval();
    const Instant now = Instant::fromDateTime(k.clock.now());
    return !k.home->coordinator().isRefreshing() && window && window->start <= now && now < window->end &&
           k.app->questStore().windowReadState() == SourceReadState::read;
  }));
  waitForPublication(k.home->coordinator());
  EXPECT_EQ(k.home->sidebar()->inputs().spots, counts);
  EXPECT_EQ(k.home->snapshot().sourcesRead.calendar, SourceReadState::read);
}

}  // namespace
