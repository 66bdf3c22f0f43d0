#include "services/openings/openings_service.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>

#include "platform/event_store/fake_event_store.h"
#include "platform/preferences/memory_preferences.h"
#include "services/backend/backend_channel.h"
#include "services/backend/backend_key.h"
#include "services/testing/counting_keychain.h"
#include "services/testing/recording_transport.h"
#include "services/testing/standin_test_bed.h"

namespace {

const QString kSignup = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
const QString kApiKey = QString::fromLatin1(OpeningsService::kApiKeyItem);

StandinAnswer registered(const char* apiKey) {
  return StandinAnswer::json(200, QJsonObject{{QStringLiteral("userId"), QStringLiteral("user-1")},
                                              {QStringLiteral("apiKey"), QString::fromLatin1(apiKey)}});
}

class OpeningsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(standin.listen());
    standin.answer("POST", QStringLiteral("/api/register"), registered("key-1"));
  }

  // Builds a service that holds no key in memory yet, over the fixture's preferences and keychain.
  // Calling it twice in a test therefore plays a restart: the second service knows only what the
  // first one stored.
  std::unique_ptr<OpeningsService> service(const QString& root, const QString& signup = kSignup) {
    return std::make_unique<OpeningsService>(preferences, keychain, transport, calendars, clock,
                                             BackendSettings{root, signup});
  }
  std::unique_ptr<OpeningsService> service() { return service(standin.root().toString()); }

  int registrations() const { return int(standin.log().size()); }
  // What the secret store keeps under "openings.apiKey", read as a bound key.
  std::optional<BackendKey> kept() const { return BackendKey::decode(keychain.items().value(kApiKey)); }
  BackendKey issuedHere(const char* key) const {
    return BackendKey::issuedBy(QString::fromLatin1(key), standin.root());
  }

  BackendStandin standin;
  MemoryPreferences preferences;
  CountingKeychain keychain;
  RecordingTransport transport;
  FakeEventStore calendars;
  ManualClock clock{QDateTime(QDate(2025, 3, 14), QTime(9, 5), QTimeZone::utc()), QTimeZone("Europe/Paris")};
};

// "ok", "notConfigured", "server", or the text of another failure.
QCoro::Task<QString> outcome(QCoro::Task<BackendAuth> task) {
  // Failures become text here so that a test can compare them as values, and a coroutine awaiting
  // two calls can go on after the first fails.
  try {
    co_await task;
  } catch (const OpeningsError& e) {
    co_return e.err() == OpeningsErr::notConfigured ? QStringLiteral("notConfigured")
                                                    : QStringLiteral("server");
  } catch (const std::exception& e) {
    co_return QString::fromUtf8(e.what());
  }
  co_return QStringLiteral("ok");
}

// Runs the call to its end before it returns, so a service made as a temporary in the same
// expression outlives its task.
QString errOf(QCoro::Task<BackendAuth> task) { return finish(outcome(std::move(task))); }

TEST_F(OpeningsServiceTest, AnUnusableRootOrNoSignupValueIsNotConfiguredAndSendsNothing) {
  const struct {
    QString root;
    QString signup;
    bool configured;
  } cases[] = {
      {QStringLiteral("   \t"), kSignup, false},
      {QString(), kSignup, false},
      {QStringLiteral("http://b.example"), kSignup, false},
      {QStringLiteral("pas une adresse"), kSignup, false},
      {standin.root().toString(), QString(), true},
  };
  for (const auto& c : cases) {
    auto account = service(c.root, c.signup);
    // isConfigured() does not depend on the sign-up value: the last case has a usable root and no
    // sign-up value, so it gives true, yet backendAuth() still fails as notConfigured.
    EXPECT_EQ(account->isConfigured(), c.configured) << c.root.toStdString();
    EXPECT_EQ(errOf(account->backendAuth()), QStringLiteral("notConfigured")) << c.root.toStdString();
  }
  EXPECT_TRUE(transport.sent.isEmpty());
  EXPECT_EQ(registrations(), 0);
  EXPECT_EQ(OpeningsError(OpeningsErr::notConfigured).what(), std::string("Backend Kelvara non configuré."));
  EXPECT_EQ(OpeningsError(OpeningsErr::server).what(), std::string("Réponse inattendue du backend Kelvara."));
}

