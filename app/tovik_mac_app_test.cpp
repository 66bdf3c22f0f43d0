// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/tovik_mac_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <thread>

#include "app/calendar_home_view.h"
#include "app/kept_aside_notice_view.h"
#include "app/main_window.h"
#include "app/menu_bar_item.h"
#include "app/tovik_menu_commands.h"
#include "app/ui/overlay_host.h"
#include "data/invite_rsvp_service.h"
#include "data/own_addresses.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/event_store/testing/quit_mid_work_store.h"
#include "platform/instance/single_instance.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/notifications/fake_notification_server.h"
#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/places/fake_position_source.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/process_launcher/recording_process_launcher.h"
#include "platform/testing/log_capture.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/reminders/reminders_store.h"

namespace {

using namespace std::chrono_literals;

// The whole app over stand-ins of the desktop, onboarded, with one meeting
// 40 minutes ahead, and a tray or none.
struct KelvaraAppTest : ::testing::Test {
  TemporaryAppFolders folders;
  MemoryPreferences prefs;
  MemoryCloudKeyValueStore cloud;
  FixedColorScheme colors;
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(9, 0), Qt::UTC), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  FakeEventStore calendars;
  MemoryKeychain keychain;
  RecordingUrlOpener urls;
  FakePositionSource position;
  MemoryLoginItem loginItem;
  RecordingProcessLauncher processes;
  FakeNotificationServer notices;

  // Over `over` in place of `calendars` when given.
  std::unique_ptr<TovikMacApp> launch(bool tray,
                                      std::function<QWidget*(const KingdomHomeInputs&)> kingdomHome = {},
                                      FakeEventStore* over = nullptr) {
    FakeEventStore& calendars = over ? *over : this->calendars;
    prefs.set(QStringLiteral("olvoOnboardedV1"), true);
    calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
    StoreEvent council;
    council.identifier = QStringLiteral("travail/conseil");
    council.calendarId = QStringLiteral("travail");
    council.title = QStringLiteral("Conseil de guilde");
    council.start = clock.now().addSecs(40 * 60);
    council.end = council.start.addSecs(30 * 60);
    council.occurrenceDate = council.start;
    council.url = QStringLiteral("https://meet.google.com/abc-defg-hij");  // a call to arms before it
    calendars.setEvents({council});
    TovikMacApp::Platform platform{folders,  prefs, cloud,    colors,    clock,     scheduler, {}, calendars,
                                   keychain, urls,  position, loginItem, processes, {},        {}};
    platform.notificationServer = &notices;
    platform.systemTrayAvailable = [tray] { return tray; };
    platform.kingdomHome = std::move(kingdomHome);
    auto app = std::make_unique<TovikMacApp>(std::move(platform));
    app->launch();
    // The whole window loaded (the week comes first) and its notices
    // scheduled, the menu-bar clock counting down to the quest.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          const auto loaded = app->questStore().publishedInterval();
          return loaded && loaded->end.secondsSince(loaded->start) > 30 * 86400. && app->menuBar().next() &&
                 app->questStore().whenIdle().isFinished();
        },
        5000));
    return app;
  }
};

// Once the kingdom's screens are handed in, a new user opens the kingdom,
// built over the app's own stores, and its switch leads to the calendar.
TEST_F(KelvaraAppTest, TheKingdomIsTheHomeOnceItsScreensAreHandedIn) {
  QPointer<QWidget> made;
  const QuestStore* store = nullptr;
  const TovikStore* character = nullptr;
  std::function<void()> switchHome;
  auto app = launch(true, [&](const KingdomHomeInputs& in) {
    store = &in.store;
    character = &in.tovik;
    switchHome = in.onSwitchMode;
    made = new QWidget(in.parent);
    return made.data();
  });
  auto* home = qobject_cast<CalendarHomeView*>(app->rootView()->current());
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->mode(), CalendarHomeMode::kingdom);
  EXPECT_EQ(home->home(), made.data());
  EXPECT_EQ(store, &app->questStore());
  EXPECT_EQ(character, &app->character());
  ASSERT_TRUE(switchHome);
  switchHome();
  QCoreApplication::processEvents();
  EXPECT_EQ(home->mode(), CalendarHomeMode::calendar);
  EXPECT_TRUE(made.isNull());
}

