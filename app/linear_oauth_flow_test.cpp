// The Linear OAuth flows from end to end. The local one: the page opened in
// the browser, the callback handed to the running app, the code exchanged at
// Linear's token endpoint (the stand-in), the token in the keyring and the
// first refresh with it. The backend's: its page served by the loopback
// stand-in over plain http, and its return.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QUrlQuery>

#include "app/app_delegate.h"
#include "data/quest_notifier.h"
#include "data/quest_store.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/fake_event_store.h"
#include "rules/linear/linear_oauth_pkce.h"
#include "services/backend/backend_channel.h"
#include "services/backend/fake_backend_account.h"
#include "services/clients/kelvara_linear_backend_client.h"
#include "services/linear/testing/linear_store_test_bed.h"

namespace {

// The bases are built before the members, so the test bed's clock and preferences exist when
// scheduler and quests take them. The members follow in declaration order, each after what it is
// built from: quests after the stores and the notifier, menuBar after quests. Moving one up would
// hand out a reference to an object not yet built.
struct LinearOAuthFlowTest : ::testing::Test, LinearStoreTestBed {
  MemoryCloudKeyValueStore cloud;
  FakeEventStore calendars;
  ManualScheduler scheduler{clock};
  NoIntegrationSources integrations;
  SilentQuestNotifier notifier;
  QuestStore quests{{calendars, preferences, cloud, clock, scheduler, integrations, notifier}};
  MenuBarModel menuBar{quests};
};

// Follows the authorization-code exchange with PKCE: what the opened page announced is compared
// with what the token endpoint received, then with what the store holds.
TEST_F(LinearOAuthFlowTest, TheBrowsersReturnConnectsLinearThroughTheRunningApp) {
  LinearAuthStore& linear = make();
  StoreCallbackHandler<LinearAuthStore> handler(linear);
  AppDelegate delegate(preferences, menuBar, LaunchHooks{}, {&handler});
  // Both answers are registered before the flow starts, since the exchange and the first refresh
  // follow from the callback with no further step of the test.
  answerToken(QJsonObject{{QStringLiteral("access_token"), QStringLiteral("lin_oauth_T0k3n")},
                          {QStringLiteral("refresh_token"), QStringLiteral("lin_refresh_R3fr")},
                          {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                          {QStringLiteral("expires_in"), 86399}});
  answerIssues({QStringLiteral("a"), QStringLiteral("b")});

  linear.setClientID(QStringLiteral("kelvara-desktop"));
  finish(linear.beginLocalOAuthForDevelopment());
  ASSERT_EQ(opener.opened().size(), 1);
  const QUrlQuery page(opener.opened().first());
  const QList<QPair<QString, QString>> items = page.queryItems(QUrl::FullyDecoded);
  // Lists are compared, so the order of the parameters counts as well as their presence.
  QStringList names;
  for (const auto& item : items) names.append(item.first);
  EXPECT_EQ(names, (QStringList{"response_type", "client_id", "redirect_uri", "scope", "state",
                                "code_challenge", "code_challenge_method", "prompt"}));
  EXPECT_EQ(page.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
            QStringLiteral("kelvara://linear/oauth/callback"));
  // The state goes back unchanged in the callback; the challenge is kept for comparison with the
  // verifier, which the page does not carry.
  const QString state = page.queryItemValue(QStringLiteral("state"));
  const QString challenge = page.queryItemValue(QStringLiteral("code_challenge"));

  delegate.open({QUrl(QStringLiteral("kelvara://linear/oauth/callback?code=c0d3&state=") + state)});
  // The test waits on the status line while the event loop runs. Its count is that of the two
  // issues answered above; on a timeout the line reached is printed.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return linear.statusLine() == QStringLiteral("2 tâches Linear ouvertes."); }, 5000))
      << linear.statusLine().toStdString();

  const QList<StandinRequest> exchanges = received(kTokenPath);
  ASSERT_EQ(exchanges.size(), 1);
  // Checked on the raw bytes, before QUrlQuery parses the form: the colon is encoded as %3A while
  // the slashes stay as they are.
  EXPECT_TRUE(exchanges.first().body.contains("redirect_uri=kelvara%3A//linear/oauth/callback"));
  const QUrlQuery form(QString::fromUtf8(exchanges.first().body));
  // The PKCE link: the challenge computed from the verifier received here must equal the one in
  // the browser's page.
  EXPECT_EQ(LinearOAuthPKCE::challenge(form.queryItemValue(QStringLiteral("code_verifier"))), challenge);
  EXPECT_EQ(form.queryItemValue(QStringLiteral("code")), QStringLiteral("c0d3"));
  EXPECT_EQ(storedToken()->accessToken, QStringLiteral("lin_oauth_T0k3n"));
  EXPECT_EQ(graphQLAuthorizations().first(), QByteArray("Bearer lin_oauth_T0k3n"));
  EXPECT_EQ(idsOf(linear.issues()), (QStringList{"a", "b"}));
  EXPECT_TRUE(linear.isConnected());
  // Fragments of the two tokens and the code are searched for, so a line holding one without its
  // prefix fails too.
  for (const QString& line : LogCapture::lines()) {
    EXPECT_FALSE(line.contains(QStringLiteral("T0k3n")) || line.contains(QStringLiteral("R3fr")) ||
                 line.contains(QStringLiteral("c0d3")))
        << line.toStdString();
  }
}

TEST_F(LinearOAuthFlowTest, TheBackendsPageOnTheLoopbackStandInOpensAndItsReturnLinksLinear) {
  // The app's own client of the backend, its root the stand-in's http one.
  FakeBackendAccount account({standin.root(), QStringLiteral("key-standin")});
  BackendChannel channel(account, transport, clock);
  KelvaraLinearBackendClient client(channel);
  // Services dereferences graphQL below, so it must be filled first.
  graphQL = std::make_unique<LinearGraphQLClient>(transport, clock, endpoints);
  LinearAuthStore linear(LinearAuthStore::Services{preferences, keychain, clock, opener, transport, *graphQL,
                                                   client, pictures, endpoints, countingDraw(), QString(),
                                                   SecretCalls::Run::inPlace});
  const QString page = standin.root().toString() + QStringLiteral("/oauth/linear");
  ASSERT_TRUE(page.startsWith(QStringLiteral("http://127.0.0.1:")));
  // The start call gets the page's address from this answer, which must be in place before
  // beginBackendOAuth.
  standin.answer("POST", QStringLiteral("/api/linear/oauth/start"),
                 StandinAnswer::json(200, QJsonObject{{QStringLiteral("authorizationUrl"), page}}));

  finish(linear.beginBackendOAuth());
  EXPECT_EQ(opener.opened(), QList<QUrl>{QUrl(page)});
  EXPECT_EQ(linear.statusLine(), QStringLiteral("OAuth Linear ouvert via Backend Kelvara."));

  StoreCallbackHandler<LinearAuthStore> handler(linear);
  AppDelegate delegate(preferences, menuBar, LaunchHooks{}, {&handler});
  // This return carries connected=1 and neither code nor state; the link is then read from
  // hasBackendOAuth.
  delegate.open({QUrl(QStringLiteral("kelvara://linear/backend/callback?connected=1"))});
  EXPECT_TRUE(QTest::qWaitFor([&] { return linear.hasBackendOAuth(); }, 5000));
}

}  // namespace