TEST_F(OpeningsServiceTest, TheSettingsOverridesWin) {
  // preferences.set() takes the name first and the value second; keychain.set() below takes the
  // value first, then the item name.
  preferences.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), standin.root().toString());
  keychain.set(kSignup, QString::fromLatin1(BackendSettings::kSignupSecretItem));
  auto account = service(QStringLiteral("https://default.b.example"), QString());
  EXPECT_EQ(account->baseURL(), standin.root().toString());
  EXPECT_EQ(finish(account->backendAuth()).apiKey, QStringLiteral("key-1"));
  ASSERT_EQ(registrations(), 1);
  EXPECT_EQ(standin.log().first().header("x-signup-secret"), kSignup.toUtf8());
}

// A root set while the app runs (kelvara-dev backend-setup, a hand edit)
// needs no restart.
TEST_F(OpeningsServiceTest, TheRootFollowsTheSettingWhileTheAppRuns) {
  keychain.set(kSignup, QString::fromLatin1(BackendSettings::kSignupSecretItem));
  auto account = service(QString(), QString());
  QSignalSpy changes(account.get(), &OpeningsService::baseURLChanged);
  EXPECT_FALSE(account->isConfigured());

  preferences.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), standin.root().toString());
  // Another preference that ends in baseURL must not raise the signal, so the count stays at 1.
  preferences.set(QStringLiteral("weather.baseURL"), standin.root().toString());
  EXPECT_EQ(changes.size(), 1);
  EXPECT_EQ(account->baseURL(), standin.root().toString());
  EXPECT_EQ(finish(account->backendAuth()).apiKey, QStringLiteral("key-1"));
  EXPECT_EQ(registrations(), 1);

  // Falls back to the build's root, which is not set here. The call then fails even though the
  // service got key-1 a moment ago: a key alone is not enough without a root.
  preferences.remove(QString::fromLatin1(BackendSettings::kBaseURLPreference));
  EXPECT_EQ(changes.size(), 2);
  EXPECT_EQ(errOf(account->backendAuth()), QStringLiteral("notConfigured"));
}

TEST_F(OpeningsServiceTest, AStoredKeyIsUsedWithoutRequestAndReadOnce) {
  keychain.set(QStringLiteral("stored-key"), kApiKey);
  // With no sign-up value, a service that missed the stored key would fail instead of quietly
  // registering.
  auto account = service(standin.root().toString(), QString());
  for (int i = 0; i < 3; ++i) {
    const BackendAuth auth = finish(account->backendAuth());
    EXPECT_EQ(auth.apiKey, QStringLiteral("stored-key"));
    EXPECT_EQ(auth.root, standin.root());
  }
  EXPECT_EQ(keychain.reads, 1);
  EXPECT_EQ(registrations(), 0);
}

TEST_F(OpeningsServiceTest, TheLegacyKeyMovesIntoTheSecretStoreOnlyWhenItKeepsIt) {
  // kApiKey names both the preference and the secret store item, so the old plain copy and the
  // kept key share a name and differ in where they lie.
  preferences.set(kApiKey, QStringLiteral("legacy-key"));
  EXPECT_EQ(finish(service()->backendAuth()).apiKey, QStringLiteral("legacy-key"));
  EXPECT_FALSE(preferences.value(kApiKey));
  EXPECT_EQ(kept(), issuedHere("legacy-key"));
  // The next start finds it in the secret store.
  EXPECT_EQ(finish(service()->backendAuth()).apiKey, QStringLiteral("legacy-key"));
  EXPECT_EQ(registrations(), 0);

  // Second half: the same old key, but with a secret store that refuses. The key still works, and
  // its preference stays, since removing it would lose the only stored copy.
  keychain.remove(kApiKey);
  preferences.set(kApiKey, QStringLiteral("legacy-key"));
  keychain.setAvailable(false);
  EXPECT_EQ(finish(service()->backendAuth()).apiKey, QStringLiteral("legacy-key"));
  EXPECT_EQ(preferences.stringValue(kApiKey), QStringLiteral("legacy-key"));
  EXPECT_EQ(registrations(), 0);
}

