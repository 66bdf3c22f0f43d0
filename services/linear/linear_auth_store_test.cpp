#include "services/linear/linear_auth_store.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QUrlQuery>

#include "rules/linear/linear_oauth_pkce.h"
#include "services/linear/testing/linear_store_test_bed.h"
#include "services/testing/counting_keychain.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }
QUrl url(const char* text) { return QUrl(QString::fromUtf8(text)); }

const QString kPersonalKey = QStringLiteral("lin_api_S3cr3tK3y");
const QString kOtherKey = QStringLiteral("lin_api_0th3rK3y");

class LinearAuthStoreTest : public ::testing::Test, protected LinearStoreTestBed {
 protected:
  // Runs after every test of this fixture and of those derived from it, so a test that adds its
  // own TearDown must call this one to keep the check on the logs.
  void TearDown() override {
    // No secret of these runs ever reaches a log line.
    for (const QString& line : LogCapture::lines()) {
      for (const QString& secret : secrets) EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
  }

  void setMode(const char* mode) {
    preferences.set(key(LinearAuthStore::kModeKey), QString::fromLatin1(mode));
  }
  void storeKey(const QString& value = kPersonalKey) {
    keychain.set(value, key(LinearAuthStore::kPersonalKeyItem));
  }
  // Gives no value when the keychain has no such item, which is how the tests below check that
  // something was removed or never written.
  std::optional<QString> item(const char* name) { return keychain.string(key(name)); }
  // The store's answer to a callback, run to its end.
  void callback(const char* text) { finish(store->handleOAuthCallback(url(text))); }
  // A backend flow started here, pending from now on.
  void startBackendFlow() {
    finish(store->beginBackendOAuth());
    // Drops whatever the start itself recorded, so later assertions on the calls see only what the
    // callback caused.
    backend.calls.clear();
  }
  // A null name leaves the name as the struct sets it, which is not the same as a blank one: the
  // count of issues falls back to the id when the name is blank.
  static LinearWorkspace workspace(const char* id, const char* name = nullptr, bool selected = false) {
    LinearWorkspace w;
    w.id = QString::fromLatin1(id);
    if (name) w.name = QString::fromUtf8(name);
    if (selected) w.selected = true;
    return w;
  }
  // Without a second argument the answer carries no team issues, and the store then shows the
  // viewer's issues in their place.
  static LinearFetchResult fetched(QList<LinearIssue> issues, QList<LinearIssue> team = {}) {
    LinearFetchResult result;
    result.viewerName = QStringLiteral("Élodie");
    result.issues = std::move(issues);
    result.teamIssues = std::move(team);
    return result;
  }

  // TearDown looks for these values in the log. A test that brings in a new token or key has to
  // add it here, or the check will not cover it.
  QStringList secrets{kPersonalKey,
                      kOtherKey,
                      QStringLiteral("at-first"),
                      QStringLiteral("rt-first"),
                      QStringLiteral("at-renewed"),
                      QStringLiteral("rt-renewed")};
};

TEST_F(LinearAuthStoreTest, StartsFromTheStoredFlagsWithoutAnyRequest) {
  // The backend flag decides first: with all three present the status still names the backend.
  // Either local credential alone is enough to be connected.
  const struct {
    bool backendFlag;
    bool personalKey;
    bool token;
    bool connected;
    const char* status;
  } cases[] = {
      {false, false, false, false, "Linear non connecté"},
      {true, false, false, true, "Linear connecté via Backend Kelvara"},
      {true, true, true, true, "Linear connecté via Backend Kelvara"},
      {false, true, false, true, "Linear connecté"},
      {false, false, true, true, "Linear connecté"},
  };
  for (const auto& c : cases) {
    // Preferences and keychain outlive each store, so every row sets the flag and clears both
    // items before it writes its own.
    preferences.set(key(LinearAuthStore::kBackendConnectedKey), c.backendFlag);
    keychain.remove(key(LinearAuthStore::kPersonalKeyItem));
    keychain.remove(key(LinearAuthStore::kTokenItem));
    if (c.personalKey) storeKey();
    if (c.token) storeToken(QStringLiteral("at-first"), std::nullopt, std::nullopt);
    LinearAuthStore& linear = make();
    EXPECT_EQ(linear.isConnected(), c.connected) << c.status;
    EXPECT_EQ(linear.statusLine(), QString::fromUtf8(c.status));
    EXPECT_EQ(linear.hasBackendOAuth(), c.backendFlag);
  }
  preferences.set(key(LinearAuthStore::kSelectedWorkspaceKey), QStringLiteral("w1"));
  preferences.set(key(LinearOAuthConfig::kClientIDKey), QStringLiteral(" cid "));
  LinearAuthStore& linear = make();
  EXPECT_EQ(linear.selectedWorkspaceID(), QStringLiteral("w1"));
  EXPECT_EQ(linear.clientID(), QStringLiteral("cid"));
  // The stored identifier wins over the one handed to make(), and both are trimmed: " cid " gives
  // cid although "built" is there, and " built " counts only once the preference is gone.
  EXPECT_EQ(make(nullptr, QStringLiteral("built")).clientID(), QStringLiteral("cid"));
  preferences.remove(key(LinearOAuthConfig::kClientIDKey));
  EXPECT_EQ(make(nullptr, QStringLiteral(" built ")).clientID(), QStringLiteral("built"));
  // Covers all the stores built above: construction reads local state and sends nothing.
  EXPECT_TRUE(standin.log().isEmpty());
  EXPECT_TRUE(backend.calls.isEmpty());
}

TEST_F(LinearAuthStoreTest, AddressesThatAreNotAPendingLinearCallbackChangeNothing) {
  make();
  // The first four rows each miss in one place: the host, a trailing slash, the path, the scheme.
  // The last two are well formed and fail only because no flow is pending.
  const char* ignored[] = {
      "kelvara://todoist/backend/callback?connected=1",
      "kelvara://linear/backend/callback/?connected=1",
      "kelvara://linear/other?code=c&state=s",
      "https://linear/oauth/callback?code=c&state=s",
      // No backend flow was started here.
      "kelvara://linear/backend/callback?connected=1",
      "kelvara://linear/backend/callback?connected=0&error=x",
  };
  for (const char* text : ignored) {
    callback(text);
    EXPECT_EQ(store->statusLine(), QStringLiteral("Linear non connecté")) << text;
  }
  // A flow started 16 minutes ago is over.
  startBackendFlow();
  clock.advance(std::chrono::minutes(16));
  callback("kelvara://linear/backend/callback?connected=1");
  EXPECT_FALSE(store->hasBackendOAuth());
  EXPECT_FALSE(store->isConnected());
  // The text is the one the start of the flow left, so the late callback did not even change the
  // status.
  EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Linear ouvert via Backend Kelvara."));
  EXPECT_TRUE(backend.calls.isEmpty());
  // An expired flow leaves no trace: neither the connected flag nor the mode was written.
  EXPECT_TRUE(preferences.keys().isEmpty());
  EXPECT_TRUE(standin.log().isEmpty());
}

TEST_F(LinearAuthStoreTest, ABackendCallbackEndsTheFlowStartedHere) {
  // Only connected=1 connects, and it does so even beside an error; connected=true counts as a
  // refusal. An error text is shown only when the state is flow-1, and then as it came: an empty
  // error leaves nothing after the colon, while a missing one gives the default text.
  const struct {
    const char* query;
    bool connected;
    const char* status;
  } cases[] = {
      {"connected=true", false, "OAuth Linear backend refusé\u00A0: OAuth refusé"},
      {"connected=0&error=denied&state=flow-1", false, "OAuth Linear backend refusé\u00A0: denied"},
      {"error=&state=flow-1", false, "OAuth Linear backend refusé\u00A0: "},
      {"connected=1&error=x", true, "Aucune tâche Linear ouverte dans Linear."},
      // Text from a callback that does not bring the page's state back is
      // not shown.
      {"error=Appelle+le+0800+000+000", false, "OAuth Linear backend refusé\u00A0: OAuth refusé"},
      {"error=Appelle+le+0800+000+000&state=flow-2", false, "OAuth Linear backend refusé\u00A0: OAuth refusé"},
  };
  // The state in this address is what the callbacks are compared with; flow-2 in the last row
  // differs from it.
  backend.page.value =
      QUrl(QStringLiteral("https://linear.example/oauth/authorize?client_id=k&state=flow-1"));
  for (const auto& c : cases) {
    // The flag written by a row that connected would otherwise make the next store start as
    // connected.
    preferences.remove(key(LinearAuthStore::kBackendConnectedKey));
    make();
    startBackendFlow();
    // The joined array is a temporary that lives until the end of this statement. callback() runs
    // the task to its end before it returns, so the pointer stays valid for as long as it is used.
    callback(("kelvara://linear/backend/callback?" + QByteArray(c.query)).constData());
    EXPECT_EQ(store->hasBackendOAuth(), c.connected) << c.query;
    EXPECT_EQ(store->isConnected(), c.connected) << c.query;
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status)) << c.query;
    EXPECT_EQ(preferences.boolValue(key(LinearAuthStore::kBackendConnectedKey)).value_or(false), c.connected);
    // The flow is over: a second callback counts for nothing.
    backend.calls.clear();
    // For the refused rows this callback would connect if the flow were still pending. For the
    // connected row the empty list of calls shows that nothing was loaded again.
    callback("kelvara://linear/backend/callback?connected=1");
    EXPECT_EQ(store->hasBackendOAuth(), c.connected) << c.query;
    EXPECT_TRUE(backend.calls.isEmpty()) << c.query;
  }
}

