/*
 * Drives the Google Calendar store against a fake backend and a test bed that supplies
 * preferences, a URL opener and the integration pipeline, and checks the status line, the stored
 * flag, the kept lists and the calls made. The fixture owns all of it; a case sets what the
 * backend will answer, runs a store task to its end, then reads the store. Cases about order hold
 * a backend call open, look at the state halfway, then release it. A callback takes effect only
 * after beginFlow(), since the store ignores one that no flow waits for.
 */
#include "services/connections/google_calendar_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "services/connections/testing/connection_test_bed.h"
#include "services/connections/testing/fake_connection_backends.h"

namespace {

// The preference that carries the link from one launch to the next. It has three states here:
// true, false after a status without an account, and absent before any link or after disconnect().
const char* const kFlagKey = "google-calendar.backend.oauth.connected";

// publicEnabled keeps "not said" (nullopt) apart from false: only an explicit false puts the store
// in its awaiting-validation state.
GoogleCalendarConfigStatus googleConfig(bool configured, std::optional<bool> publicEnabled) {
  GoogleCalendarConfigStatus c;
  c.configured = configured;
  c.publicEnabled = publicEnabled;
  return c;
}

// A nullopt label makes the status line fall back to "Google Calendar", while a label that is
// present is shown as it stands.
GoogleCalendarConnection account(std::optional<QString> label) {
  return {QStringLiteral("g-1"), std::move(label), std::nullopt};
}

// Events built here differ by id alone, so a comparison of two lists checks which events came and
// in what order.
GoogleCalendarRemoteEvent event(const char* id) {
  GoogleCalendarRemoteEvent e;
  e.id = QString::fromUtf8(id);
  e.calendarId = QStringLiteral("primary");
  return e;
}

// One sync answer: the account, one calendar, the given events and a fixed UTC time, so that the
// store's copies can be compared with it field by field.
GoogleCalendarCache synced(QList<GoogleCalendarRemoteEvent> events) {
  GoogleCalendarCache cache;
  cache.connection = account(QStringLiteral("lea@example.org"));
  cache.calendars = {{QStringLiteral("primary"), QStringLiteral("Léa"), true, QStringLiteral("owner")}};
  cache.events = std::move(events);
  cache.syncedAt = QDateTime(QDate(2025, 3, 1), QTime(8, 0), QTimeZone::utc());
  return cache;
}

struct GoogleCalendarStoreTest : ::testing::Test {
  ConnectionTestBed bed;
  FakeGoogleCalendarBackend backend;
  // Declared last so that it is destroyed first: the store keeps references to the backend and the
  // pipeline above.
  std::unique_ptr<GoogleCalendarStore> store;

  GoogleCalendarStoreTest() {
    // Configured, public and without an account. The store itself knows none of this until a case
    // calls refresh().
    backend.status.config = googleConfig(true, true);
    make();
  }
  // Replaces the store as a new launch would: preferences, call counters and the fake's answers
  // carry over, while what the old store held in memory is gone.
  GoogleCalendarStore& make() {
    store = std::make_unique<GoogleCalendarStore>(backend, bed.services(), bed.pipeline);
    return *store;
  }
  void beginFlow() { run(store->beginOAuth()); }
  void callback(const char* text) { run(store->handleOAuthCallback(url(text))); }
  std::optional<bool> flag() const { return bed.preferences.boolValue(QString::fromLatin1(kFlagKey)); }
  void release(HeldCalls& calls) {
    // Cleared before the waiting calls resume, so that later calls are not held as well.
    calls.hold = false;
    calls.release();
  }
};

// The sync is held to make the middle of the callback visible: the link and its flag are already
// set, while the pipeline refresh has to wait for the sync's end.
TEST_F(GoogleCalendarStoreTest, ItsCallbackLinksThenSyncsThenRefreshesThePipeline) {
  beginFlow();
  backend.cache = synced({event("e1")});
  backend.heldSyncCalls.hold = true;
  // A QCoro task starts running when it is called, so this one has already gone as far as the held
  // sync when the checks below run.
  QCoro::Task<> handling =
      store->handleOAuthCallback(url("kelvara://google-calendar/backend/callback?connected=1"));
  EXPECT_EQ(flag(), true);
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Google Calendar connecté via Backend Kelvara."));
  EXPECT_EQ(bed.pipelineRefreshes(), 0);
  release(backend.heldSyncCalls);
  run(std::move(handling));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Google Calendar synchronisé\u00A0: 1 événement."));
  EXPECT_EQ(bed.pipelineRefreshes(), 1);
  // Linking needs no status read: the sync's answer brings the account along with the events.
  EXPECT_TRUE(backend.statusCalls.isEmpty());
}

TEST_F(GoogleCalendarStoreTest, ItsCallbackIsNamedByHostOrProviderWithALooserPath) {
  // The host is looked at first, so "provider=notion" does no harm on the google-calendar host. On
  // another host the first provider item decides, which is why "notion" followed by
  // "google-calendar" is refused. The path needs only the right ending once its outer slashes are
  // gone: "/app/backend/callback" passes, "/backend/callbackx" does not.
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"kelvara://google-calendar/backend/callback?connected=1", true},
      {"kelvara://oauth/backend/callback?provider=google-calendar&connected=1", true},
      {"kelvara:/backend/callback?provider=google-calendar&connected=1", true},
      {"kelvara://google-calendar/backend/callback?provider=notion&connected=1", true},
      {"kelvara://google-calendar/backend/callback/?connected=1", true},
      {"kelvara://google-calendar/app/backend/callback?connected=1", true},
      {"kelvara://google-calendar/backend/callbackx?connected=1", false},
      {"kelvara://google-calendar?connected=1", false},
      {"kelvara://google-calendar/?connected=1", false},
      {"https://google-calendar/backend/callback?connected=1", false},
      {"kelvara://notion/backend/callback?connected=1", false},
      {"kelvara://oauth/backend/callback?provider=notion&provider=google-calendar&connected=1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // An accepted case leaves the flag true, and a store built on it would start out connected.
    // Flag and store are therefore both renewed before each URL.
    bed.preferences.remove(QString::fromLatin1(kFlagKey));
    make();
    beginFlow();
    const QString before = store->statusLine();
    // The counter runs on across the cases, so only the difference counts.
    const int syncs = backend.syncCalls;
    callback(c.url);
    EXPECT_EQ(store->isConnected(), c.accepted);
    EXPECT_EQ(backend.syncCalls - syncs, c.accepted ? 1 : 0);
    if (!c.accepted) {
      // A callback that is not its own leaves no trace: neither a refusal text nor a stored false.
      EXPECT_EQ(store->statusLine(), before);
      EXPECT_EQ(flag(), std::nullopt);
    }
  }
}

