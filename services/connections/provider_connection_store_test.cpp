#include "services/connections/provider_connection_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "services/connections/asana_store.h"
#include "services/connections/microsoft_store.h"
#include "services/connections/notion_store.h"
#include "services/connections/testing/connection_test_bed.h"
#include "services/connections/testing/fake_connection_backends.h"

namespace {

const char* const kConnected = "kelvara://notion/backend/callback?connected=1";

NotionConnection workspace(std::optional<QString> name, std::optional<QString> owner = std::nullopt) {
  NotionConnection c;
  c.id = QStringLiteral("conn-1");
  c.workspaceName = std::move(name);
  c.ownerName = std::move(owner);
  return c;
}

NotionConfigStatus notionConfig(bool configured) {
  NotionConfigStatus c;
  c.configured = configured;
  c.apiVersion = QStringLiteral("2022-06-28");
  return c;
}

NotionDiagnostics seenPages() {
  NotionDiagnostics d;
  d.dataSources = {{QStringLiteral("ds-1"), QStringLiteral("Tâches"), std::nullopt, 3, 2}};
  return d;
}

struct NotionStoreTest : ::testing::Test {
  ConnectionTestBed bed;
  FakeProviderConnectionBackend<NotionStore::Backend> backend;
  std::unique_ptr<NotionStore> store;