TEST_F(LinearAuthStoreTest, ABackendConnectionLoadsTheWorkspacesTwiceAndSelectsTheOneNamed) {
  make();
  // Neither workspace is marked as selected, so without the name in the callback the first one,
  // w1, would be chosen. Ending on w2 shows that the callback decides.
  backend.workspaceList.value = {workspace("w1", "Un"), workspace("w2", "Deux")};
  backend.fetch.value = fetched({linearIssue("a"), linearIssue("b")});
  startBackendFlow();
  callback("kelvara://linear/backend/callback?connected=1&workspaceId=w2");
  // The order matters: the issues are asked for only after the selection is settled, so the
  // request already names w2.
  EXPECT_EQ(backend.calls, (QStringList{"workspaces", "workspaces", "assignedIssues force workspace=w2"}));
  EXPECT_EQ(store->selectedWorkspaceID(), QStringLiteral("w2"));
  EXPECT_EQ(preferences.stringValue(key(LinearAuthStore::kSelectedWorkspaceKey)), QStringLiteral("w2"));
  EXPECT_EQ(preferences.stringValue(key(LinearAuthStore::kModeKey)), QStringLiteral("oauth"));
  EXPECT_EQ(store->statusLine(), QStringLiteral("2 tâches Linear ouvertes dans Deux."));
  // The answer had no team issues, so a and b stand in for them.
  EXPECT_EQ(idsOf(store->teamIssues()), (QStringList{"a", "b"}));
  EXPECT_EQ(store->viewerName(), QStringLiteral("Élodie"));
  // An empty workspace keeps the selection.
  startBackendFlow();
  callback("kelvara://linear/backend/callback?connected=1&workspaceId=");
  EXPECT_EQ(store->selectedWorkspaceID(), QStringLiteral("w2"));
}

TEST_F(LinearAuthStoreTest, TheBackendsPageOpensOnlyWhenItIsHttps) {
  make();
  backend.page.value = QUrl(QStringLiteral("http://backend.example/oauth/linear"));
  finish(store->beginBackendOAuth());
  EXPECT_TRUE(opener.opened().isEmpty());
  EXPECT_TRUE(store->statusLine().startsWith(QStringLiteral("Backend Linear impossible\u00A0: ")));
  // A page that was refused leaves no flow behind, so even a well-formed callback does not
  // connect.
  callback("kelvara://linear/backend/callback?connected=1");
  EXPECT_FALSE(store->hasBackendOAuth());

  // The page's value is still the http address; the failure is reported in its place. The 500 in
  // the text comes with the test backend's error.
  backend.page.failure = QStringLiteral("backend_down");
  finish(store->beginBackendOAuth());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Backend Linear impossible\u00A0: backend_down (500)"));

  backend.page = {QUrl(QStringLiteral("https://backend.example/oauth/linear")), std::nullopt};
  finish(store->beginBackendOAuth());
  // A single opening over all three starts: the two failed ones opened nothing.
  EXPECT_EQ(opener.opened(), QList<QUrl>{backend.page.value});
  EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Linear ouvert via Backend Kelvara."));
}

TEST_F(LinearAuthStoreTest, TheBackendsPageMayBePlainHttpOnlyOnThisMachine) {
  // The loopback stand-in of the backend answers over plain http.
  struct Case {
    const char* page;
    bool opened;
  };
  // The host is compared as a whole: 127.0.0.1.example only begins like the loopback address. A
  // private address of the local network does not count as this machine, and ftp is refused even
  // on loopback.
  const Case cases[] = {
      {"http://127.0.0.1:8787/oauth/linear/start", true},
      {"http://localhost:8787/oauth/linear/start", true},
      {"http://[::1]:8787/oauth/linear/start", true},
      {"http://192.168.1.20:8787/oauth/linear/start", false},
      {"http://127.0.0.1.example/oauth/linear/start", false},
      {"ftp://127.0.0.1/oauth/linear/start", false},
  };
  make();
  for (const Case& c : cases) {
    // The opener keeps every address across the rows, so each row looks at the increase and not at
    // the total.
    const qsizetype before = opener.opened().size();
    backend.page = {QUrl(QString::fromLatin1(c.page)), std::nullopt};
    finish(store->beginBackendOAuth());
    EXPECT_EQ(opener.opened().size() - before, c.opened ? 1 : 0) << c.page;
    // The refused rows follow a successful one, so the store has to replace the success text;
    // leaving the old status in place would fail here.
    EXPECT_EQ(store->statusLine() == QStringLiteral("OAuth Linear ouvert via Backend Kelvara."), c.opened)
        << c.page;
  }
}