TEST_F(GoogleCalendarStoreTest, RefusalsAndAnAbsentFlow) {
  // Only the exact value "1" means linked, so "connected=true" is a refusal. The default text
  // stands in for a missing error item, not for one that is there without a value; a given message
  // is shown percent-decoded.
  const struct {
    const char* url;
    const char* status;
  } cases[] = {
      {"kelvara://google-calendar/backend/callback", "OAuth Google Calendar refusé\u00A0: OAuth refusé"},
      {"kelvara://google-calendar/backend/callback?connected=true",
       "OAuth Google Calendar refusé\u00A0: OAuth refusé"},
      {"kelvara://google-calendar/backend/callback?error=", "OAuth Google Calendar refusé\u00A0: "},
      {"kelvara://google-calendar/backend/callback?error=acc%C3%A8s%20refus%C3%A9%20%26%20annul%C3%A9",
       "OAuth Google Calendar refusé\u00A0: accès refusé & annulé"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    beginFlow();
    callback(c.url);
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status));
    EXPECT_FALSE(store->isConnected());
  }
  // Its own, well formed, but no flow waits.
  callback("kelvara://google-calendar/backend/callback?connected=1");
  // The last refusal above used up its flow, so this callback finds none and starts no sync.
  EXPECT_FALSE(store->isConnected());
  EXPECT_EQ(backend.syncCalls, 0);
}

TEST_F(GoogleCalendarStoreTest, AStatusRefreshWordsTheConfigurationAndTheAccount) {
  // The rows fix the order of precedence: a missing configuration hides even a linked account, and
  // a linked account hides the wait for validation. Only with neither does publicEnabled choose
  // between the last two texts.
  const struct {
    const char* what;
    bool configured;
    std::optional<bool> publicEnabled;
    std::optional<GoogleCalendarConnection> connection;
    const char* status;
  } cases[] = {
      {"unconfigured, not public", false, false, std::nullopt, "Backend Google Calendar non configuré."},
      {"unconfigured with an account", false, true, account(QStringLiteral("x")),
       "Backend Google Calendar non configuré."},
      {"awaiting validation", true, false, std::nullopt,
       "Google Calendar prêt, en attente de validation OAuth Google."},
      {"awaiting validation, linked", true, false, account(QStringLiteral("lea@example.org")),
       "Google Calendar connecté\u00A0: lea@example.org"},
      {"no label", true, std::nullopt, account(std::nullopt), "Google Calendar connecté\u00A0: Google Calendar"},
      {"empty label", true, true, account(QString()), "Google Calendar connecté\u00A0: "},
      {"public, no account", true, true, std::nullopt, "Google Calendar non connecté"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    backend.status.config = googleConfig(c.configured, c.publicEnabled);
    backend.status.connection = c.connection;
    run(store->refresh());
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status));
    // The account alone decides this, so the unconfigured row with an account still counts as
    // connected, although its status line does not say so.
    EXPECT_EQ(store->isConnected(), c.connection.has_value());
    // Without an account the flag is stored as false, not removed; an absent flag would fail this
    // comparison.
    EXPECT_EQ(flag(), c.connection.has_value());
    EXPECT_EQ(store->canStartOAuth(), c.configured);
  }
}

