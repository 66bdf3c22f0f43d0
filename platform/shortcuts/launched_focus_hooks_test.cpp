#include "platform/shortcuts/launched_focus_hooks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/preferences/memory_preferences.h"
#include "platform/process_launcher/recording_process_launcher.h"

namespace {

struct FocusHooksBed {
  QTemporaryDir dir;
  MemoryPreferences preferences;
  RecordingProcessLauncher launcher;
  LaunchedFocusHooks hooks{preferences, launcher};

  QString file(const QString& name, QFileDevice::Permissions permissions) const {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    EXPECT_TRUE(f.setPermissions(permissions));
    return path;
  }
  QString executable(const QString& name) const {
    return file(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
};

}  // namespace

TEST(LaunchedFocusHooks, OnlyAnExecutableFileTheUserChoseRuns) {
  FocusHooksBed bed;
  QDir(bed.dir.path()).mkdir(QStringLiteral("folder"));
  const struct {
    const char* what;
    std::optional<QString> program;
  } cases[] = {
      {"none chosen", std::nullopt},
      {"empty", QString()},
      {"relative", QStringLiteral("focus-on.sh")},
      {"missing", bed.dir.filePath(QStringLiteral("gone.sh"))},
      {"a folder", bed.dir.filePath(QStringLiteral("folder"))},
      {"not executable",
       bed.file(QStringLiteral("plain.sh"), QFileDevice::ReadOwner | QFileDevice::WriteOwner)},
  };
  for (const auto& c : cases) {
    if (c.program) {
      bed.preferences.set(QString::fromLatin1(LaunchedFocusHooks::kOnProgramKey), *c.program);
    } else {
      bed.preferences.remove(QString::fromLatin1(LaunchedFocusHooks::kOnProgramKey));
    }
    bed.hooks.focusOn();
    EXPECT_TRUE(bed.launcher.launches().isEmpty()) << c.what;
  }
}

TEST(LaunchedFocusHooks, EachHookStartsItsOwnProgramQuietlyWithoutArguments) {
  FocusHooksBed bed;
  const QString on = bed.executable(QStringLiteral("on.sh"));
  const QString off = bed.executable(QStringLiteral("off.sh"));
  bed.preferences.set(QString::fromLatin1(LaunchedFocusHooks::kOnProgramKey), on);
  bed.preferences.set(QString::fromLatin1(LaunchedFocusHooks::kOffProgramKey), off);
  bed.hooks.focusOn();
  bed.hooks.focusOff();
  EXPECT_EQ(bed.launcher.launches(),
            (QList<RecordingProcessLauncher::Launch>{{on, {}, true}, {off, {}, true}}));
}

TEST(LaunchedFocusHooks, AProgramThatFailsToStartIsNotAnError) {
  FocusHooksBed bed;
  bed.launcher.startSucceeds = false;
  bed.preferences.set(QString::fromLatin1(LaunchedFocusHooks::kOffProgramKey),
                      bed.executable(QStringLiteral("off.sh")));
  bed.hooks.focusOff();
  EXPECT_EQ(bed.launcher.launches().size(), 1);
}