TEST_F(LinearAuthStoreTest, TheLocalStartWritesANewAttemptAndOpensItsPage) {
  LinearAuthStore& linear = make();
  finish(linear.beginLocalOAuthForDevelopment());
  // Without a client identifier the start stops before it writes anything, so the keychain stays
  // empty.
  EXPECT_EQ(linear.statusLine(), QStringLiteral("Renseigne d'abord le Client ID OAuth Linear."));
  EXPECT_TRUE(keychain.items().isEmpty());

  // The spaces are there on purpose: the page receives the trimmed cid, while clientID() further
  // down still returns the text as it was typed.
  linear.setClientID(QStringLiteral("  cid \n"));
  finish(linear.beginLocalOAuthForDevelopment());
  EXPECT_EQ(linear.statusLine(), QStringLiteral("OAuth Linear local ouvert dans le navigateur."));
  ASSERT_EQ(opener.opened().size(), 1);
  const QUrl page = opener.opened().first();
  const std::optional<QString> verifier = item(LinearAuthStore::kPendingVerifierItem);
  const std::optional<QString> state = item(LinearAuthStore::kPendingStateItem);
  ASSERT_TRUE(verifier && state);
  // 43 characters are what 32 bytes give in base64url without padding, and also the shortest
  // verifier that PKCE accepts.
  EXPECT_EQ(verifier->size(), 43);
  EXPECT_EQ(state->size(), 32);
  QStringList names;
  // queryItems() keeps the order of the address, so this comparison fixes the order of the
  // parameters as well as their names.
  for (const auto& [name, value] : QUrlQuery(page).queryItems(QUrl::FullyDecoded)) names.append(name);
  EXPECT_EQ(names, (QStringList{"response_type", "client_id", "redirect_uri", "scope", "state",
                                "code_challenge", "code_challenge_method", "prompt"}));
  EXPECT_EQ(QUrlQuery(page).queryItemValue(QStringLiteral("client_id")), QStringLiteral("cid"));
  EXPECT_EQ(QUrlQuery(page).queryItemValue(QStringLiteral("state")), *state);
  // The page carries only the challenge computed from the verifier. The verifier itself waits in
  // the keychain until the code is exchanged.
  EXPECT_EQ(QUrlQuery(page).queryItemValue(QStringLiteral("code_challenge")),
            LinearOAuthPKCE::challenge(*verifier));
  EXPECT_EQ(linear.clientID(), QStringLiteral("  cid \n"));
  // Opening the page saves neither the identifier nor the mode. The mode is written only once a
  // token has been stored.
  EXPECT_FALSE(preferences.value(key(LinearOAuthConfig::kClientIDKey)));
  EXPECT_FALSE(preferences.value(key(LinearAuthStore::kModeKey)));

  // Every start replaces the attempt.
  finish(linear.beginLocalOAuthForDevelopment());
  // A return from the page opened first no longer matches, since the state it would bring back has
  // been overwritten.
  EXPECT_NE(item(LinearAuthStore::kPendingVerifierItem), verifier);
  EXPECT_NE(item(LinearAuthStore::kPendingStateItem), state);
}

TEST_F(LinearAuthStoreTest, AnAttemptTheKeyringCannotHoldOpensNoBrowser) {
  LinearAuthStore& linear = make();
  linear.setClientID(QStringLiteral("cid"));
  // The refusal falls on one item at a time. Whichever of the two is refused, the other must not
  // stay behind, hence the empty keychain after each turn.
  for (const char* refused : {LinearAuthStore::kPendingStateItem, LinearAuthStore::kPendingVerifierItem}) {
    keychain.refused = {key(refused)};
    finish(linear.beginLocalOAuthForDevelopment());
    EXPECT_EQ(linear.statusLine(),
              QStringLiteral("Trousseau indisponible\u00A0: connexion OAuth Linear impossible."));
    EXPECT_TRUE(opener.opened().isEmpty());
    EXPECT_TRUE(keychain.items().isEmpty()) << refused;
  }
  // Nor does one without random bytes.
  keychain.refused.clear();
  // Built by hand instead of through make(), to pass a random source that returns an empty array.
  // It shares the keychain and the opener of the fixture, so the last two checks apply to it.
  LinearAuthStore starved({preferences, keychain, clock, opener, transport, *graphQL, backend, pictures,
                           endpoints, [](qsizetype) { return QByteArray(); }});
  starved.setClientID(QStringLiteral("cid"));
  finish(starved.beginLocalOAuthForDevelopment());
  EXPECT_EQ(starved.statusLine(),
            QStringLiteral("Connexion OAuth Linear impossible\u00A0: source aléatoire indisponible."));
  EXPECT_TRUE(opener.opened().isEmpty());
  EXPECT_TRUE(keychain.items().isEmpty());
}

// Every test here begins with a local attempt already pending. SetUp keeps copies of its state and
// verifier, so a test can send the right state back and tell whether the attempt was left
// untouched.
class LocalReturnTest : public LinearAuthStoreTest {
 protected:
  void SetUp() override {
    make();
    store->setClientID(QStringLiteral("cid"));
    finish(store->beginLocalOAuthForDevelopment());
    // The optionals are read without a check, so this relies on the start above having written
    // both items.
    state = *item(LinearAuthStore::kPendingStateItem);
    verifier = *item(LinearAuthStore::kPendingVerifierItem);
    // Both answers are ready before any return is handled. A test that needs a failing exchange
    // overwrites the token answer.
    answerToken(QJsonObject{{QStringLiteral("access_token"), QStringLiteral("at-first")},
                            {QStringLiteral("refresh_token"), QStringLiteral("rt-first")},
                            {QStringLiteral("expires_in"), 86400}});
    answerIssues({QStringLiteral("a")});
  }
  // The query is passed with its own question mark, so that an address without any query can be
  // tested apart from one with an empty query.
  void localReturn(const QString& query) {
    finish(store->handleOAuthCallback(QUrl(QStringLiteral("kelvara://linear/oauth/callback") + query)));
  }
  bool pendingKept() {
    return item(LinearAuthStore::kPendingStateItem) == state &&
           item(LinearAuthStore::kPendingVerifierItem) == verifier;
  }

  QString state;
  QString verifier;
};

TEST_F(LocalReturnTest, AReturnThatDoesNotMatchTheAttemptKeepsItPending) {
  // The state is compared with regard to case, so its upper-case form fails. With the right state
  // an error wins over a code that comes along with it, and a state without a code is invalid.
  const struct {
    QString query;
    const char* status;
  } cases[] = {
      {QString(), "Retour OAuth Linear invalide."},
      {QStringLiteral("?"), "Retour OAuth Linear invalide."},
      {QStringLiteral("?error=access_denied&code=c&state=") + state, "OAuth Linear refusé\u00A0: access_denied"},
      {QStringLiteral("?code=c&state=") + state.toUpper(), "Retour OAuth Linear invalide."},
      // Nothing of a return is shown before its state matched.
      {QStringLiteral("?error=Appelle+le+0800+000+000"), "Retour OAuth Linear invalide."},
      {QStringLiteral("?error=Appelle+le+0800+000+000&state=") + state.toUpper(),
       "Retour OAuth Linear invalide."},
      {QStringLiteral("?code=c"), "Retour OAuth Linear invalide."},
      {QStringLiteral("?state=") + state, "Retour OAuth Linear invalide."},
  };
  // All rows use the one attempt of SetUp. That works only because a refused return keeps the
  // state and the verifier.
  for (const auto& c : cases) {
    localReturn(c.query);
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status)) << c.query.toStdString();
    EXPECT_TRUE(pendingKept()) << c.query.toStdString();
  }
  // No row reached the token endpoint, not even the one that brought both the right state and a
  // code, because it also carried an error.
  EXPECT_TRUE(standin.log().isEmpty());
  EXPECT_FALSE(store->isConnected());
  // Without a pending verifier even the right state is refused.
  keychain.remove(key(LinearAuthStore::kPendingVerifierItem));
  localReturn(QStringLiteral("?code=c&state=") + state);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Retour OAuth Linear invalide."));
  EXPECT_TRUE(standin.log().isEmpty());
}