// A character file that cannot be read: the app starts a new hero, logs
// where the old file went and tells it over the window until the user
// closes the notice; the next start, over the new file, tells nothing.
TEST_F(KelvaraAppTest, ACharacterFileKeptAsideIsToldOverTheWindowOnce) {
  const QString name = QString::fromLatin1(TovikStore::kFileName);
  const QByteArray damaged = QByteArrayLiteral("{\"name\": \"Aria\", \"totalXp\": 48");
  ASSERT_TRUE(Files::writeAtomically(folders.dataFile(name), damaged).ok());
  const LogCapture log;
  auto app = launch(true);
  EXPECT_EQ(app->character().payload()->name, QStringLiteral("Héros"));
  const QStringList aside =
      QDir(folders.dataDir()).entryList({name + QStringLiteral(".unreadable-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  const QString keptAs = folders.dataFile(aside.first());
  EXPECT_EQ(Files::read(folders.dataDir(), keptAs, Files::kLargestStoreFile).bytes, damaged);
  EXPECT_EQ(LogCapture::lines().filter(keptAs).size(), 1) << LogCapture::lines().join(u'\n').toStdString();

  const QList<KeptAsideNoticeView*> shown = app->mainWindow()->findChildren<KeptAsideNoticeView*>();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first()->isVisible());
  EXPECT_TRUE(app->mainWindow()->overlays()->isCovering());
  EXPECT_TRUE(shown.first()->message().contains(name));
  EXPECT_EQ(shown.first()->keptAs(), keptAs);
  scheduler.advance(1min);
  EXPECT_EQ(app->mainWindow()->findChildren<KeptAsideNoticeView*>().size(), 1) << "it waits for the user";
  shown.first()->closeButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(app->mainWindow()->findChildren<KeptAsideNoticeView*>().isEmpty());
  EXPECT_FALSE(app->mainWindow()->overlays()->isCovering());

  app.reset();
  auto again = launch(true);
  EXPECT_TRUE(again->mainWindow()->findChildren<KeptAsideNoticeView*>().isEmpty());
}

// Closing the window hides it while the icon is in the tray: the event loop
// and the menu-bar clock go on until the icon's "Quitter Kelvara"; without
// a tray, closing the window ends the app.
TEST_F(KelvaraAppTest, ClosingTheWindowQuitsOnlyWithoutATray) {
  for (const bool tray : {true, false}) {
    SCOPED_TRACE(tray ? "tray" : "no tray");
    auto app = launch(tray);
    ASSERT_EQ(app->menuBarItem()->usesTray(), tray);
    MainWindow* window = app->mainWindow();
    ASSERT_TRUE(window->isVisible());
    const QString before = app->menuBar().subtitle();
    EXPECT_EQ(before, QStringLiteral("dans 40 min"));

    bool ranAfterClose = false;
    QString after;
    QObject iteration;  // what is still to run goes with the iteration
    QTimer::singleShot(0, &iteration, [&] {
      window->close();
      // A quit asked by the closing is handled before this runs.
      QTimer::singleShot(20, &iteration, [&] {
        ranAfterClose = true;
        scheduler.advance(60s);
        after = app->menuBar().subtitle();
        QAction* quit = app->trayMenu()->actions().last();
        if (tray) {
          quit->trigger();
        } else {
          QCoreApplication::exit(1);
        }
      });
    });
    QTimer::singleShot(5000, &iteration, [] { QCoreApplication::exit(2); });
    const int code = QCoreApplication::exec();

    EXPECT_FALSE(window->isVisible());
    if (tray) {
      EXPECT_TRUE(ranAfterClose);
      EXPECT_EQ(after, QStringLiteral("dans 39 min"));  // the clock ticked with the window closed
      EXPECT_EQ(code, 0);                               // then the menu's quit ended it
    } else {
      EXPECT_FALSE(ranAfterClose);
      EXPECT_EQ(code, 0);
    }
  }
}

TEST_F(KelvaraAppTest, TheTrayMenuHoldsTheWeekTheForgeTheSettingsAndQuit) {
  auto app = launch(true);
  QStringList titles;
  for (const QAction* action : app->trayMenu()->actions()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{QStringLiteral("Voir la semaine"), TovikMenuCommands::forgePanelTitle(),
                                 QStringLiteral("Réglages…"), QString(), QStringLiteral("Quitter Kelvara")}));
  app->trayMenu()->actions().at(2)->trigger();
  ASSERT_NE(app->settingsWindow(), nullptr);
  EXPECT_TRUE(app->settingsWindow()->isVisible());
}

// However it was put away (minimised, or closed into the tray), the window
// comes back shown, whole and focused: from a second launch, from the
// icon's "Voir la semaine", and from a notice's "Combattre".
TEST_F(KelvaraAppTest, TheWindowComesBackFromWhereverItIsAskedFor) {
  auto app = launch(true);
  MainWindow* window = app->mainWindow();
  QTemporaryDir dir;
  SingleInstance running(dir.filePath(QStringLiteral("instance")), scheduler);
  ASSERT_EQ(running.start({}), SingleInstance::Role::primary);
  app->takeLaunchesFrom(running);
  // The quest's call to arms, as it begins.
  scheduler.advance(40min);
  const auto alert = std::find_if(notices.shown.cbegin(), notices.shown.cend(), [](const auto& shown) {
    return std::any_of(shown.notice.actions.cbegin(), shown.notice.actions.cend(),
                       [](const NotificationAction& a) { return a.key == QLatin1String("COMBAT"); });
  });
  ASSERT_NE(alert, notices.shown.cend());
  const uint combat = alert->id;

  const struct {
    const char* name;
    std::function<void()> ask;
  } ways[] = {
      {"a second launch",
       [&] {
         QSignalSpy arrived(&running, &SingleInstance::messageReceived);
         std::thread second([&] {
           ManualClock launchClock{clock.now(), clock.timeZone()};
           ManualScheduler launchScheduler{launchClock};
           SingleInstance(dir.filePath(QStringLiteral("instance")), launchScheduler).start({});
         });
         EXPECT_TRUE(arrived.wait(5000));
         second.join();
       }},
      {"the tray's week", [&] { app->trayMenu()->actions().first()->trigger(); }},
      {"a notice's action", [&] { notices.invoke(combat, QStringLiteral("COMBAT")); }},
  };
  const struct {
    const char* name;
    std::function<void()> putAway;
  } states[] = {
      {"minimised", [&] { window->showMinimized(); }},
      {"closed", [&] { window->close(); }},
  };
  for (const auto& way : ways) {
    for (const auto& state : states) {
      SCOPED_TRACE(std::string(way.name) + ", " + state.name);
      state.putAway();
      QApplication::processEvents();
      ASSERT_TRUE(window->isMinimized() || !window->isVisible());
      way.ask();
      EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible() && !window->isMinimized(); }, 2000));
      EXPECT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }, 2000));
    }
  }
}

