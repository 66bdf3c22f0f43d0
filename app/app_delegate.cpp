/*
 * Runs the launch steps and the URL callbacks over optional hooks, where an absent question counts
 * as no. The early window load and the model's start both ask startsMenuBar(), which reads the
 * preferences and hooks afresh each time. Launch and URL work are coroutines whose tasks the plain
 * callbacks drop, so their callers never wait for them.
 */
#include "app/app_delegate.h"

#include "app/root_view_model.h"

namespace {

void run(const std::function<void()>& hook) {
  if (hook) hook();
}

bool ask(const std::function<bool()>& hook) { return hook && hook(); }

}  // namespace

AppDelegate::AppDelegate(Preferences& preferences, MenuBarModel& menuBar, LaunchHooks hooks,
                         QList<UrlCallbackHandler*> handlers, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      menuBar_(menuBar),
      hooks_(std::move(hooks)),
      handlers_(std::move(handlers)) {}

bool AppDelegate::onboarded() const {
  return preferences_.boolValue(QString::fromLatin1(RootViewModel::kOnboardedKey)).value_or(false);
}

bool AppDelegate::startsMenuBar() const {
  return onboarded() && (ask(hooks_.calendarAccessDecided) || ask(hooks_.googleCalendarConnected));
}

void AppDelegate::applicationWillFinishLaunching() {
  if (startsMenuBar()) menuBar_.loadWindow();
}

void AppDelegate::applicationDidFinishLaunching() { launch(); }

QCoro::Task<> AppDelegate::launch() {
  if (ask(hooks_.hasNotificationCentre)) {
    run(hooks_.becomeNotificationDelegate);
    run(hooks_.registerNotificationCategories);
    if (onboarded()) run(hooks_.requestNotificationPermission);
  }
  run(hooks_.syncForgeHotKey);
  // Nothing else before onboarding; its end starts the menu-bar model.
  if (!onboarded()) co_return;
  run(hooks_.startBackgroundSync);
  if (!startsMenuBar()) co_return;
  co_await menuBar_.start();
}

void AppDelegate::applicationDidBecomeActive() {
  if (hooks_.refreshBackgroundSyncNow) hooks_.refreshBackgroundSyncNow();
}

void AppDelegate::open(const QList<QUrl>& urls) {
  for (const QUrl& url : urls) handleIntegrationCallback(url);
}

void AppDelegate::syncForgeHotKey() { run(hooks_.syncForgeHotKey); }

// The URL is taken by value because open() drops the task, and the coroutine still reads the URL
// after suspensions, when the caller's list may be gone.
QCoro::Task<> AppDelegate::handleIntegrationCallback(QUrl url) {
  // Every store sees every URL; the order only decides who acts first.
  const QList<UrlCallbackHandler*> handlers = handlers_;
  // The local copy keeps this loop valid if setHandlers() replaces the list during a suspension.
  // Each store finishes before the next begins, so the sync starts after the last one.
  for (UrlCallbackHandler* handler : handlers) co_await handler->handleOAuthCallback(url);
  run(hooks_.startBackgroundSync);
}