TEST_F(LocalReturnTest, TheRightStateExchangesTheCodeStoresTheTokenAndRefreshes) {
  // An "error" item without a value is passed over.
  localReturn(QStringLiteral("?error&code=the-code&state=") + state);
  const QList<StandinRequest> exchanges = received(kTokenPath);
  ASSERT_EQ(exchanges.size(), 1);
  const QUrlQuery form(QString::fromUtf8(exchanges.first().body));
  // The verifier sent is the one stored at the start, which the authorization server can match
  // with the challenge shown on the page.
  EXPECT_EQ(form.queryItemValue(QStringLiteral("code_verifier")), verifier);
  EXPECT_EQ(form.queryItemValue(QStringLiteral("code")), QStringLiteral("the-code"));
  EXPECT_EQ(form.queryItemValue(QStringLiteral("client_id")), QStringLiteral("cid"));
  const std::optional<LinearOAuthToken> token = storedToken();
  ASSERT_TRUE(token);
  EXPECT_EQ(token->accessToken, QStringLiteral("at-first"));
  // expires_in is a duration; the store turns it into a moment with its own clock. The clock moves
  // only by hand, so now plus 86400 seconds is exact.
  EXPECT_EQ(token->expiresAt, clock.now().addSecs(86400));
  // A successful exchange uses up the attempt: both items are gone, so the same return cannot be
  // played again.
  EXPECT_FALSE(item(LinearAuthStore::kPendingStateItem) || item(LinearAuthStore::kPendingVerifierItem));
  EXPECT_EQ(preferences.stringValue(key(LinearAuthStore::kModeKey)), QStringLiteral("oauth"));
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(graphQLAuthorizations().first(), QByteArray("Bearer at-first"));
  EXPECT_EQ(store->statusLine(), QStringLiteral("1 tâche Linear ouverte."));
}

TEST_F(LocalReturnTest, AFailedExchangeKeepsTheAttemptAndATokenTheKeyringRefusesEndsIt) {
  // Replaces the good token answer of SetUp. The return is otherwise valid, so the failure comes
  // from the exchange alone.
  answerToken(QJsonObject{{QStringLiteral("error"), QStringLiteral("invalid_grant")}}, 400);
  localReturn(QStringLiteral("?code=c&state=") + state);
  EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Linear impossible\u00A0: OAuth HTTP 400"));
  EXPECT_TRUE(pendingKept());
  EXPECT_FALSE(store->isConnected());

  answerToken(QJsonObject{{QStringLiteral("access_token"), QStringLiteral("at-first")}});
  // Only the token item is refused. The attempt survived the failed exchange, so the same state
  // can be sent back again and this time gets a token.
  keychain.refused = {key(LinearAuthStore::kTokenItem)};
  QSignalSpy statuses(store.get(), &LinearAuthStore::statusLineChanged);
  localReturn(QStringLiteral("?code=c&state=") + state);
  EXPECT_EQ(store->statusLine(),
            QStringLiteral("Trousseau indisponible\u00A0: jeton OAuth Linear non enregistré."));
  // A single change of status means that no other text appeared before the warning and none
  // covered it afterwards.
  EXPECT_EQ(statuses.size(), 1);
  EXPECT_FALSE(store->isConnected());
  // An authorization code is good for one exchange, so once it has given a token there is nothing
  // left to retry and the attempt is cleared.
  EXPECT_FALSE(item(LinearAuthStore::kPendingStateItem) || item(LinearAuthStore::kPendingVerifierItem));
  EXPECT_FALSE(preferences.value(key(LinearAuthStore::kModeKey)));
  // A token that could not be stored is not used here either: no issues are fetched with it.
  EXPECT_TRUE(received(kGraphQLPath).isEmpty());
}

TEST_F(LinearAuthStoreTest, APastedKeyIsStoredTrimmedThenRefreshes) {
  make();
  finish(store->connectWithPersonalAPIKey(QStringLiteral(" \n\t ")));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Colle une clé Linear avant de connecter."));
  EXPECT_TRUE(keychain.items().isEmpty());

  keychain.refused = {key(LinearAuthStore::kPersonalKeyItem)};
  answerViewer();
  finish(store->connectWithPersonalAPIKey(kPersonalKey));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Trousseau indisponible\u00A0: clé Linear non enregistrée."));
  EXPECT_FALSE(store->isConnected());
  EXPECT_FALSE(preferences.value(key(LinearAuthStore::kModeKey)));
  // The viewer query was sent although the keychain then refused the key, which shows the order:
  // first the check with Linear, then the storing.
  EXPECT_EQ(operations(), QStringList{"KelvaraLinearViewer"});

  // The keychain accepts again and the log starts empty, so the operations listed below belong to
  // the second connection alone.
  keychain.refused.clear();
  standin.clearLog();
  answerViewer();
  answerIssues({});
  finish(store->connectWithPersonalAPIKey(QStringLiteral("  ") + kPersonalKey + QStringLiteral("\n")));
  EXPECT_EQ(item(LinearAuthStore::kPersonalKeyItem), kPersonalKey);
  EXPECT_EQ(preferences.stringValue(key(LinearAuthStore::kModeKey)), QStringLiteral("personalAPIKey"));
  // The first operation checks the key; the other two are the refresh that follows once it is
  // stored.
  EXPECT_EQ(operations(),
            (QStringList{"KelvaraLinearViewer", "KelvaraLinearIssueTeams", "KelvaraLinearTeamOpenIssues"}));
  // A personal key goes into the header bare, whereas an OAuth token has its type in front.
  EXPECT_EQ(graphQLAuthorizations().first(), kPersonalKey.toUtf8());
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Aucune tâche Linear ouverte."));

  // While the backend link is set, the key is checked with Linear but the
  // issues still come from the backend.
  preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
  make();
  standin.clearLog();
  answerViewer();
  finish(store->connectWithPersonalAPIKey(kPersonalKey));
  // The dash stands for no selected workspace, since this test never sets one.
  EXPECT_TRUE(backend.calls.contains(QStringLiteral("assignedIssues force workspace=-")));
  EXPECT_EQ(operations(), QStringList{"KelvaraLinearViewer"});
}