// A quit while a worker reads the calendars' to-dos or writes a tick or an
// answer: the app ends, then the calendar store, as main() ends them, and
// the store's end waits for that work, which never reaches it once gone.
TEST_F(KelvaraAppTest, AQuitWaitsForTheCalendarWorkUnderWayBeforeTheStoreGoes) {
  using Call = QuitMidWorkStore::Call;
  StoreReminder toDo;
  toDo.identifier = QStringLiteral("travail/todo-rapport.ics");
  toDo.calendarId = QStringLiteral("travail");
  toDo.title = QStringLiteral("Rapport");
  StoreEvent invitation;
  invitation.identifier = QStringLiteral("travail/revue");
  invitation.uid = QStringLiteral("revue@exemple.fr");
  invitation.calendarId = QStringLiteral("travail");
  invitation.title = QStringLiteral("Revue");
  invitation.start = clock.now().addSecs(3 * 3600);
  invitation.end = invitation.start.addSecs(1800);
  invitation.occurrenceDate = invitation.start;
  invitation.attendees = {{QStringLiteral("Moi"), QStringLiteral("mailto:moi@exemple.fr")}};
  prefs.set(QString::fromLatin1(OwnAddresses::kOrganizerEmailKey), QStringLiteral("moi@exemple.fr"));
  const struct {
    const char* what;
    Call held;
    std::function<void(TovikMacApp&)> start;
  } cases[] = {
      {"the to-dos read", Call::reminders, [](TovikMacApp& app) { app.reminders().refresh(false); }},
      {"a tick written", Call::completeReminder,
       [](TovikMacApp& app) {
         ASSERT_EQ(app.reminders().sideQuests().size(), 1);
         app.reminders().complete(app.reminders().sideQuests().first(), app.character());
       }},
      {"an invitation answered in its file", Call::save,
       [&](TovikMacApp& app) { app.invitationAnswers().respond(InviteRSVP::accepted, invitation); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = std::make_unique<QuitMidWorkStore>();
    store->setReminders({toDo});
    auto app = launch(true, {}, store.get());
    store->setEvents(store->allEvents() << invitation);
    QCoro::waitFor(app->reminders().refresh(false));
    store->holdNext(c.held);
    c.start(*app);
    ASSERT_TRUE(store->awaitHeld());
    const std::shared_ptr<const EndWatch> watch = store->watch();
    app.reset();
    store.reset();
    EXPECT_EQ(watch->callsAfterGone(), 0);
  }
}

}  // namespace
