#pragma once
// The application's launch, activation and URL callbacks. At launch it wires
// notifications and the forge hot key and, once onboarding is done, starts
// the background calendar sync and, when calendar access is decided or
// Google Calendar is connected, the menu-bar model. Every "kelvara:" URL is
// offered to each service store in turn, then the background sync is
// (re)started.
//
// The pieces it starts belong to later parts of the app (notifier, hot key,
// background sync, the service stores); they arrive here as hooks, each
// doing nothing while absent.

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

#include "app/menu_bar_model.h"
#include "platform/preferences/preferences.h"

// A store that ends an OAuth flow from a callback URL; it ignores every URL
// not addressed to it.
class UrlCallbackHandler {
 public:
  virtual ~UrlCallbackHandler() = default;
  virtual QCoro::Task<> handleOAuthCallback(const QUrl& url) = 0;
};

// The callbacks of a store of the services layer, which cannot name the
// interface above, offered through it.
template <class Store>
class StoreCallbackHandler : public UrlCallbackHandler {
 public:
  explicit StoreCallbackHandler(Store& store) : store_(store) {}
  QCoro::Task<> handleOAuthCallback(const QUrl& url) override { return store_.handleOAuthCallback(url); }
  Store& store() const { return store_; }

 private:
  Store& store_;
};

struct LaunchHooks {
  // The notifier has a notification service to talk to.
  std::function<bool()> hasNotificationCentre;
  std::function<void()> becomeNotificationDelegate;
  std::function<void()> registerNotificationCategories;
  std::function<void()> requestNotificationPermission;  // the answer is ignored
  std::function<void()> syncForgeHotKey;
  // Calendar access was decided (granted or refused), without asking for it.
  std::function<bool()> calendarAccessDecided;
  std::function<bool()> googleCalendarConnected;
  // Starts the repeating background sync; nothing when it already runs.
  std::function<void()> startBackgroundSync;
  // One background sync pass.
  std::function<QCoro::Task<>()> refreshBackgroundSyncNow;
};

class AppDelegate : public QObject {
  Q_OBJECT

 public:
  // `handlers` in the order they are offered a URL: Linear, Todoist, Notion,
  // Google Calendar, Microsoft, Asana.
  AppDelegate(Preferences& preferences, MenuBarModel& menuBar, LaunchHooks hooks,
              QList<UrlCallbackHandler*> handlers = {}, QObject* parent = nullptr);

  void setHandlers(QList<UrlCallbackHandler*> handlers) { handlers_ = std::move(handlers); }

  // Before the main window is built: when the launch is to start the
  // menu-bar model, the window that model keeps loaded is asked for now, so
  // that the calendars are read while the window is built.
  void applicationWillFinishLaunching();
  // Start the launch work and return at once.
  void applicationDidFinishLaunching();
  // One background sync pass, every time, also before onboarding.
  void applicationDidBecomeActive();
  // One task per URL, in list order.
  void open(const QList<QUrl>& urls);
  // The forge key's switch or key changed: drop the key and register it
  // again when it is on.
  void syncForgeHotKey();

  QCoro::Task<> launch();
  QCoro::Task<> handleIntegrationCallback(QUrl url);

 private:
  bool onboarded() const;
  // Whether the launch starts the menu-bar model.
  bool startsMenuBar() const;

  Preferences& preferences_;
  MenuBarModel& menuBar_;
  LaunchHooks hooks_;
  QList<UrlCallbackHandler*> handlers_;
};