// A key was once kept, and shown as connected, before Linear had seen it.
TEST_F(LinearAuthStoreTest, AKeyLinearDoesNotTakeLeavesThePreviousOneAndSaysWhy) {
  storeKey(kOtherKey);
  setMode("personalAPIKey");
  make();
  // Gives the store one issue to lose, so that the checks below can tell a list that was kept from
  // one that was always empty.
  answerIssues({QStringLiteral("a")});
  finish(store->refresh(true));
  ASSERT_TRUE(store->isConnected());
  // Called after each rejected key: the stored key, the connection, the issues and the mode must
  // all be those of the earlier key.
  const auto keptAsBefore = [this](const char* why) {
    EXPECT_EQ(item(LinearAuthStore::kPersonalKeyItem), kOtherKey) << why;
    EXPECT_TRUE(store->isConnected()) << why;
    EXPECT_EQ(idsOf(store->issues()), QStringList{"a"}) << why;
    EXPECT_EQ(preferences.stringValue(key(LinearAuthStore::kModeKey)), QStringLiteral("personalAPIKey"));
  };
  // A 401 and a GraphQL error with the code AUTHENTICATION_ERROR, even under status 400, mean that
  // the key was refused. A 503 says nothing about the key, so the text speaks only of a missing
  // check.
  const struct {
    StandinAnswer answer;
    const char* status;
  } cases[] = {
      {StandinAnswer::empty(401), "Clé Linear refusée par Linear\u00A0: Linear HTTP 401"},
      {StandinAnswer::json(400, QByteArray(R"({"errors":[{"message":"Authentication required",
                                              "extensions":{"code":"AUTHENTICATION_ERROR"}}]})")),
       "Clé Linear refusée par Linear\u00A0: Authentication required"},
      {StandinAnswer::empty(503), "Clé Linear non vérifiée\u00A0: Linear HTTP 503"},
  };
  for (const auto& c : cases) {
    standin.answerOperation(QString::fromLatin1(kGraphQLPath), QStringLiteral("KelvaraLinearViewer"),
                            c.answer);
    standin.clearLog();
    finish(store->connectWithPersonalAPIKey(kPersonalKey));
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status));
    // Only the check was sent. A rejected key must not lead to a refresh.
    EXPECT_EQ(operations(), QStringList{"KelvaraLinearViewer"}) << c.status;
    // The new key is tried in the header of this one request while the old one is still the stored
    // key.
    EXPECT_EQ(graphQLAuthorizations(), QList<QByteArray>{kPersonalKey.toUtf8()}) << c.status;
    keptAsBefore(c.status);
  }

  // Linear out of reach: nothing listens where it should answer.
  QTcpServer closed;
  // Listening for a moment makes the system pick a free port. After close() nothing answers there,
  // so the connection fails at once and no time limit is needed.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  endpoints.graphQL = QUrl(QStringLiteral("http://127.0.0.1:%1/graphql").arg(closed.serverPort()));
  closed.close();
  // The store is rebuilt so that the changed GraphQL address takes effect.
  make();
  finish(store->connectWithPersonalAPIKey(kPersonalKey));
  // Only the beginning is compared, since the rest is the text of the network error.
  EXPECT_TRUE(store->statusLine().startsWith(QStringLiteral("Linear injoignable, clé non vérifiée\u00A0: ")))
      << store->statusLine().toStdString();
  EXPECT_EQ(item(LinearAuthStore::kPersonalKeyItem), kOtherKey);
  EXPECT_TRUE(store->isConnected());
}

TEST_F(LinearAuthStoreTest, AKeyCheckedWhileTheUserDisconnectsIsNotKept) {
  make();
  // The 20 ms delay keeps the check in flight while disconnect() runs. An immediate answer could
  // end the check first and the test would prove nothing.
  standin.answerOperation(QString::fromLatin1(kGraphQLPath), QStringLiteral("KelvaraLinearViewer"),
                          StandinAnswer::json(200, QByteArray(R"({"data":{"viewer":{"id":"me"}}})"))
                              .late(std::chrono::milliseconds(20)));
  // A QCoro task starts running when it is called and returns at its first suspension, so the text
  // of the check is already visible on the next line, before anything is awaited.
  QCoro::Task<> connecting = store->connectWithPersonalAPIKey(kPersonalKey);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Vérification de la clé Linear…"));
  store->disconnect();
  finish(std::move(connecting));
  EXPECT_FALSE(item(LinearAuthStore::kPersonalKeyItem));
  EXPECT_FALSE(store->isConnected());
  // The late answer accepts the key, yet the store neither keeps it nor covers the text of the
  // disconnection.
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear déconnecté"));
}

TEST_F(LinearAuthStoreTest, DisconnectingForgetsEverythingButTheClientIdentifier) {
  // Fills every place the store can write to, so that the checks after disconnect() have something
  // to find: flag, selection, mode, key and token.
  preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
  preferences.set(key(LinearAuthStore::kSelectedWorkspaceKey), QStringLiteral("w1"));
  preferences.set(key(LinearOAuthConfig::kClientIDKey), QStringLiteral("cid"));
  setMode("oauth");
  storeKey();
  storeToken(QStringLiteral("at-first"), QStringLiteral("rt-first"), 3600);
  make();
  backend.workspaceList.value = {workspace("w1")};
  backend.fetch.value = fetched({linearIssue("a")});
  backend.teams.value = {LinearTeamContext{}};
  finish(store->refresh(true));
  finish(store->loadTeamContextsIfNeeded(false));
  // Adds a pending state and verifier to the keychain, which disconnect() has to remove as well.
  finish(store->beginLocalOAuthForDevelopment());
  ASSERT_FALSE(store->issues().isEmpty());

  store->disconnect();
  EXPECT_TRUE(keychain.items().isEmpty());
  EXPECT_EQ(preferences.keys(), QStringList{key(LinearOAuthConfig::kClientIDKey)});
  EXPECT_FALSE(store->hasBackendOAuth() || store->isConnected());
  EXPECT_TRUE(store->issues().isEmpty() && store->recentDoneIssues().isEmpty() &&
              store->teamIssues().isEmpty() && store->teams().isEmpty() && store->workspaces().isEmpty());
  EXPECT_FALSE(store->selectedWorkspaceID() || store->viewerName());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear déconnecté"));
  EXPECT_EQ(store->clientID(), QStringLiteral("cid"));
  finish(store->beginLocalOAuthForDevelopment());
  EXPECT_EQ(QUrlQuery(opener.opened().last()).queryItemValue(QStringLiteral("client_id")),
            QStringLiteral("cid"));
  // Nothing is connected any more: a refresh finds no credential.
  answerIssues({});
  // Issues are ready to be served, so a request sent by mistake would succeed and show up in the
  // log. The earlier refresh went through the backend and left no GraphQL entry.
  finish(store->refresh(true));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear non connecté"));
  EXPECT_TRUE(received(kGraphQLPath).isEmpty());
}

// Each keyring call once waited on the interface thread: 25 s for a secret
// service that never answers, with the screens frozen meanwhile.
TEST_F(LinearAuthStoreTest, TheKeyringIsCalledOnlyFromAWorker) {
  CountingKeychain counting;
  // The qualified call goes to the base class and skips the counting, so this preparation on the
  // test's thread is not held against the store.
  counting.MemoryKeychain::set(kPersonalKey, key(LinearAuthStore::kPersonalKeyItem));
  make();
  LinearAuthStore linear({preferences, counting, clock, opener, transport, *graphQL, backend, pictures,
                          endpoints, countingDraw()});
  // Connected once the keyring is read, on its worker.
  EXPECT_FALSE(linear.isConnected());
  QSignalSpy connected(&linear, &LinearAuthStore::isConnectedChanged);
  ASSERT_TRUE(connected.wait(5000));
  EXPECT_TRUE(linear.isConnected());
  EXPECT_EQ(linear.statusLine(), QStringLiteral("Linear connecté"));
  EXPECT_EQ(finish(linear.authorizationHeader()), kPersonalKey);

  // The removals nobody waits for come before the next key is stored.
  linear.disconnect();
  answerViewer();
  answerIssues({});
  finish(linear.connectWithPersonalAPIKey(kOtherKey));
  EXPECT_EQ(counting.items(), (QHash<QString, QString>{{key(LinearAuthStore::kPersonalKeyItem), kOtherKey}}));
  linear.setClientID(QStringLiteral("cid"));
  finish(linear.beginLocalOAuthForDevelopment());
  EXPECT_EQ(opener.opened().size(), 1);
  EXPECT_EQ(counting.items().size(), 3) << "the key, the state and the verifier";
  EXPECT_EQ(counting.onInterfaceThread, 0);
  // Keeps the zero above from passing for the wrong reason: the keychain really was called many
  // times during the run.
  EXPECT_GT(counting.calls, 8);
}