TEST_F(GoogleCalendarStoreTest, TheAuthorizationPageSaysWhenTheApplicationIsInTestAccess) {
  // No status was read yet, and an unknown configuration does not stop the flow or change its
  // text.
  beginFlow();
  EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Google Calendar ouvert via Backend Kelvara."));
  const struct {
    std::optional<bool> publicEnabled;
    const char* status;
  } cases[] = {
      {std::nullopt, "OAuth Google Calendar ouvert via Backend Kelvara."},
      {true, "OAuth Google Calendar ouvert via Backend Kelvara."},
      {false, "OAuth Google Calendar ouvert (accès test)."},
  };
  for (const auto& c : cases) {
    backend.status.config = googleConfig(true, c.publicEnabled);
    run(store->refresh());
    beginFlow();
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status));
  }
  // One page from the first flow and three from the loop.
  EXPECT_EQ(bed.opener.opened().size(), 4);

  backend.oauthFailure = httpFailure(500, "Erreur");
  beginFlow();
  EXPECT_EQ(store->statusLine(), QStringLiteral("Google Calendar impossible\u00A0: Erreur (500)"));
  backend.status.config = googleConfig(false, false);
  run(store->refresh());
  beginFlow();
  EXPECT_EQ(store->statusLine(), QStringLiteral("Backend Google Calendar non configuré."));
  // Four successes and the failed call make five. The sixth attempt stopped at the unconfigured
  // status without asking the backend.
  EXPECT_EQ(backend.oauthCalls, 5);
}

TEST_F(GoogleCalendarStoreTest, AMeetEventWaitsOnlyForAnApplicationNotYetPublicWithoutAnAccount) {
  EXPECT_TRUE(store->canCreateGoogleMeet());  // nothing known yet
  // Only the first row blocks: no account and an explicit false. Linking an account lifts the
  // block even while the application is not public, and an unknown publicEnabled never blocks.
  const struct {
    bool linked;
    std::optional<bool> publicEnabled;
    bool canCreate;
  } cases[] = {
      {false, false, false}, {false, std::nullopt, true}, {false, true, true},
      {true, false, true},   {true, std::nullopt, true},
  };
  for (const auto& c : cases) {
    backend.status.config = googleConfig(true, c.publicEnabled);
    backend.status.connection = c.linked ? std::optional(account(std::nullopt)) : std::nullopt;
    run(store->refresh());
    EXPECT_EQ(store->canCreateGoogleMeet(), c.canCreate) << c.linked << " " << c.publicEnabled.value_or(-1);
  }
}

TEST_F(GoogleCalendarStoreTest, ASyncTakesTheAccountsCalendarsAndEvents) {
  // Zero, one and two events cover the French plural, which starts at two: "0 événement", "1
  // événement", "2 événements". Each pass also shows that a sync replaces the earlier list instead
  // of adding to it.
  for (const auto& events :
       {QList<GoogleCalendarRemoteEvent>{}, QList{event("e1")}, QList{event("e1"), event("e2")}}) {
    backend.cache = synced(events);
    run(store->syncNow());
    EXPECT_EQ(store->statusLine(),
              QStringLiteral("Google Calendar synchronisé\u00A0: %1 %2.")
                  .arg(events.size())
                  .arg(events.size() < 2 ? QStringLiteral("événement") : QStringLiteral("événements")));
    EXPECT_EQ(store->events(), events);
    EXPECT_EQ(store->eventCount(), events.size());
  }
  EXPECT_EQ(store->calendars(), backend.cache.calendars);
  EXPECT_EQ(store->lastSyncAt(), backend.cache.syncedAt);
  // No OAuth flow ran here: the account in the sync's answer is enough to make the store connected
  // and set the flag.
  EXPECT_EQ(store->connection(), backend.cache.connection);
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(flag(), true);

  backend.syncFailure = httpFailure(502, "Passerelle");
  run(store->syncNow());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Google Calendar\u00A0: Passerelle (502)"));
  // Still the two events of the last good sync: a failed one touches neither the lists nor the
  // link.
  EXPECT_EQ(store->eventCount(), 2);
  EXPECT_TRUE(store->isConnected());
}

