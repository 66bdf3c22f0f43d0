// onboarding-shot light|dark STEP CALENDARS OUTPUT.png [grant]: the first-run
// flow of a new user at step STEP (1 welcome ... 6 done), 600 × 780, drawn
// into a PNG. The flow reads the calendar folder CALENDARS ("own": the app's
// own folder, not made yet); there is no notification server and the app
// does not start at login yet. The hero is named "Aria", a guardian, by the
// steps before the third; on the third the name and the vocation are
// already in. The demo waits for its quest to have sprung in. With "grant",
// the calendar card's "Autoriser" is pressed on the permissions step.
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/ui/theme.h"
#include "data/tovik_store.h"
#include "platform/clock/system_clock.h"
#include "platform/clock/timer_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/notifications/fake_notification_server.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "social/onboarding/onboarding_view.h"
#include "social/onboarding/permission_card.h"
#include "tools/screenshots/shot_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  const bool grant = args.size() == 6 && args.at(5) == QLatin1String("grant");
  if (!takeLook(grant ? args.mid(0, 5) : args, 5,
                "onboarding-shot light|dark STEP CALENDARS OUTPUT.png [grant]"))
    return 2;
  bool numeric = false;
  const int step = args.at(2).toInt(&numeric);
  if (!numeric || step < 1 || step > 6) {
    qWarning("onboarding-shot: STEP is 1 to 6");
    return 2;
  }

  TemporaryAppFolders folders;
  MemoryCloudKeyValueStore cloud;
  MemoryPreferences preferences;
  SystemClock clock;
  TimerScheduler scheduler;
  TovikStore character(folders, cloud, scheduler, clock);
  const QString ownFolder = folders.dataFile(QStringLiteral("calendars"));
  VdirEventStore::Options options;
  options.root = args.at(3) == QLatin1String("own") ? ownFolder : args.at(3);
  options.watch = false;
  VdirEventStore calendars(options);
  FakeNotificationServer notifications;
  notifications.isPresent = false;
  MemoryLoginItem loginItem(false);

  OnboardingView view(
      {preferences, cloud, character, calendars, &notifications, loginItem, scheduler, clock, ownFolder},
      {{}, [&calendars](const QString& folder) { calendars.setRoot(folder); }, [] {}, [] {}}, [] {});
  view.resize(600, 780);
  view.show();
  view.model().setTovikName(QStringLiteral("Aria"));
  view.model().setVocationRole(VocationRole::gardien);
  for (int i = 1; i < step; ++i) view.advance();
  if (grant) {
    for (QAbstractButton* button :
         view.currentStep()->findChild<PermissionCard*>()->findChildren<QAbstractButton*>())
      if (button->text() == QLatin1String("Autoriser")) button->click();
  }

  // The reveal's delay and spring, the notification answer and the demo's
  // read of the folder all land within this.
  QEventLoop settle;
  QTimer::singleShot(2000, &settle, &QEventLoop::quit);
  settle.exec();
  if (!view.grab().save(args.at(4))) {
    qWarning("onboarding-shot: cannot write %s", qPrintable(args.at(4)));
    return 1;
  }
  return 0;
}