TEST_F(LinearAuthStoreTest, UnforcedRefreshesWaitOneHundredTwentySecondsAfterASuccess) {
  preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
  make();
  backend.workspaceList.value = {workspace("w1", "Un")};
  backend.fetch.value = fetched({linearIssue("a")});
  // Counts only the reads of issues, because a refresh may record other backend calls too.
  const auto fetches = [this] { return backend.calls.filter(QStringLiteral("assignedIssues")).size(); };

  backend.fetch.failure = QStringLiteral("down");
  finish(store->refresh(false));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Backend Linear\u00A0: down (500)"));
  // A failure does not throttle.
  backend.fetch.failure.reset();
  finish(store->refresh(false));
  // One failed and one successful read, with the clock at the same moment. The waiting time starts
  // at the success.
  EXPECT_EQ(fetches(), 2);
  // Traced from the success: 119 s is too early, one more makes 120 and the third read starts a
  // new wait. Then 119 and 0 are too early again, and the last second brings the fourth read.
  const struct {
    int afterSeconds;
    int fetchesAfter;
  } steps[] = {{119, 2}, {1, 3}, {119, 3}, {0, 3}, {1, 4}};
  for (const auto& step : steps) {
    clock.advance(std::chrono::seconds(step.afterSeconds));
    finish(store->refresh(false));
    EXPECT_EQ(fetches(), step.fetchesAfter) << step.afterSeconds;
  }
  // No time has passed since the fourth read, so only the force flag can explain the fifth.
  finish(store->refresh(true));
  EXPECT_EQ(fetches(), 5);
}

// The assigned issues of a read may still hold one the user just closed:
// the status line counts the open ones, as the forge and the sidebar do.
TEST_F(LinearAuthStoreTest, TheStatusLineCountsTheOpenIssuesOnly) {
  preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
  make();
  LinearIssue duplicate = linearIssue("d");
  // This issue is closed by the name of its state, not by its type. The spaces and the capital
  // show that the name is compared trimmed and without regard to case.
  duplicate.stateName = QStringLiteral(" Duplicate ");
  // Of the five, a and e are open: e has no state given, which counts as open. Completed, canceled
  // and the duplicate are left out, so the text says 2.
  backend.fetch.value =
      fetched({linearIssue("a", QStringLiteral("started")), linearIssue("b", QStringLiteral("Completed")),
               linearIssue("c", QStringLiteral("canceled")), linearIssue("e"), duplicate});
  backend.fetch.value.workspaceName = QStringLiteral("Deux");
  finish(store->refresh(true));
  EXPECT_EQ(store->statusLine(), QStringLiteral("2 tâches Linear ouvertes dans Deux."));
  EXPECT_EQ(store->issues().size(), 5) << "the store keeps what it read";

  // The list is not empty here, but nothing in it is open, so the text is the one for no issues.
  backend.fetch.value = fetched({linearIssue("b", QStringLiteral("completed"))});
  backend.fetch.value.workspaceName = QStringLiteral("Deux");
  finish(store->refresh(true));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Aucune tâche Linear ouverte dans Deux."));
}

TEST_F(LinearAuthStoreTest, TheBackendRouteNamesTheWorkspaceInItsCount) {
  preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
  // The name in the answer comes first, even when it is empty. Without one, the selected workspace
  // gives its name, or its id when the name is blank: "  " with id w1 is shown as w1. With no
  // workspace at all the text says Linear.
  const struct {
    QList<LinearWorkspace> workspaces;
    std::optional<QString> answerName;
    qsizetype count;
    const char* status;
  } cases[] = {
      {{}, std::nullopt, 0, "Aucune tâche Linear ouverte dans Linear."},
      {{}, QString(), 1, "1 tâche Linear ouverte dans ."},
      {{workspace("w1", "  "), workspace("w2", "Deux", true)},
       std::nullopt,
       2,
       "2 tâches Linear ouvertes dans Deux."},
      {{workspace("w1", " Un ")}, QStringLiteral("Réponse"), 1, "1 tâche Linear ouverte dans Réponse."},
      {{workspace("w1", " ")}, std::nullopt, 1, "1 tâche Linear ouverte dans w1."},
  };
  for (const auto& c : cases) {
    // The previous row has settled a selection and saved it; left in place it would be the
    // starting point of the next store.
    preferences.remove(key(LinearAuthStore::kSelectedWorkspaceKey));
    make();
    backend.workspaceList.value = c.workspaces;
    QList<LinearIssue> issues;
    for (qsizetype i = 0; i < c.count; ++i) issues.append(linearIssue(QString::number(i)));
    backend.fetch.value = fetched(issues);
    backend.fetch.value.workspaceName = c.answerName;
    finish(store->refresh(true));
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status));
    // No team issues in the answer: the viewer's stand in for them.
    EXPECT_EQ(store->teamIssues(), issues);
  }
  // A failure keeps the lists; connected only with a local credential.
  backend.fetch.failure = QStringLiteral("down");
  finish(store->refresh(true));
  EXPECT_FALSE(store->isConnected());
  // The one issue is left from the last row of the table, whose count was 1.
  EXPECT_EQ(store->issues().size(), 1);
  // The backend still fails in this second part. What makes the store connected is the stored key
  // alone.
  storeKey();
  make();
  finish(store->refresh(true));
  EXPECT_TRUE(store->isConnected());
}

TEST_F(LinearAuthStoreTest, TheGraphQLRouteCountsInTheNumbersFormAndForgetsWithoutACredential) {
  // The backend flag is not set, so everything here goes through GraphQL. The texts therefore name
  // no workspace.
  storeKey();
  make();
  const struct {
    QStringList ids;
    const char* status;
  } cases[] = {{{"a"}, "1 tâche Linear ouverte."}, {{}, "Aucune tâche Linear ouverte."}};
  for (const auto& c : cases) {
    answerIssues(c.ids);
    finish(store->refresh(true));
    EXPECT_EQ(store->statusLine(), QString::fromUtf8(c.status));
    EXPECT_EQ(idsOf(store->teamIssues()), c.ids);
  }
  EXPECT_EQ(store->viewerName(), QStringLiteral("Élodie"));

  // The last row left the lists empty. They are filled again, and the teams too, so that the
  // clearing below can be seen.
  answerIssues({QStringLiteral("a")});
  finish(store->refresh(true));
  answerGraphQL("KelvaraLinearTeams", Json::parse(R"({"viewer":{"organization":{"teams":{"nodes":[
                    {"id":"t1","name":"Équipe","members":{"nodes":[]},"states":{"nodes":[]},
                     "projects":{"nodes":[]},"labels":{"nodes":[]}}]}}}})")
                                          .toObject());
  finish(store->loadTeamContextsIfNeeded(true));
  ASSERT_EQ(store->teams().size(), 1);
  // The key disappears without disconnect(), as when it is deleted from outside. The store notices
  // at the next refresh, empties its lists and sends nothing.
  keychain.remove(key(LinearAuthStore::kPersonalKeyItem));
  standin.clearLog();
  finish(store->refresh(true));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear non connecté"));
  EXPECT_FALSE(store->isConnected());
  EXPECT_TRUE(store->issues().isEmpty() && store->teamIssues().isEmpty() && store->teams().isEmpty());
  EXPECT_FALSE(store->viewerName());
  EXPECT_TRUE(standin.log().isEmpty());
}

