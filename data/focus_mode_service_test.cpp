/*
 * Drives the service against in-memory preferences and compares two things after a step: the hook
 * calls logged so far and the identifier left under the active key. The log only grows, so an
 * unchanged list proves that a call ran nothing. The last test replaces the recording hooks with
 * the launching ones over a recording launcher, so program starts are compared as data.
 */
#include "data/focus_mode_service.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/preferences/memory_preferences.h"
#include "platform/process_launcher/recording_process_launcher.h"
#include "platform/shortcuts/launched_focus_hooks.h"
#include "platform/shortcuts/recording_focus_hooks.h"

namespace {

const QString kActive = QString::fromLatin1(FocusModeService::kActiveExpeditionKey);

struct FocusModeBed {
  MemoryPreferences preferences;
  RecordingFocusHooks hooks;
  // Holds references to the two members above, so it must stay declared after them: members are
  // built in this order and destroyed in reverse.
  FocusModeService service{preferences, hooks};

  std::optional<QString> active() const { return preferences.stringValue(kActive); }
};

}  // namespace

TEST(FocusModeService, EachExpeditionSwitchesTheHookOnOnceAndOnlyItSwitchesItOff) {
  FocusModeBed bed;
  bed.service.activate(QStringLiteral("A"), true);
  bed.service.activate(QStringLiteral("A"), true);  // again after a relaunch
  EXPECT_EQ(bed.hooks.calls(), QStringList{"on"});
  EXPECT_EQ(bed.active(), QStringLiteral("A"));

  bed.service.deactivate(QStringLiteral("B"));
  EXPECT_EQ(bed.hooks.calls(), QStringList{"on"});
  EXPECT_EQ(bed.active(), QStringLiteral("A"));

  bed.service.deactivate(QStringLiteral("A"));
  // The first call removed the identifier, and an empty optional never equals "A", so no second
  // "off" is logged.
  bed.service.deactivate(QStringLiteral("A"));
  EXPECT_EQ(bed.hooks.calls(), (QStringList{"on", "off"}));
  EXPECT_FALSE(bed.active());
}

TEST(FocusModeService, WithTheToggleOffNothingRunsAndAnyRecordedExpeditionIsForgotten) {
  FocusModeBed bed;
  bed.service.activate(QStringLiteral("A"), true);
  bed.service.activate(QStringLiteral("B"), false);
  EXPECT_FALSE(bed.active());
  // The disabled activate dropped "A" without calling focusOff, so this finds no match and the log
  // stays at a single "on".
  bed.service.deactivate(QStringLiteral("A"));
  EXPECT_EQ(bed.hooks.calls(), QStringList{"on"});
}

TEST(FocusModeService, TheToggleIsOnUntilTheUserTurnsItOff) {
  MemoryPreferences preferences;
  EXPECT_TRUE(FocusModeService::isEnabled(preferences));
  FocusModeService::setEnabled(preferences, false);
  EXPECT_FALSE(FocusModeService::isEnabled(preferences));
}

TEST(FocusModeService, WithoutAChosenProgramNothingStartsButTheExpeditionIsRecorded) {
  MemoryPreferences preferences;
  RecordingProcessLauncher launcher;
  LaunchedFocusHooks hooks(preferences, launcher);
  FocusModeService service(preferences, hooks);
  service.activate(QStringLiteral("A"), true);
  EXPECT_TRUE(launcher.launches().isEmpty());
  EXPECT_EQ(preferences.stringValue(kActive), QStringLiteral("A"));

  QTemporaryDir dir;
  const QString off = dir.filePath(QStringLiteral("off.sh"));
  QFile file(off);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Set after the hooks were built and still used by the deactivate below, so the choice of
  // program may change during the service's life.
  preferences.set(QString::fromLatin1(LaunchedFocusHooks::kOffProgramKey), off);
  service.deactivate(QStringLiteral("A"));
  EXPECT_EQ(launcher.launches(), (QList<RecordingProcessLauncher::Launch>{{off, {}, true}}));
}