// Each call once waited on the interface thread, 25 s for a secret service
// that never answers.
TEST_F(OpeningsServiceTest, TheSecretStoreIsCalledOnlyFromAWorker) {
  preferences.set(kApiKey, QStringLiteral("legacy-key"));
  EXPECT_EQ(finish(service()->backendAuth()).apiKey, QStringLiteral("legacy-key"));  // read, move
  // The first service moved the key out of the preference, so with the kept copy gone too the
  // second one has to sign up.
  keychain.MemoryKeychain::remove(kApiKey);  // the test's own call, not counted
  EXPECT_EQ(finish(service()->backendAuth()).apiKey, QStringLiteral("key-1"));  // read, sign-up, store
  // Two calls by the first service and three by the second, as named beside the lines above. The
  // sign-up counts because its value can come from the secret store.
  EXPECT_EQ(keychain.calls, 5);
  EXPECT_EQ(keychain.onInterfaceThread, 0);
}

TEST_F(OpeningsServiceTest, AnEmptyLegacyKeyMeansRegistrationAndStaysAsItWas) {
  preferences.set(kApiKey, QString());
  EXPECT_EQ(finish(service()->backendAuth()).apiKey, QStringLiteral("key-1"));
  EXPECT_EQ(registrations(), 1);
  // Needs an entry that is present and empty; a removed one would read as nullopt and fail.
  EXPECT_EQ(preferences.stringValue(kApiKey), QString());
  EXPECT_EQ(kept(), issuedHere("key-1"));
  EXPECT_EQ(preferences.stringValue(QString::fromLatin1(OpeningsService::kUserIdPreference)),
            QStringLiteral("user-1"));
}

TEST_F(OpeningsServiceTest, RegistrationIsOnePostWithTheSignupValueOnly) {
  finish(service()->backendAuth());
  ASSERT_EQ(standin.log().size(), 1);
  const StandinRequest& request = standin.log().first();
  EXPECT_EQ(request.method, QByteArray("POST"));
  EXPECT_EQ(request.path, QStringLiteral("/api/register"));
  EXPECT_TRUE(request.query.isEmpty());
  EXPECT_TRUE(request.body.isEmpty());
  EXPECT_EQ(request.header("x-signup-secret"), kSignup.toUtf8());
  // What Qt's HTTP stack adds on its own; anything else would be ours.
  const QSet<QByteArray> stack = {"host",       "connection",    "accept-encoding", "accept-language",
                                  "user-agent", "content-length"};
  QSet<QByteArray> ours;
  for (const auto& header : request.headers) {
    if (!stack.contains(header.first)) ours.insert(header.first);
  }
  EXPECT_EQ(ours, QSet<QByteArray>{"x-signup-secret"});
  ASSERT_EQ(transport.sent.size(), 1);
  EXPECT_EQ(transport.sent.first().timeout, std::chrono::seconds(15));
  EXPECT_FALSE(transport.sent.first().followRedirects);
}

TEST_F(OpeningsServiceTest, OnlyA200WithTextUserIdAndApiKeyRegisters) {
  const struct {
    int status;
    QByteArray body;
  } cases[] = {
      {201, R"({"userId":"u","apiKey":"k"})"},
      {302, R"({"userId":"u","apiKey":"k"})"},
      {200, "not json"},
      {200, R"(["u","k"])"},
      {200, R"({"userId":"u"})"},
      {200, R"({"userId":"u","apiKey":7})"},
      {200, R"({"userId":null,"apiKey":"k"})"},
  };
  for (const auto& c : cases) {
    // The first two bodies are complete, so only the status can make them fail; the others come
    // with 200 and fail on the body.
    standin.answer("POST", QStringLiteral("/api/register"), StandinAnswer::json(c.status, c.body));
    EXPECT_EQ(errOf(service()->backendAuth()), QStringLiteral("server"))
        << c.status << ' ' << c.body.constData();
  }
  // Nothing is kept even in part: {"userId":"u"} has a valid user id, yet the preference for it
  // stays unset.
  EXPECT_TRUE(keychain.items().isEmpty());
  EXPECT_FALSE(preferences.value(QString::fromLatin1(OpeningsService::kUserIdPreference)));
}

