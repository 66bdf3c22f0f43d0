// The kingdom's connect panels in the home as the application wires them,
// over the whole app with the backend stand-in on loopback.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QPointer>

#include "app/connected_services.h"
#include "app/tovik_mac_app.h"
#include "app/ui/animation_tick.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_dismissals.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_panel.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/color_scheme/system_color_scheme.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/places/fake_position_source.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/process_launcher/recording_process_launcher.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/backend/backend_key.h"
#include "services/backend/backend_settings.h"
#include "services/openings/openings_service.h"
#include "services/testing/standin_test_bed.h"
#include "tools/backend_standin/standin_script.h"

namespace {

// On top of the default script: a backend where nothing is linked yet and
// the sign-in page links the service, as its connection, its tasks and the
// pipeline then say.
constexpr char kUnlinked[] = R"({"routes": [
  {"method": "GET", "path": "/api/integrations/pipeline", "json": {"providers": [], "items": [], "errors": [], "summary": {"total": 0, "open": 0, "dueSoon": 0, "overdue": 0, "highThreat": 0}, "syncedAt": "2025-03-17T09:00:00Z"}},
  {"method": "GET", "path": "/api/todoist/tasks", "status": 401, "json": {"error": "todoist_not_connected"}},
  {"method": "GET", "path": "/oauth/todoist", "status": 302,
   "headers": {"location": "kelvara://todoist/backend/callback?connected=1"},
   "then": [{"method": "GET", "path": "/api/todoist/tasks", "json": {
     "connection": {"id": "standin-todoist", "userName": "Stand-in"}, "tasks": [], "projects": [],
     "sections": [], "labels": [], "syncedAt": "2025-03-17T09:00:00Z"}}]},
  {"method": "GET", "path": "/oauth/asana", "status": 302,
   "headers": {"location": "kelvara://asana/backend/callback?connected=1"},
   "then": [{"method": "GET", "path": "/api/asana/connections", "json": {
              "connection": {"id": "standin-asana", "accountLabel": "Stand-in", "connectedAt": "2025-03-17T09:00:00Z"},
              "config": {"configured": true, "missing": []}}},
            {"method": "GET", "path": "/api/integrations/pipeline", "json": {"providers": [
              {"id": "asana", "label": "Asana", "kind": "task", "connected": true, "connectionCount": 1}],
              "items": [], "errors": [], "summary": {"total": 0, "open": 0, "dueSoon": 0, "overdue": 0, "highThreat": 0}, "syncedAt": "2025-03-17T09:00:00Z"}}]},
  {"method": "GET", "path": "/oauth/microsoft", "status": 302,
   "headers": {"location": "kelvara://microsoft/backend/callback?connected=1"},
   "then": [{"method": "GET", "path": "/api/microsoft/connections", "json": {
              "connection": {"id": "standin-microsoft", "accountLabel": "standin@example.com", "connectedAt": "2025-03-17T09:00:00Z"},
              "config": {"configured": true, "missing": []}}},
            {"method": "GET", "path": "/api/integrations/pipeline", "json": {"providers": [
              {"id": "microsoft-calendar", "label": "Outlook Calendar", "kind": "calendar", "connected": true, "connectionCount": 1}],
              "items": [], "errors": [], "summary": {"total": 0, "open": 0, "dueSoon": 0, "overdue": 0, "highThreat": 0}, "syncedAt": "2025-03-17T09:00:00Z"}}]}
]})";

// The whole app on stand-ins of the desktop, its backend the loopback
// stand-in with its default script, and the kingdom home over it, its
// animations on a tick of virtual time when asked.
struct StandinKingdom : KingdomAppTestBed {
  qint64 now = 1000;
  AnimationTick tick{[this] { return now; }};
  BackendStandin standin;
  std::unique_ptr<KingdomCalendarView> home;
  // What the vault's folder chooser answers: empty as when cancelled.
  QString vaultFolder;
  int vaultChoices = 0;

