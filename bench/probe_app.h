#pragma once
// The whole application of a probe process, started as main() starts it
// (the same screens, the kingdom's own stores, the calendar store over a
// folder with its index in a cache folder, timers that really run) over
// stand-ins for what the desktop would answer: preferences and shared
// values in memory, no keychain, no network service set up, no tray, a
// notification server in memory. The user has been onboarded and the home
// opens in the mode asked for. The clock stands on Monday 17 March 2025,
// 10:00 in Paris, the day bench/generate_calendar.py centres its events on.
//
// Given the root of a backend stand-in (tools/backend_standin), the user is
// a member of its guild, enlisted against its Scourge, with Linear linked
// through it: the screens that show the guild and the Scourge show them.
//
// The app's settings go into a folder of their own under `scratch`, which
// the probe's parent removes. What it may make again, and the user's own
// files (the character, the kingdom's stores), go beside the calendar
// index, kept between runs: a returning user has them, and a first start
// that writes a new character (its write waits for the disk) is not what a
// start costs every day.

#include <QDateTime>
#include <QProcessEnvironment>
#include <QTimeZone>
#include <memory>

#include "app/app_screens.h"
#include "app/calendar_home_view.h"
#include "app/root_view.h"
#include "app/tovik_mac_app.h"
#include "bench/probe_calendars.h"
#include "kingdom/map/kingdom_map_view_model.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/timer_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/color_scheme/system_color_scheme.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/notifications/fake_notification_server.h"
#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/places/fake_position_source.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/process_launcher/recording_process_launcher.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/backend/backend_key.h"
#include "services/backend/backend_settings.h"
#include "services/guild/guild_service.h"
#include "services/linear/linear_auth_store.h"
#include "services/openings/openings_service.h"

// The app's folders of one run, but for the folder of what may be made
// again (the window the last run forged is kept there) and the data
// folder, kept between runs as the calendar index is.
class ProbeFolders : public TemporaryAppFolders {
 public:
  ProbeFolders(const QString& scratch, QString cache, QString data)
      : TemporaryAppFolders(scratch), cache_(std::move(cache)), data_(std::move(data)) {}
  QString cacheDir() const override { return cache_; }
  QString dataDir() const override {
    Files::ensurePrivateDir(data_);
    return data_;
  }

 private:
  QString cache_;
  QString data_;
};

struct ProbeApp {
  ProbeFolders folders;
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  FixedColorScheme colors;
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(10, 0), QTimeZone("Europe/Paris")),
                    QTimeZone("Europe/Paris")};
  TimerScheduler scheduler;
  VdirEventStore calendars;
  MemoryKeychain keychain;
  RecordingUrlOpener urls;
  FakePositionSource position;
  MemoryLoginItem loginItem;
  RecordingProcessLauncher processes;
  FakeNotificationServer notifications;
  AppScreens::KingdomProcessStores kingdom{folders, clock, preferences, processes};
  std::unique_ptr<TovikMacApp> app;

  ProbeApp(const char* root, const char* cache, const QString& scratch, CalendarHomeMode home,
           const QString& backend = {})
      : folders(scratch, QString::fromLocal8Bit(cache) + QStringLiteral("/app"),
                QString::fromLocal8Bit(cache) + QStringLiteral("/app-data")),
        calendars(probeCalendarOptions(root, cache)) {
    preferences.set(QStringLiteral("olvoOnboardedV1"), true);
    if (!backend.isEmpty()) {
      preferences.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), backend);
      keychain.set(BackendKey::issuedBy(QStringLiteral("standin-key"), QUrl(backend)).encode(),
                   QString::fromLatin1(OpeningsService::kApiKeyItem));
      preferences.set(QString::fromLatin1(LinearAuthStore::kBackendConnectedKey), true);
      keychain.set(QStringLiteral("standin-guild-key"), QString::fromLatin1(GuildService::kApiKeyAccount));
      keychain.set(QStringLiteral("standin-worldboss-key"), QStringLiteral("worldboss.apiKey"));
    }
    preferences.set(QString::fromLatin1(CalendarHomeModes::kPreferenceKey),
                    CalendarHomeModes::rawValue(home));
    // A returning user: the map's guided tour was seen long ago.
    preferences.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    TovikMacApp::Platform platform{folders,
                                   preferences,
                                   cloud,
                                   colors,
                                   clock,
                                   scheduler,
                                   QProcessEnvironment(),
                                   calendars,
                                   keychain,
                                   urls,
                                   position,
                                   loginItem,
                                   processes,
                                   {},
                                   {},
                                   AppScreens::weekPage,
                                   AppScreens::questBoard,
                                   &notifications,
                                   AppScreens::forgePanel};
    platform.systemTrayAvailable = [] { return false; };
    platform.kingdomHome = AppScreens::kingdomHome(kingdom.stores(), preferences);
    app = std::make_unique<TovikMacApp>(std::move(platform));
  }

  // The home shown in the main window, once launched.
  QWidget* home() const {
    auto* view = qobject_cast<CalendarHomeView*>(app->rootView()->current());
    return view ? view->home() : nullptr;
  }
};