TEST_F(OpeningsServiceTest, AnEmptyApiKeyIsStoredAndTheNextCallRegistersAgain) {
  standin.answer("POST", QStringLiteral("/api/register"), registered(""));
  auto account = service();
  EXPECT_EQ(finish(account->backendAuth()).apiKey, QString());
  EXPECT_EQ(kept(), issuedHere(""));
  EXPECT_EQ(finish(account->backendAuth()).apiKey, QString());
  EXPECT_EQ(registrations(), 2);
}

TEST_F(OpeningsServiceTest, ConcurrentCallsShareOneRegistration) {
  auto account = service();
  auto both = [](OpeningsService& a) -> QCoro::Task<QStringList> {
    // QCoro tasks start running when called, so the second call is made while the first is still
    // waiting for its answer.
    auto first = a.backendAuth();
    auto second = a.backendAuth();
    const BackendAuth one = co_await first;
    const BackendAuth two = co_await second;
    co_return QStringList{one.apiKey, two.apiKey};
  };
  EXPECT_EQ(finish(both(*account)), (QStringList{QStringLiteral("key-1"), QStringLiteral("key-1")}));
  EXPECT_EQ(registrations(), 1);

  // A failed registration fails its waiters too, and the next call tries again.
  keychain.remove(kApiKey);
  standin.clearLog();
  standin.answer("POST", QStringLiteral("/api/register"), StandinAnswer::empty(500));
  // The earlier service still has key-1 in memory, so a new one is needed to force a sign-up.
  auto failing = service();
  auto bothFail = [](OpeningsService& a) -> QCoro::Task<QStringList> {
    auto first = a.backendAuth();
    auto second = a.backendAuth();
    const QString one = co_await outcome(std::move(first));
    const QString two = co_await outcome(std::move(second));
    co_return QStringList{one, two};
  };
  EXPECT_EQ(finish(bothFail(*failing)), (QStringList{QStringLiteral("server"), QStringLiteral("server")}));
  EXPECT_EQ(registrations(), 1);
}

TEST_F(OpeningsServiceTest, AKeyTheSecretStoreRefusesLivesInMemoryOnly) {
  keychain.setAvailable(false);
  auto account = service();
  EXPECT_EQ(finish(account->backendAuth()).apiKey, QStringLiteral("key-1"));
  // Served from memory, as the secret store kept nothing; the count below stays at 1.
  EXPECT_EQ(finish(account->backendAuth()).apiKey, QStringLiteral("key-1"));
  EXPECT_EQ(registrations(), 1);
  EXPECT_FALSE(preferences.value(kApiKey));
}

TEST_F(OpeningsServiceTest, ARegistrationTransportFailureIsPassedOnAndStoresNothing) {
  quint16 closedPort = 0;
  {
    BackendStandin gone;
    ASSERT_TRUE(gone.listen());
    closedPort = gone.port();
  }
  QUrl closed = standin.root();
  closed.setPort(closedPort);
  EXPECT_EQ(errOf(service(closed.toString())->backendAuth()),
            QStringLiteral("Connexion au serveur impossible."));
  EXPECT_TRUE(keychain.items().isEmpty());
}

