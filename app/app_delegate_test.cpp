// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/app_delegate.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <thread>

#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/instance/single_instance.h"
#include "platform/preferences/memory_preferences.h"

namespace {

// Records the action hooks in call order. They capture this, so the journal must outlive any
// delegate holding them. The three questions capture their answers by value and leave no entry, so
// a test compares actions alone.
struct Journal {
  QStringList events;
  LaunchHooks hooks(bool notifications, bool decided, bool google) {
    LaunchHooks h;
    h.hasNotificationCentre = [=] { return notifications; };
    h.becomeNotificationDelegate = [this] { events << QStringLiteral("delegate"); };
    h.registerNotificationCategories = [this] { events << QStringLiteral("categories"); };
    h.requestNotificationPermission = [this] { events << QStringLiteral("permission"); };
    h.syncForgeHotKey = [this] { events << QStringLiteral("hotkey"); };
    h.calendarAccessDecided = [=] { return decided; };
    h.googleCalendarConnected = [=] { return google; };
    h.startBackgroundSync = [this] { events << QStringLiteral("sync"); };
    // This coroutine never suspends, and a QCoro task starts running when called, so the entry is
    // written before the call returns and no test has to wait for it.
    h.refreshBackgroundSyncNow = [this]() -> QCoro::Task<> {
      events << QStringLiteral("pass");
      co_return;
    };
    return h;
  }
};

// A store that takes a moment over each URL, as the real ones await the network.
struct SlowStore : UrlCallbackHandler {
  SlowStore(QString name, QStringList& log) : name(std::move(name)), log(log) {}
  QCoro::Task<> handleOAuthCallback(const QUrl& url) override {
    // Awaiting a real timer forces a suspension before the entry is logged, so stores run side by
    // side or a URL that died with its caller would show up in the test.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1);
    co_await timer;
    log << name + QLatin1Char(' ') + url.host();
  }
  QString name;
  QStringList& log;
};

// Declaration order matters: the store is built from the members above it and the menu-bar model
// from the store, and destruction runs the other way round.
struct DelegateTest : ::testing::Test {
  MemoryPreferences prefs;
  MemoryCloudKeyValueStore cloud;
  FakeEventStore calendars;
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(9, 0), Qt::UTC), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  NoIntegrationSources integrations;
  SilentQuestNotifier notifier;
  QuestStore store{{calendars, prefs, cloud, clock, scheduler, integrations, notifier}};
  MenuBarModel menuBar{store};
  Journal journal;
};

// All three questions answer yes, so the missing onboarding flag alone holds back the permission
// request, the sync and the menu-bar model. The empty interval shows that the window was not asked
// for either.
TEST_F(DelegateTest, FirstLaunchStartsNothingThatWaitsForOnboarding) {
  AppDelegate delegate(prefs, menuBar, journal.hooks(true, true, true));
  delegate.applicationWillFinishLaunching();
  EXPECT_FALSE(store.currentInterval());
  QCoro::waitFor(delegate.launch());
  EXPECT_EQ(journal.events, (QStringList{QStringLiteral("delegate"), QStringLiteral("categories"),
                                         QStringLiteral("hotkey")}));
  EXPECT_FALSE(menuBar.isStarted());
}

// The flag is set by its literal key, which pins the stored name as well as the behaviour. In the
// second row there is no notification centre, so the three notification entries are missing, while
// decided access alone is enough to start the model.
TEST_F(DelegateTest, OnboardedLaunches) {
  prefs.set(QStringLiteral("olvoOnboardedV1"), true);
  const struct {
    bool notifications, decided, google;
    QStringList events;
    bool menuBarStarted;
  } cases[] = {
      {true, false, false, {"delegate", "categories", "permission", "hotkey", "sync"}, false},
      {false, true, false, {"hotkey", "sync"}, true},
      {false, false, true, {"hotkey", "sync"}, true},
  };
  for (const auto& c : cases) {
    journal.events.clear();
    // Each case gets its own store and model, because a loaded interval or a started model would
    // carry over into the next one.
    QuestStore own{{calendars, prefs, cloud, clock, scheduler, integrations, notifier}};
    MenuBarModel model(own);
    AppDelegate delegate(prefs, model, journal.hooks(c.notifications, c.decided, c.google));
    // The window the menu-bar model keeps is read before the launch when
    // the launch starts that model, and only then.
    delegate.applicationWillFinishLaunching();
    EXPECT_EQ(own.currentInterval().has_value(), c.menuBarStarted);
    // The early step may load the window but must run no action hook.
    EXPECT_TRUE(journal.events.isEmpty());
    QCoro::waitFor(delegate.launch());
    EXPECT_EQ(journal.events, c.events);
    EXPECT_EQ(model.isStarted(), c.menuBarStarted);
  }
}

TEST_F(DelegateTest, BecomingActiveRunsOnePassEachTime) {
  AppDelegate delegate(prefs, menuBar, journal.hooks(false, false, false));
  delegate.applicationDidBecomeActive();
  delegate.applicationDidBecomeActive();
  EXPECT_EQ(journal.events, (QStringList{QStringLiteral("pass"), QStringLiteral("pass")}));
}

// The shared pointers own the stores and the handler list only borrows them, so the stores are
// declared before the delegate and outlive it.
TEST_F(DelegateTest, ACallbackFromASecondLaunchVisitsEveryStore) {
  QStringList log;
  QList<std::shared_ptr<SlowStore>> stores;
  QList<UrlCallbackHandler*> handlers;
  for (const char* name : {"linear", "todoist", "notion", "google", "microsoft", "asana"}) {
    stores << std::make_shared<SlowStore>(QString::fromLatin1(name), log);
    handlers << stores.last().get();
  }
  AppDelegate delegate(prefs, menuBar, journal.hooks(false, false, false), handlers);

  QTemporaryDir dir;
  SingleInstance running(dir.filePath(QStringLiteral("instance")), scheduler);
  ASSERT_EQ(running.start({}), SingleInstance::Role::primary);
  QObject::connect(&running, &SingleInstance::messageReceived, &delegate, &AppDelegate::open);
  // The second launch plays another process: it opens the same instance path from its own thread
  // with its own clock and scheduler, while the main thread waits for the message.
  std::thread second([&] {
    ManualClock launchClock{QDateTime(QDate(2025, 3, 17), QTime(9, 0), Qt::UTC), QTimeZone("Europe/Paris")};
    ManualScheduler launchScheduler{launchClock};
    SingleInstance(dir.filePath(QStringLiteral("instance")), launchScheduler)
        .start({QUrl(QStringLiteral("kelvara://todoist/backend/callback?connected=1"))});
  });
  QSignalSpy arrived(&running, &SingleInstance::messageReceived);
  ASSERT_TRUE(arrived.wait(5000));
  second.join();
  // open() returns before the stores are done, so the event loop is turned until the sync entry,
  // the last step of the callback, appears.
  ASSERT_TRUE(QTest::qWaitFor([&] { return journal.events.contains(QStringLiteral("sync")); }, 5000));
  EXPECT_EQ(log, (QStringList{"linear todoist", "todoist todoist", "notion todoist", "google todoist",
                              "microsoft todoist", "asana todoist"}));
  EXPECT_EQ(journal.events, QStringList{QStringLiteral("sync")});
}

}  // namespace