  NotionStoreTest() {
    backend.status.config = notionConfig(true);
    make();
  }
  // Again, as at the next launch: the preferences kept, nothing else.
  NotionStore& make() {
    store = std::make_unique<NotionStore>(backend, bed.services(), bed.pipeline);
    return *store;
  }
  void beginFlow() { run(store->beginOAuth()); }
  void callback(const char* text) { run(store->handleOAuthCallback(url(text))); }
  std::optional<bool> flag() const {
    return bed.preferences.boolValue(QStringLiteral("notion.backend.oauth.connected"));
  }
};

TEST_F(NotionStoreTest, TheOpenedFlowsConnectedCallbackLinksThenReadsTheStatusThenRefreshesThePipeline) {
  beginFlow();
  EXPECT_EQ(bed.opener.opened(), QList<QUrl>{backend.authorizationUrl});
  EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Notion ouvert via Backend Kelvara."));

  backend.status.connection = workspace(QStringLiteral("Acme"));
  backend.status.diagnostics = seenPages();
  backend.heldStatusCalls.hold = true;
  QCoro::Task<> handling = store->handleOAuthCallback(url(kConnected));
  EXPECT_EQ(flag(), true);
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Notion connecté via Backend Kelvara."));
  EXPECT_EQ(backend.statusCalls, QList<bool>{true});  // believed connected: with diagnostics
  EXPECT_EQ(bed.pipelineRefreshes(), 0);

  backend.heldStatusCalls.hold = false;
  backend.heldStatusCalls.release();
  run(std::move(handling));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Notion connecté\u00A0: Acme"));
  EXPECT_EQ(store->diagnostics(), seenPages());
  EXPECT_EQ(bed.pipelineRefreshes(), 1);
  EXPECT_EQ(bed.pipelineClient.fetches.size(), 1);
}

TEST_F(NotionStoreTest, CallbacksThatAreNotTheWaitingFlowsChangeNothing) {
  const struct {
    const char* what;
    const char* url;
    bool startFlow;
    std::chrono::minutes waited;
  } cases[] = {
      {"trailing slash", "kelvara://notion/backend/callback/?connected=1", true, {}},
      {"another provider's host", "kelvara://asana/backend/callback?connected=1", true, {}},
      {"another scheme", "https://notion/backend/callback?connected=1", true, {}},
      {"a longer path", "kelvara://notion/backend/callback/x?connected=1", true, {}},
      {"no flow started", kConnected, false, {}},
      {"a flow started 16 minutes ago", kConnected, true, std::chrono::minutes(16)},
      {"a flow started 15 minutes ago", kConnected, true, std::chrono::minutes(15)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bed.preferences.remove(QStringLiteral("notion.backend.oauth.connected"));
    make();
    if (c.startFlow) beginFlow();
    bed.clock.advance(c.waited);
    const QString before = store->statusLine();
    callback(c.url);
    EXPECT_EQ(store->statusLine(), before);
    EXPECT_FALSE(store->isConnected());
    EXPECT_EQ(flag(), std::nullopt);
    EXPECT_TRUE(backend.statusCalls.isEmpty());
    EXPECT_EQ(bed.pipelineRefreshes(), 0);
  }
}

TEST_F(NotionStoreTest, ACallbackEndsItsFlowSoASecondOneIsIgnored) {
  beginFlow();
  callback("kelvara://notion/backend/callback?error=access_denied");
  EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Notion refusé\u00A0: access_denied"));
  callback(kConnected);
  EXPECT_FALSE(store->isConnected());
  EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Notion refusé\u00A0: access_denied"));

  // A new flow takes a callback again, even one whose page was opened twice.
  backend.status.connection = workspace(QStringLiteral("Acme"));
  beginFlow();
  beginFlow();
  callback(kConnected);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Notion connecté\u00A0: Acme"));
}

TEST_F(NotionStoreTest, TheQueryDecidesBetweenLinkAndRefusal) {
  const struct {
    const char* query;
    const char* refusal;  // none: linked
  } cases[] = {
      {"connected=true", "OAuth refusé"},
      {"connected=1&error=ignored", nullptr},
      {"error=ignored&connected=1", nullptr},
      {"connected=0&connected=1", "OAuth refusé"},
      {"connected=0&error=", ""},
      {"error", "OAuth refusé"},
      {"connected&error=Refus%20de%20l%27utilisateur", "Refus de l'utilisateur"},
      {"", "OAuth refusé"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    bed.preferences.remove(QStringLiteral("notion.backend.oauth.connected"));
    make();
    beginFlow();
    const QByteArray text = QByteArray(kConnected).split('?').first() + (*c.query ? "?" : "") + c.query;
    callback(text.constData());
    if (c.refusal) {
      EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Notion refusé\u00A0: ") + QString::fromUtf8(c.refusal));
      EXPECT_FALSE(store->isConnected());
      EXPECT_EQ(flag(), std::nullopt);
    } else {
      // Linked: the status was read (it found no account) and the pipeline refreshed.
      EXPECT_EQ(store->statusLine(), QStringLiteral("Notion non connecté"));
      EXPECT_EQ(flag(), false);
    }
    EXPECT_EQ(backend.statusCalls.size(), c.refusal ? 0 : 1);
    EXPECT_EQ(bed.pipelineRefreshes(), c.refusal ? 0 : 1);
    backend.statusCalls.clear();
    bed.pipelineClient.fetches.clear();
  }
}

TEST_F(NotionStoreTest, ARefreshWordsWhatTheBackendSays) {
  const struct {
    const char* what;
    std::optional<NotionConnection> connection;
    bool configured;
    const char* status;
  } cases[] = {
      {"no account", std::nullopt, true, "Notion non connecté"},
      {"unconfigured with an account", workspace(QStringLiteral("Acme")), false,
       "Backend Notion non configuré."},
      {"workspace", workspace(QStringLiteral("Acme"), QStringLiteral("Léa")), true, "Notion connecté\u00A0: Acme"},
      {"owner only", workspace(std::nullopt, QStringLiteral("Léa")), true, "Notion connecté\u00A0: Léa"},
      {"neither", workspace(std::nullopt), true, "Notion connecté\u00A0: Notion"},
      {"empty workspace", workspace(QString()), true, "Notion connecté\u00A0: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    backend.status.connection = c.connection;
    backend.status.config = notionConfig(c.configured);
    run(store->refresh());
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status));
    EXPECT_EQ(store->isConnected(), c.connection.has_value());
    EXPECT_EQ(flag(), c.connection.has_value());  // false is stored, not removed
    EXPECT_EQ(store->connection(), c.connection);
    EXPECT_EQ(store->property("connection").value<std::optional<NotionConnection>>(), c.connection);
    EXPECT_FALSE(store->isLoading());
  }
}

TEST_F(NotionStoreTest, DiagnosticsAreAskedForOnlyWhileBelievedConnected) {
  backend.status.connection = workspace(QStringLiteral("Acme"));
  backend.status.diagnostics = seenPages();
  run(store->refresh());
  EXPECT_EQ(backend.statusCalls, QList<bool>{false});
  run(store->refresh());
  EXPECT_EQ(backend.statusCalls, (QList<bool>{false, true}));
  EXPECT_EQ(store->diagnostics(), seenPages());
}

TEST_F(NotionStoreTest, AFailedRefreshForgetsTheAccountButKeepsTheConfigurationAndTheFlag) {
  backend.status.connection = workspace(QStringLiteral("Acme"));
  backend.status.diagnostics = seenPages();
  run(store->refresh());
  run(store->refresh());
  backend.statusFailure = httpFailure(503, "Service indisponible");
  run(store->refresh());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Notion\u00A0: Service indisponible (503)"));
  EXPECT_EQ(store->connection(), std::nullopt);
  EXPECT_EQ(store->diagnostics(), std::nullopt);
  EXPECT_EQ(store->config(), notionConfig(true));
  EXPECT_FALSE(store->isConnected());
  EXPECT_EQ(flag(), true);
  EXPECT_FALSE(store->isLoading());
}

TEST_F(NotionStoreTest, ARefreshWhileOneRunsIsDropped) {
  backend.heldStatusCalls.hold = true;
  QCoro::Task<> first = store->refresh();
  EXPECT_TRUE(store->isLoading());
  run(store->refresh());
  EXPECT_EQ(backend.statusCalls.size(), 1);
  backend.heldStatusCalls.hold = false;
  backend.heldStatusCalls.release();
  run(std::move(first));
  EXPECT_FALSE(store->isLoading());
  EXPECT_EQ(backend.statusCalls.size(), 1);
}

TEST_F(NotionStoreTest, BeginningIsRefusedOnlyOnceTheBackendSaidItLacksTheService) {
  backend.oauthFailure = httpFailure(500, "Erreur");
  beginFlow();
  EXPECT_EQ(store->statusLine(), QStringLiteral("Backend Notion impossible\u00A0: Erreur (500)"));
  EXPECT_TRUE(bed.opener.opened().isEmpty());
  // No page opened: no flow waits.
  callback(kConnected);
  EXPECT_FALSE(store->isConnected());

  backend.status.config = notionConfig(false);
  run(store->refresh());
  beginFlow();
  EXPECT_EQ(store->statusLine(), QStringLiteral("Backend Notion non configuré."));
  EXPECT_EQ(backend.oauthCalls, 1);
}

TEST_F(NotionStoreTest, DisconnectingForgetsTheLinkEvenWhenTheBackendFails) {
  backend.status.connection = workspace(QStringLiteral("Acme"));
  run(store->refresh());
  run(store->refresh());
  backend.disconnectFailure = httpFailure(500, "Erreur");
  run(store->disconnect());
  EXPECT_EQ(backend.disconnectCalls, 1);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Notion déconnecté"));
  EXPECT_EQ(flag(), std::nullopt);
  EXPECT_FALSE(bed.preferences.keys().contains(QStringLiteral("notion.backend.oauth.connected")));
  EXPECT_EQ(store->connection(), std::nullopt);
  EXPECT_EQ(store->diagnostics(), std::nullopt);
  EXPECT_FALSE(store->isConnected());
  EXPECT_EQ(store->config(), notionConfig(true));
  EXPECT_EQ(bed.pipelineRefreshes(), 1);
}

TEST_F(NotionStoreTest, TheFlagMakesTheNextLaunchBelieveConnectedWithoutAnyCall) {
  bed.preferences.set(QStringLiteral("notion.backend.oauth.connected"), true);
  make();
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Notion connecté via Backend Kelvara"));
  EXPECT_EQ(store->connection(), std::nullopt);
  EXPECT_TRUE(backend.statusCalls.isEmpty());
  EXPECT_EQ(backend.oauthCalls, 0);
}

// The same steps for every member, worded with its own name and key.
template <class Store>
void expectMemberWording(const char* key, const char* name) {
  SCOPED_TRACE(name);
  ConnectionTestBed bed;
  FakeProviderConnectionBackend<typename Store::Backend> backend;
  const QString flagKey = QString::fromUtf8(key) + QStringLiteral(".backend.oauth.connected");
  const QString n = QString::fromUtf8(name);
  Store store(backend, bed.services(), bed.pipeline);
  EXPECT_EQ(store.flagKey(), flagKey);
  EXPECT_EQ(store.statusLine(), n + QStringLiteral(" non connecté"));
  run(store.beginOAuth());
  EXPECT_EQ(store.statusLine(),
            QStringLiteral("OAuth ") + n + QStringLiteral(" ouvert via Backend Kelvara."));
  const QByteArray callback = QByteArray("kelvara://") + key + "/backend/callback?connected=1";
  backend.status.connection = ProviderConnection{QStringLiteral("c"), std::nullopt, std::nullopt};
  run(store.handleOAuthCallback(QUrl(QString::fromUtf8(callback))));
  EXPECT_EQ(store.statusLine(), n + QStringLiteral(" connecté\u00A0: ") + n);
  EXPECT_EQ(bed.preferences.boolValue(flagKey), true);
  EXPECT_EQ(backend.statusCalls.size(), 1);
  EXPECT_EQ(bed.pipelineRefreshes(), 1);
  backend.status.connection->accountLabel = QString();
  run(store.refresh());
  EXPECT_EQ(store.statusLine(), n + QStringLiteral(" connecté\u00A0: "));
  backend.statusFailure = httpFailure(502, "Passerelle");
  run(store.refresh());
  EXPECT_EQ(store.statusLine(), n + QStringLiteral("\u00A0: Passerelle (502)"));
  run(store.disconnect());
  EXPECT_EQ(store.statusLine(), n + QStringLiteral(" déconnecté"));
}

TEST(ProviderConnectionFamily, AsanaAndMicrosoftFollowTheSameStepsUnderTheirOwnNames) {
  expectMemberWording<AsanaStore>("asana", "Asana");
  expectMemberWording<MicrosoftStore>("microsoft", "Microsoft");
}

}  // namespace