TEST_F(GoogleCalendarStoreTest, AStatusRefreshKeepsTheSyncedListsEvenWhenItFails) {
  backend.cache = synced({event("e1")});
  run(store->syncNow());
  const GoogleCalendarCache kept = backend.cache;
  // The order matters: the successful pass stores the flag as false and reads the configuration,
  // and the failing pass must then leave both as they are.
  for (bool fails : {false, true}) {
    backend.statusFailure = fails ? httpFailure(503, "Indisponible") : nullptr;
    run(store->refresh());
    EXPECT_EQ(store->events(), kept.events);
    EXPECT_EQ(store->calendars(), kept.calendars);
    EXPECT_EQ(store->eventCount(), 1);
    EXPECT_EQ(store->lastSyncAt(), kept.syncedAt);
  }
  EXPECT_EQ(store->statusLine(), QStringLiteral("Google Calendar\u00A0: Indisponible (503)"));
  EXPECT_FALSE(store->isConnected());
  // The fake's status has no account, so the one taken from the sync is dropped while its lists
  // stay.
  EXPECT_EQ(store->connection(), std::nullopt);
  EXPECT_EQ(store->config(), googleConfig(true, true));
  EXPECT_EQ(flag(), false);  // the successful refresh found no account
}

TEST_F(GoogleCalendarStoreTest, RefreshAndSyncBlockEachOther) {
  backend.heldStatusCalls.hold = true;
  QCoro::Task<> refreshing = store->refresh();
  // Both calls return at once because they are dropped, not queued; were they to wait for the held
  // one, run() could not finish.
  run(store->syncNow());
  run(store->refresh());
  EXPECT_EQ(backend.syncCalls, 0);
  EXPECT_EQ(backend.statusCalls.size(), 1);
  release(backend.heldStatusCalls);
  run(std::move(refreshing));

  backend.heldSyncCalls.hold = true;
  QCoro::Task<> syncing = store->syncNow();
  run(store->refresh());
  run(store->syncNow());
  // Still one of each: the first status read and the sync now held. Nothing dropped earlier was
  // made up for later.
  EXPECT_EQ(backend.statusCalls.size(), 1);
  EXPECT_EQ(backend.syncCalls, 1);
  release(backend.heldSyncCalls);
  run(std::move(syncing));
  EXPECT_FALSE(store->isLoading());
}

TEST_F(GoogleCalendarStoreTest, DisconnectingForgetsEverythingEvenWhenTheBackendFails) {
  backend.cache = synced({event("e1")});
  run(store->syncNow());
  // Reads the configuration, so that the check below can show that it outlives the disconnect.
  run(store->refresh());
  backend.disconnectFailure = httpFailure(500, "Erreur");
  run(store->disconnect());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Google Calendar déconnecté"));
  // The key itself must be gone; a stored false would not do.
  EXPECT_FALSE(bed.preferences.keys().contains(QString::fromLatin1(kFlagKey)));
  EXPECT_TRUE(store->events().isEmpty());
  EXPECT_TRUE(store->calendars().isEmpty());
  EXPECT_EQ(store->eventCount(), 0);
  EXPECT_EQ(store->lastSyncAt(), std::nullopt);
  EXPECT_EQ(store->connection(), std::nullopt);
  EXPECT_FALSE(store->isConnected());
  EXPECT_EQ(store->config(), googleConfig(true, true));
  // The disconnect's own refresh: neither the sync nor the status read before it touches the
  // pipeline.
  EXPECT_EQ(bed.pipelineRefreshes(), 1);
}

TEST_F(GoogleCalendarStoreTest, TheFlagMakesTheNextLaunchBelieveConnectedWithoutAnyCall) {
  // The store reads the flag while it is built, so it must be set before make(); the fixture's
  // first store was built without it.
  bed.preferences.set(QString::fromLatin1(kFlagKey), true);
  make();
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Google Calendar connecté via Backend Kelvara"));
  // Connected is only a belief at this point: the account stays unknown until a status or a sync
  // brings it.
  EXPECT_EQ(store->connection(), std::nullopt);
  EXPECT_TRUE(backend.statusCalls.isEmpty());
  EXPECT_EQ(backend.syncCalls, 0);
}

TEST_F(GoogleCalendarStoreTest, ThePipelineAnswersGoogleThroughTheStore) {
  bed.pipeline.useGoogleCalendar(*store);
  backend.cache = synced({event("e1")});
  // Used through the interface the rest of the app sees, so each answer below has to pass from the
  // pipeline to the store.
  IntegrationSources& sources = bed.pipeline;
  EXPECT_FALSE(sources.isGoogleCalendarConnected());
  run(sources.syncNow());
  EXPECT_TRUE(sources.isGoogleCalendarConnected());
  EXPECT_EQ(sources.googleCalendarEvents(), QList{event("e1")});
  EXPECT_TRUE(sources.canCreateGoogleMeet());
  EXPECT_EQ(backend.syncCalls, 1);
}

}  // namespace