TEST_F(LinearAuthStoreTest, ARefreshWhileAnotherFetchesReturnsAtOnce) {
  storeKey();
  make();
  answerIssues({QStringLiteral("a")});
  // The first one waits for its answer, the loading flag raised.
  QCoro::Task<> first = store->refresh(true);
  // The task has run up to its first wait, so the flag is already up when the second call comes.
  ASSERT_TRUE(store->isLoading());
  const QString status = store->statusLine();
  // Even a forced refresh gives way to one under way: it returns without an error and leaves the
  // status as it was.
  finish(store->refresh(true));
  EXPECT_EQ(store->statusLine(), status);
  finish(std::move(first));
  // One refresh sends two queries, the teams and then their open issues. If the second call had
  // fetched as well, there would be four.
  EXPECT_EQ(received(kGraphQLPath).size(), 2);
}

TEST_F(LinearAuthStoreTest, WorkspacesSettleTheSelection) {
  preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
  // This id is in none of the lists, so each row has to settle on something else: the workspace
  // marked as selected, otherwise the first, otherwise none.
  preferences.set(key(LinearAuthStore::kSelectedWorkspaceKey), QStringLiteral("gone"));
  const struct {
    QList<LinearWorkspace> listed;
    std::optional<QString> selected;
  } cases[] = {
      {{workspace("w1"), workspace("w2", nullptr, true)}, QStringLiteral("w2")},
      {{workspace("w1"), workspace("w3")}, QStringLiteral("w1")},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    make();
    backend.workspaceList.value = c.listed;
    finish(store->refreshWorkspaces(true));
    EXPECT_EQ(store->selectedWorkspaceID(), c.selected);
    EXPECT_EQ(preferences.stringValue(key(LinearAuthStore::kSelectedWorkspaceKey)), c.selected);
    // The row has just overwritten or removed the preference, so the unknown id is put back for
    // the next store.
    preferences.set(key(LinearAuthStore::kSelectedWorkspaceKey), QStringLiteral("gone"));
  }
  make();
  // Holds both a list and a failure. The failure wins: the list is ignored, and the selection
  // stays although the id is unknown.
  backend.workspaceList = {{workspace("w1")}, QStringLiteral("down")};
  finish(store->refreshWorkspaces(true));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Espaces de travail Linear du serveur\u00A0: down (500)"));
  EXPECT_EQ(store->selectedWorkspaceID(), QStringLiteral("gone"));
  EXPECT_TRUE(store->workspaces().isEmpty());
  // Unforced, a known list is kept; outside the backend route nothing is asked.
  backend.workspaceList.failure.reset();
  // The failed read left no list, so this unforced call does ask. The second one finds w1 known
  // and asks nothing.
  finish(store->refreshWorkspaces(false));
  backend.calls.clear();
  finish(store->refreshWorkspaces(false));
  EXPECT_TRUE(backend.calls.isEmpty());
  preferences.remove(key(LinearAuthStore::kBackendConnectedKey));
  make();
  finish(store->refreshWorkspaces(true));
  EXPECT_TRUE(backend.calls.isEmpty());
}

TEST_F(LinearAuthStoreTest, SwitchingWorkspaceRefreshesTheIssuesAndTheTeams) {
  preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
  preferences.set(key(LinearAuthStore::kSelectedWorkspaceKey), QStringLiteral("w1"));
  make();
  backend.workspaceList.value = {workspace("w1"), workspace("w2")};
  // Choosing the workspace that is already selected does nothing at all, not even a read of the
  // list.
  finish(store->selectWorkspace(QStringLiteral("w1")));
  EXPECT_TRUE(backend.calls.isEmpty());

  finish(store->selectWorkspace(QStringLiteral("w2")));
  // The issues and the teams are both forced, since those held so far belong to the workspace just
  // left.
  EXPECT_EQ(backend.calls, (QStringList{"workspaces", "assignedIssues force workspace=w2",
                                        "teamContexts force workspace=w2"}));
  backend.calls.clear();
  // With a list to choose from, the first workspace would become the selection again. The empty
  // list lets the removal of the preference be seen.
  backend.workspaceList.value = {};
  finish(store->selectWorkspace(std::nullopt));
  EXPECT_FALSE(preferences.value(key(LinearAuthStore::kSelectedWorkspaceKey)));
  EXPECT_EQ(backend.calls.size(), 3);
}

TEST_F(LinearAuthStoreTest, TeamsLoadOnceUnlessForcedOrEmpty) {
  preferences.set(key(LinearAuthStore::kBackendConnectedKey), true);
  make();
  const auto loads = [this] { return backend.calls.filter(QStringLiteral("teamContexts")).size(); };
  finish(store->loadTeamContextsIfNeeded(false));
  finish(store->loadTeamContextsIfNeeded(false));
  EXPECT_EQ(loads(), 2);  // an empty answer asks again
  LinearTeamContext team;
  team.id = QStringLiteral("t1");
  backend.teams.value = {team};
  finish(store->loadTeamContextsIfNeeded(false));
  finish(store->loadTeamContextsIfNeeded(false));
  // The team arrives with the third load; the call after it finds the list filled and asks
  // nothing.
  EXPECT_EQ(loads(), 3);
  backend.teams.failure = QStringLiteral("down");
  finish(store->loadTeamContextsIfNeeded(true));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Backend Linear\u00A0: down (500)"));
  // A failed reload keeps the team that was already loaded.
  EXPECT_EQ(store->teams().size(), 1);

  // The GraphQL route, without a credential, then failing.
  preferences.remove(key(LinearAuthStore::kBackendConnectedKey));
  make();
  finish(store->loadTeamContextsIfNeeded(true));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear non connecté"));
  // The key is stored after make(), and the next call finds it without a new store: the credential
  // is looked up when it is needed.
  storeKey();
  standin.answerOperation(QString::fromLatin1(kGraphQLPath), QStringLiteral("KelvaraLinearTeams"),
                          StandinAnswer::empty(401));
  finish(store->loadTeamContextsIfNeeded(true));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Linear\u00A0: Linear HTTP 401"));
}

// Tokens and the header.

