/*
 * Gathers the stores and fakes a first-run test needs and turns them into what the model takes:
 * services() for its dependencies, actions() for its callbacks. The callbacks record their calls
 * in the bed's fields, which the test then reads. They capture the bed itself, so it must stay in
 * place and outlive the model using them.
 */
#pragma once
// What a first-run test hands to the flow: throwaway folders and a calendar
// folder of its own (Europe/Paris), a notification server and a login item
// in memory, and time that moves only when the test moves it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/notifications/fake_notification_server.h"
#include "platform/preferences/memory_preferences.h"
#include "social/onboarding/onboarding_model.h"

struct OnboardingTestBed {
  StoreTestBed bed;
  MemoryPreferences prefs;
  TovikStore character{bed.folders, bed.cloud, bed.scheduler, bed.clock};
  QTemporaryDir home;
  // Members initialise in declaration order: the store's root comes from `home`, and `character`
  // takes parts of `bed`, so both sources must stay declared above their users.
  std::unique_ptr<VdirEventStore> calendars = storeAt(calendarFolder());
  FakeNotificationServer notifications;
  MemoryLoginItem loginItem;
  QStringList usedFolders;
  std::optional<QString> dialogAnswer;  // what the folder dialog gives back
  QStringList dialogOpenedOn;
  int calendarSettingsOpened = 0;
  int notificationSettingsOpened = 0;
  bool notificationSettingsInstalled = true;

  OnboardingTestBed() { QDir().mkpath(calendarFolder() + QStringLiteral("/perso")); }

  QString calendarFolder() const { return home.filePath(QStringLiteral("calendars")); }
  QString defaultFolder() const { return home.filePath(QStringLiteral("data/calendars")); }

  // The fixed zone keeps event times independent of the machine running the test.
  static std::unique_ptr<VdirEventStore> storeAt(const std::optional<QString>& root) {
    VdirEventStore::Options options;
    options.root = root;
    options.zone = QTimeZone("Europe/Paris");
    options.watch = false;
    return std::make_unique<VdirEventStore>(options);
  }

  // One event file in the "perso" calendar.
  void writeEvent(const QString& uid, const QString& lines) const {
    // Opening for writing truncates, so a second event with the same uid replaces the first.
    QFile file(calendarFolder() + QStringLiteral("/perso/") + uid + QStringLiteral(".ics"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // END:VEVENT follows `lines` directly, so each line passed in needs its own \r\n, the last one
    // too. The two-argument arg() fills both places in one pass, leaving a "%1" inside `lines`
    // alone.
    file.write(
        QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:%1\r\n"
                       "DTSTAMP:20250101T000000Z\r\n%2END:VEVENT\r\nEND:VCALENDAR\r\n")
            .arg(uid, lines)
            .toUtf8());
  }

  OnboardingModel::Services services() {
    return {prefs,     bed.cloud,     character, *calendars,     &notifications,
            loginItem, bed.scheduler, bed.clock, defaultFolder()};
  }
  OnboardingModel::Actions actions() {
    OnboardingModel::Actions out;
    out.chooseCalendarFolder = [this](const QString& current) {
      dialogOpenedOn.append(current);
      return dialogAnswer;
    };
    // Moves the existing store to the new root instead of building another, so the object given to
    // services() stays the one in use.
    out.useCalendarFolder = [this](const QString& folder) {
      usedFolders.append(folder);
      calendars->setRoot(folder);
    };
    out.openCalendarSettings = [this] { ++calendarSettingsOpened; };
    // Read when actions() runs, so a test sets the flag before that. When false, the action stays
    // empty.
    if (notificationSettingsInstalled)
      out.openNotificationSettings = [this] { ++notificationSettingsOpened; };
    return out;
  }
};