  // The map (built only with a tick) opens its tour over an empty kingdom
  // unless the user has seen it.
  explicit StandinKingdom(bool ticking = false, bool tourSeen = true) {
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), tourSeen);
    standin.listen();
    StandinScript::load(StandinScript::defaultScript(), standin);
    StandinScript::load(kUnlinked, standin);
    prefs.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), standin.root().toString());
    keychain.set(BackendKey::issuedBy(QStringLiteral("standin-key"), standin.root()).encode(),
                 QString::fromLatin1(OpeningsService::kApiKeyItem));
    // No calendar folder: nothing at all is connected.
    calendars.setAccess(CalendarAccess::notDetermined);
    calendars.setAccessAnswer(false);
    startApp();
    KingdomHomeInputs in = homeInputs(ticking ? &tick : nullptr);
    in.asana = &app->connected().asana();
    in.microsoft = &app->connected().microsoft();
    in.chooseVaultFolder = [this] {
      ++vaultChoices;
      return vaultFolder;
    };
    home = std::make_unique<KingdomCalendarView>(in, KingdomCalendarView::KingdomStores{*overrides, *seen});
    home->resize(1440, 900);
    home->show();
  }
  ~StandinKingdom() {
    home.reset();
    app.reset();
  }

  void step(qint64 ms) {
    now += ms;
    tick.advance();
  }

  // What the browser does with the page the app opened: it follows the
  // stand-in's redirect back to the app's link.
  QUrl browse(const QUrl& page) {
    HttpRequest request;
    request.url = page;
    const HttpAnswer answer = finish(app->transport().send(std::move(request)));
    return QUrl(QString::fromUtf8(answer.header("location").value_or(QByteArray())));
  }
};