TEST_F(LinearAuthStoreTest, TheHeaderFollowsTheModeThenFallsBack) {
  // The mode only gives a preference. If its credential is missing the other one is used, as with
  // oauth and only a key. With no mode the key comes before the token, and an unknown mode does
  // not keep the token from being used.
  const struct {
    const char* mode;
    bool key;
    bool token;
    std::optional<QString> header;
  } cases[] = {
      {"personalAPIKey", true, true, kPersonalKey},
      {"oauth", true, true, QStringLiteral("Bearer at-first")},
      {nullptr, false, true, QStringLiteral("Bearer at-first")},
      {nullptr, true, true, kPersonalKey},
      {"oauth", true, false, kPersonalKey},
      {"other", false, true, QStringLiteral("Bearer at-first")},
      {"oauth", false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    keychain.remove(key(LinearAuthStore::kPersonalKeyItem));
    keychain.remove(key(LinearAuthStore::kTokenItem));
    preferences.remove(key(LinearAuthStore::kModeKey));
    if (c.mode) setMode(c.mode);
    if (c.key) storeKey();
    // An hour ahead is well outside the renewal window, so no token request comes into play here.
    if (c.token) storeToken(QStringLiteral("at-first"), std::nullopt, 3600);
    make();
    EXPECT_EQ(finish(store->authorizationHeader()), c.header) << (c.mode ? c.mode : "(none)");
  }
  // A key of spaces counts as none; an unreadable token too.
  storeKey(QStringLiteral("   "));
  keychain.set(QStringLiteral("{not json"), key(LinearAuthStore::kTokenItem));
  // The store is not rebuilt here, so it reads the changed items again for this call.
  EXPECT_EQ(finish(store->authorizationHeader()), std::nullopt);
}

TEST_F(LinearAuthStoreTest, ATokenIsRenewedFromOneHundredTwentySecondsBeforeItsExpiry) {
  setMode("oauth");
  // The limit is inclusive: at 120 seconds the token is renewed, at 121 it is not. A token without
  // a known expiry is never renewed.
  const struct {
    std::optional<qint64> secondsAhead;
    bool renewed;
  } cases[] = {{119, true}, {120, true}, {121, false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    storeToken(QStringLiteral("at-first"), QStringLiteral("rt-first"), c.secondsAhead);
    answerToken(QJsonObject{{QStringLiteral("access_token"), QStringLiteral("at-renewed")},
                            {QStringLiteral("token_type"), QStringLiteral("bearer")}});
    make();
    store->setClientID(QStringLiteral(" cid "));
    standin.clearLog();
    const std::optional<QString> header = finish(store->authorizationHeader());
    // The type from the answer is used as written, hence the lower-case bearer. The stored token
    // shows Bearer.
    EXPECT_EQ(header, c.renewed ? QStringLiteral("bearer at-renewed") : QStringLiteral("Bearer at-first"));
    ASSERT_EQ(received(kTokenPath).size(), c.renewed ? 1 : 0);
    if (!c.renewed) continue;
    EXPECT_EQ(received(kTokenPath).first().body,
              QByteArray("client_id=cid&grant_type=refresh_token&refresh_token=rt-first"));
    // The answer had no refresh token: the stored one has none either.
    EXPECT_EQ(storedToken(), (LinearOAuthToken{QStringLiteral("at-renewed"), std::nullopt,
                                               QStringLiteral("bearer"), std::nullopt}));
  }
  // Expired without a refresh token: used as it is.
  storeToken(QStringLiteral("at-first"), std::nullopt, -60);
  make();
  standin.clearLog();
  EXPECT_EQ(finish(store->authorizationHeader()), QStringLiteral("Bearer at-first"));
  EXPECT_TRUE(standin.log().isEmpty());
}

TEST_F(LinearAuthStoreTest, CallersFindingTheTokenNearExpiryShareOneRenewal) {
  setMode("oauth");
  // With 60 seconds left the token is inside the 120-second window, so both callers want a
  // renewal.
  storeToken(QStringLiteral("at-first"), QStringLiteral("rt-first"), 60);
  // The delay keeps the first renewal open while the second caller asks. Two separate renewals
  // would send rt-first twice, and a server that replaces refresh tokens may refuse the second.
  standin.answer(
      "POST", key(kTokenPath),
      StandinAnswer::json(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("at-renewed")},
                                           {QStringLiteral("refresh_token"), QStringLiteral("rt-renewed")}})
          .late(std::chrono::milliseconds(20)));
  make();
  QCoro::Task<std::optional<QString>> first = store->authorizationHeader();
  QCoro::Task<std::optional<QString>> second = store->authorizationHeader();
  EXPECT_EQ(finish(std::move(first)), QStringLiteral("Bearer at-renewed"));
  EXPECT_EQ(finish(std::move(second)), QStringLiteral("Bearer at-renewed"));
  EXPECT_EQ(received(kTokenPath).size(), 1);
  // The refresh token of the answer replaces the old one in the keychain, so the next renewal
  // starts from rt-renewed.
  EXPECT_EQ(storedToken()->refreshToken, QStringLiteral("rt-renewed"));
}

TEST_F(LinearAuthStoreTest, AFailedRenewalKeepsTheOldTokenAndSaysSo) {
  setMode("oauth");
  storeToken(QStringLiteral("at-first"), QStringLiteral("rt-first"), 60);
  answerToken(QJsonObject{{QStringLiteral("error"), QStringLiteral("invalid_grant")}}, 400);
  make();
  // The old token has 60 seconds left, so it is still worth sending although its renewal failed.
  EXPECT_EQ(finish(store->authorizationHeader()), QStringLiteral("Bearer at-first"));
  EXPECT_EQ(store->statusLine(), QStringLiteral("Refresh OAuth Linear impossible\u00A0: OAuth HTTP 400"));
  EXPECT_EQ(storedToken()->accessToken, QStringLiteral("at-first"));
}

TEST_F(LinearAuthStoreTest, ARenewedTokenTheKeyringRefusesIsUsedForTheRestOfTheRun) {
  setMode("oauth");
  storeToken(QStringLiteral("at-first"), QStringLiteral("rt-first"), 60);
  answerToken(QJsonObject{{QStringLiteral("access_token"), QStringLiteral("at-renewed")},
                          {QStringLiteral("refresh_token"), QStringLiteral("rt-renewed")},
                          {QStringLiteral("expires_in"), 3600}});
  answerIssues({QStringLiteral("a"), QStringLiteral("b")});
  make();
  // Set after the old token was stored: reading it still works, and only the write of the renewed
  // one is refused.
  keychain.refused = {key(LinearAuthStore::kTokenItem)};
  finish(store->refresh(true));
  EXPECT_EQ(graphQLAuthorizations().first(), QByteArray("Bearer at-renewed"));
  EXPECT_EQ(store->issues().size(), 2);
  // The warning stays: no success text covers it.
  EXPECT_EQ(store->statusLine(),
            QStringLiteral("Trousseau indisponible\u00A0: jeton OAuth Linear non enregistré."));
  // The keychain still holds the old token, so another store built now would start from at-first.
  EXPECT_EQ(storedToken()->accessToken, QStringLiteral("at-first"));
  // Later calls use the token in memory and renew nothing.
  EXPECT_EQ(finish(store->authorizationHeader()), QStringLiteral("Bearer at-renewed"));
  // The renewed token is good for an hour, so the copy in memory is not due. Reading the keychain
  // again would find at-first near its end and renew a second time.
  EXPECT_EQ(received(kTokenPath).size(), 1);
  answerIssues({QStringLiteral("a")});
  finish(store->refresh(true));
  // The warning belongs to the refresh that met the refusal. The next one writes nothing to the
  // keychain and shows the usual count.
  EXPECT_EQ(store->statusLine(), QStringLiteral("1 tâche Linear ouverte."));
  store->disconnect();
  // disconnect() drops the token in memory as well as the stored one; otherwise at-renewed would
  // still be sent.
  EXPECT_EQ(finish(store->authorizationHeader()), std::nullopt);
}

}  // namespace
