/*
 * Relaunches through a launcher that records its calls, and checks the order of the steps, the
 * launch recorded and that a second call adds none. The first test closes a real SingleInstance
 * and starts another under the same name at the moment of launch; the second makes the start fail.
 */
#include "app/settings/app_relauncher.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/clock/manual_scheduler.h"
#include "platform/instance/single_instance.h"
#include "platform/process_launcher/recording_process_launcher.h"

namespace {

TEST(AppRelauncher, TheServerIsClosedBeforeTheNewProcessStartsAndThisOneEnds) {
  // Declared first and so destroyed last: the folder that holds the instance's name is removed
  // only once the running instance is gone.
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("instance"));
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(9, 0), Qt::UTC), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  SingleInstance running(name, scheduler);
  ASSERT_EQ(running.start({}), SingleInstance::Role::primary);

  RecordingProcessLauncher launcher;
  QStringList steps;
  // The new process, started now, must become the running instance rather
  // than hand itself to this one.
  launcher.onStart = [&] {
    steps.append(QStringLiteral("start"));
    SingleInstance fresh(name, scheduler);
    EXPECT_EQ(fresh.start({}, 200), SingleInstance::Role::primary);
  };
  AppRelauncher relauncher(launcher, QStringLiteral("/opt/kelvara/bin/kelvara"),
                           {[&] {
                              steps.append(QStringLiteral("close"));
                              running.close();
                            },
                            [&] { steps.append(QStringLiteral("quit")); }});
  relauncher.relaunch();
  // The three callbacks append to one list, so this comparison checks both their order and that
  // each ran once.
  EXPECT_EQ(steps, (QStringList{QStringLiteral("close"), QStringLiteral("start"), QStringLiteral("quit")}));
  ASSERT_EQ(launcher.launches().size(), 1);
  EXPECT_EQ(launcher.launches().first(),
            (RecordingProcessLauncher::Launch{QStringLiteral("/opt/kelvara/bin/kelvara"), {}}));

  // Once per process.
  relauncher.relaunch();
  EXPECT_EQ(launcher.launches().size(), 1);
}

TEST(AppRelauncher, AFailedStartStillEndsThisProcess) {
  RecordingProcessLauncher launcher;
  launcher.startSucceeds = false;
  bool quit = false;
  // The close step is left empty, which also covers its guard: calling an empty std::function
  // would throw.
  AppRelauncher relauncher(launcher, QStringLiteral("/missing/kelvara"), {{}, [&] { quit = true; }});
  relauncher.relaunch();
  EXPECT_TRUE(quit);
}

}  // namespace
