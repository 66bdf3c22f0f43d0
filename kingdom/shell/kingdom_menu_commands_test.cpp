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

#include "app/main_window.h"
#include "app/ui/localized.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_menu_commands.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/week/kingdom_month_calendar_view.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

using Surface = KingdomNavigationSurface;

struct KingdomMenus : KingdomAppTestBed {
  KingdomCalendarView* home = nullptr;

  KingdomMenus() {
    DesktopMotion::overrideForTesting(false);
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    prefs.set(QStringLiteral("olvoOnboardedV1"), true);
    startApp(true);
    app->launch();
    app->mainWindow()->resize(1440, 900);
    home = app->mainWindow()->findChild<KingdomCalendarView*>();
  }
  ~KingdomMenus() {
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

  QDate anchorDay() const { return home->actions().anchor().toTimeZone(clock.timeZone()).date(); }
  QDate today() const { return clock.now().toTimeZone(clock.timeZone()).date(); }
  template <class Screen>
  Screen* onStage() const {
    return qobject_cast<Screen*>(home->stage()->surfaceWidget());
  }
};

// What each command does, surface by surface: the calendar's moves act on
// the kingdom's calendar, the view switches show it from anywhere, the
// sidebar and the refresh act everywhere, and every other command shows
// disabled rather than doing nothing.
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
  const char* neverHere[] = {"Forger une quête",
                             "Forger depuis l'ajout rapide",
                             "Éditer la quête",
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
  const auto keys = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : k.app->mainWindow(), Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
  };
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
    keys(step.view, Qt::ControlModifier);
    ASSERT_EQ(k.home->model().calendarStyle(), step.month ? QStringLiteral("month") : QStringLiteral("week"));
    k.home->actions().goToday();
    keys(Qt::Key_Right);
    EXPECT_EQ(k.anchorDay(), step.month ? today.addMonths(1) : today.addDays(7));
  }
}

}  // namespace