TEST_F(OpeningsServiceTest, AChangedBackendAddressSignsUpAnewAndNeverSendsTheOldKey) {
  EXPECT_EQ(finish(service()->backendAuth()).apiKey, QStringLiteral("key-1"));
  BackendStandin moved;
  ASSERT_TRUE(moved.listen());
  moved.answer("POST", QStringLiteral("/api/register"), StandinAnswer::empty(500));
  moved.answer("GET", QStringLiteral("/api/todoist/tasks"), StandinAnswer::json(200, QByteArray("[]")));
  const QString baseURL = QString::fromLatin1(BackendSettings::kBaseURLPreference);
  preferences.set(baseURL, moved.root().toString());

  // The next start: while the sign-up there fails, every call fails too.
  auto next = service();
  BackendChannel channel(*next, transport, clock);
  BackendRequest read{"GET", BackendPath(u"api/todoist/tasks")};
  // The sign-up is answered with 500, so the task request is not sent at all; the list of paths
  // below shows it.
  EXPECT_EQ(failureText(channel.perform(std::move(read))),
            QStringLiteral("Réponse inattendue du backend Kelvara."));
  moved.answer("POST", QStringLiteral("/api/register"), registered("key-2"));
  BackendRequest again{"GET", BackendPath(u"api/todoist/tasks")};
  // Same service and channel: the earlier failure must not stick, and this call signs up again
  // before it reads.
  finish(channel.perform(std::move(again)));

  QStringList paths;
  for (const StandinRequest& request : moved.log()) {
    paths.append(request.path);
    for (const auto& [name, value] : request.headers)
      EXPECT_FALSE(value.contains("key-1")) << name.constData();
  }
  EXPECT_EQ(paths, (QStringList{"/api/register", "/api/register", "/api/todoist/tasks"}));
  EXPECT_FALSE(moved.log().at(0).header("authorization"));
  EXPECT_FALSE(moved.log().at(1).header("authorization"));
  EXPECT_EQ(moved.log().at(2).header("authorization"), QByteArray("Bearer key-2"));
  // The kept item is replaced: it now holds key-2 bound to the new root, and key-1 is gone.
  EXPECT_EQ(kept(), BackendKey::issuedBy(QStringLiteral("key-2"), moved.root()));

  // Back at the first address, the same again: key-2 stays where it came from.
  preferences.set(baseURL, standin.root().toString());
  EXPECT_EQ(finish(service()->backendAuth()).apiKey, QStringLiteral("key-1"));
  // One sign-up at the start and one now, since the only key kept belongs to the other backend.
  EXPECT_EQ(registrations(), 2);
  for (const StandinRequest& request : standin.log()) EXPECT_FALSE(request.header("authorization"));
  EXPECT_EQ(moved.log().size(), 3);
}

TEST_F(OpeningsServiceTest, AKeyKeptWithoutItsOriginIsTakenOnlyByTheBuildsOwnBackend) {
  const QString baseURL = QString::fromLatin1(BackendSettings::kBaseURLPreference);
  for (const bool inPreference : {false, true}) {
    for (const bool buildsOwn : {true, false}) {
      SCOPED_TRACE(testing::Message() << "in preference " << inPreference << ", build's own " << buildsOwn);
      // Clears what the round before stored. One fixture serves all four rounds, and a base
      // address or key left over would change the next case.
      keychain.remove(kApiKey);
      preferences.remove(kApiKey);
      preferences.remove(baseURL);
      standin.clearLog();
      if (inPreference) {
        preferences.set(kApiKey, QStringLiteral("old-key"));
      } else {
        keychain.set(QStringLiteral("old-key"), kApiKey);
      }
      // Elsewhere: a person pointed "openings.baseURL" away from the build's backend.
      if (!buildsOwn) preferences.set(baseURL, standin.root().toString());
      auto account = buildsOwn ? service() : service(QStringLiteral("https://own.b.example"));

      EXPECT_EQ(finish(account->backendAuth()).apiKey, QString::fromLatin1(buildsOwn ? "old-key" : "key-1"));
      EXPECT_EQ(registrations(), buildsOwn ? 0 : 1);
      for (const StandinRequest& request : standin.log()) EXPECT_FALSE(request.header("authorization"));
      EXPECT_EQ(kept(), issuedHere(buildsOwn ? "old-key" : "key-1"));
      // A plain copy is removed once the secret store holds it, and only then.
      EXPECT_EQ(preferences.stringValue(kApiKey), inPreference && !buildsOwn
                                                      ? std::optional<QString>(QStringLiteral("old-key"))
                                                      : std::nullopt);
    }
  }
}

}  // namespace