// The button starts the service's sign-in, the browser follows the
// stand-in's page back to the app, and the zone's panel goes away once the
// service counts as connected.
TEST(KingdomZoneOnboardingHome, AConnectButtonLinksItsServiceThroughTheStandinAndThePanelGoes) {
  DesktopMotion::overrideForTesting(false);
  struct Case {
    std::optional<KingdomRealmID> zone;  // none: the welcome over the map
    const char* source;
    std::function<bool(TovikMacApp&)> connected;
  };
  const Case cases[] = {
      {std::nullopt, "todoist", [](TovikMacApp& a) { return a.connected().todoist().isConnected(); }},
      {KingdomRealmID::tickets, "linear", [](TovikMacApp& a) { return a.linearAuth().isConnected(); }},
      {KingdomRealmID::family, "asana", [](TovikMacApp& a) { return a.connected().asana().isConnected(); }},
      {KingdomRealmID::personal, "outlookCalendar",
       [](TovikMacApp& a) { return a.connected().microsoft().isConnected(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    StandinKingdom k;
    if (c.zone) {
      k.home->onboardingOverlay()->panel()->findChild<QAbstractButton*>("zone-onboarding-dismiss")->click();
      k.home->model().openRealm(*c.zone);
    }
    ASSERT_NE(k.home->onboardingOverlay(), nullptr);
    EXPECT_EQ(k.home->onboardingContext()->zone(), c.zone);
    auto* button = k.home->onboardingOverlay()->panel()->findChild<QAbstractButton*>(
        QStringLiteral("zone-onboarding-connect-") + QString::fromLatin1(c.source));
    ASSERT_NE(button, nullptr);

    button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !k.urls.opened().isEmpty(); }, 5000));
    const QUrl page = k.urls.opened().last();
    EXPECT_EQ(page.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(page.port(), k.standin.port());
    // Starting the sign-in closes nothing: the panel waits for the link.
    ASSERT_NE(k.home->onboardingOverlay(), nullptr);
    EXPECT_FALSE(c.connected(*k.app));

    const QUrl callback = k.browse(page);
    EXPECT_EQ(callback.scheme(), QStringLiteral("kelvara"));
    k.app->delegate().open({callback});
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.connected(*k.app); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return k.home->onboardingOverlay() == nullptr; }, 5000));
    EXPECT_EQ(k.home->onboardingContext(), std::nullopt);
    // Gone because the zone is fed now, not dismissed.
    EXPECT_FALSE(k.prefs.stringListValue(KingdomZoneOnboardingDismissals::kKey)
                     .value_or(QStringList())
                     .contains(c.zone ? toString(*c.zone) : QStringLiteral("welcome")));
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomZoneOnboardingHome, APanelFadesInAndOutButIsRedrawnInPlaceWhenOnlyTheConnectionsChange) {
  DesktopMotion::overrideForTesting(true);
  StandinKingdom k(true);
  QPointer<KingdomZoneOnboardingOverlay> welcome = k.home->onboardingOverlay();
  ASSERT_FALSE(welcome.isNull());
  EXPECT_EQ(welcome->opacity(), 0);
  k.step(KingdomZoneOnboardingOverlay::kFadeMs);
  EXPECT_EQ(welcome->opacity(), 1);

  // Dismissed, it is forgotten at once and fades out on its own.
  welcome->panel()->findChild<QAbstractButton*>("zone-onboarding-dismiss")->click();
  EXPECT_EQ(k.home->onboardingOverlay(), nullptr);
  ASSERT_FALSE(welcome.isNull());
  EXPECT_TRUE(welcome->isLeaving());
  k.step(KingdomZoneOnboardingOverlay::kFadeMs / 2);
  EXPECT_NEAR(welcome->opacity(), 0.5, 1e-9);
  k.step(KingdomZoneOnboardingOverlay::kFadeMs / 2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(welcome.isNull());

  k.home->model().openRealm(KingdomRealmID::factions);
  QPointer<KingdomZoneOnboardingOverlay> guild = k.home->onboardingOverlay();
  ASSERT_FALSE(guild.isNull());
  k.step(KingdomZoneOnboardingOverlay::kFadeMs);
  EXPECT_EQ(guild->opacity(), 1);
  // A source of another zone connected: the same panel, drawn again as it
  // stands.
  k.app->vault().setHasFolder(true);
  ASSERT_NE(k.home->onboardingOverlay(), nullptr);
  EXPECT_NE(k.home->onboardingOverlay(), guild.data());
  EXPECT_EQ(k.home->onboardingOverlay()->opacity(), 1);
  EXPECT_TRUE(guild.isNull() || guild->isHidden());
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomZoneOnboardingHome, TheVaultsButtonAdoptsTheFolderChosenAndACancelChangesNothing) {
  DesktopMotion::overrideForTesting(false);
  StandinKingdom k;
  const auto connect = [&k] {
    k.home->onboardingOverlay()->panel()->findChild<QAbstractButton*>("zone-onboarding-connect-nestrova")->click();
  };
  ASSERT_NE(k.home->onboardingOverlay(), nullptr);
  connect();
  EXPECT_EQ(k.vaultChoices, 1);
  EXPECT_FALSE(k.app->vault().hasFolder());
  EXPECT_FALSE(k.app->vault().service().folder().has_value());
  ASSERT_NE(k.home->onboardingOverlay(), nullptr);
  EXPECT_EQ(k.home->onboardingContext(), KingdomZoneOnboardingContext::welcome());

  k.vaultFolder = k.folders.root() + QStringLiteral("/vault");
  ASSERT_TRUE(QDir().mkpath(k.vaultFolder));
  connect();
  EXPECT_EQ(k.vaultChoices, 2);
  EXPECT_TRUE(k.app->vault().hasFolder());
  EXPECT_EQ(k.app->vault().service().folder(), k.vaultFolder);
  EXPECT_EQ(k.home->onboardingOverlay(), nullptr);
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomZoneOnboardingHome, TheWorldBossMapCountsAsTheMap) {
  DesktopMotion::overrideForTesting(false);
  StandinKingdom k;
  k.home->model().openRealm(KingdomRealmID::factions);
  ASSERT_EQ(k.home->onboardingContext(), KingdomZoneOnboardingContext::realm(KingdomRealmID::factions));
  k.home->model().openWorldBossMap();
  EXPECT_EQ(k.home->onboardingContext(), KingdomZoneOnboardingContext::welcome());
  ASSERT_NE(k.home->onboardingOverlay(), nullptr);
  EXPECT_TRUE(k.home->onboardingOverlay()->panel()->isVisibleTo(k.home.get()));
  DesktopMotion::overrideForTesting(std::nullopt);
}

// The welcome's dim would take every click of the tour that opens over an
// empty kingdom: it waits for the tour's end.
TEST(KingdomZoneOnboardingHome, TheWelcomeWaitsForTheMapsTour) {
  DesktopMotion::overrideForTesting(false);
  StandinKingdom k(true, false);
  auto* map = k.home->findChild<KingdomMapView*>();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->model().tourShown());
  EXPECT_EQ(k.home->onboardingContext(), KingdomZoneOnboardingContext::welcome());
  EXPECT_EQ(k.home->onboardingOverlay(), nullptr);

  map->model().endTour();
  ASSERT_NE(k.home->onboardingOverlay(), nullptr);
  EXPECT_TRUE(k.home->onboardingOverlay()->panel()->isVisibleTo(k.home.get()));

  // The tour again from the map's button, then a realm opened meanwhile:
  // the tour goes with its map and the realm's panel shows.
  map->model().startTour();
  EXPECT_EQ(k.home->onboardingOverlay(), nullptr);
  k.home->model().openRealm(KingdomRealmID::factions);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(k.home->onboardingOverlay(), nullptr);
  EXPECT_EQ(k.home->onboardingContext(), KingdomZoneOnboardingContext::realm(KingdomRealmID::factions));
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace


