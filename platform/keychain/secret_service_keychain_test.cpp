// libsecret first: its GLib headers use names that Qt's keywords would mangle.
#include <libsecret/secret.h>

#include "platform/keychain/secret_service_keychain.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

// The live tests need the throwaway keyring that run_with_secret_service.sh
// starts; anywhere else they would touch the user's own keyring.
#define REQUIRE_THROWAWAY_SECRET_SERVICE()                                           \
  if (!qEnvironmentVariableIsSet("KELVARA_TEST_SECRET_SERVICE"))                     \
  GTEST_SKIP() << "runs under platform/keychain/run_with_secret_service.sh (CTest: " \
                  "keychain_secret_service)"

// The name and attributes must match those of the items the keychain stores, or the searches here
// would miss them. The null name ends the attribute list, and the static keeps the returned
// pointer valid.
const SecretSchema* testSchema() {
  static const SecretSchema kSchema = {
      Keychain::kService,
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
  };
  return &kSchema;
}

// Counts what the service itself holds under `key`, going round SecretServiceKeychain so that a
// duplicate shows. A failed search gives -1, which cannot pass for an empty result.
int itemCount(const QString& key) {
  GError* error = nullptr;
  // Without SECRET_SEARCH_ALL the search would give one item at most and hide a duplicate.
  GList* items =
      secret_password_search_sync(testSchema(), SECRET_SEARCH_ALL, nullptr, &error, "service",
                                  Keychain::kService, "account", key.toUtf8().constData(), nullptr);
  if (error) {
    g_error_free(error);
    return -1;
  }
  const int count = int(g_list_length(items));
  // The caller owns both the list and a reference to each item.
  g_list_free_full(items, g_object_unref);
  return count;
}

// What another program could leave under one of our keys.
bool storeRawBytes(const QByteArray& bytes, const QString& key) {
  // The length is passed explicitly, so the bytes are stored as they are, text or not.
  SecretValue* value = secret_value_new(bytes.constData(), bytes.size(), "application/octet-stream");
  const gboolean ok = secret_password_store_binary_sync(testSchema(), SECRET_COLLECTION_DEFAULT, "raw", value,
                                                        nullptr, nullptr, "service", Keychain::kService,
                                                        "account", key.toUtf8().constData(), nullptr);
  secret_value_unref(value);
  return ok;
}

// A secret service that takes every call and never answers one.
class SilentSecretService : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  // True tells Qt that the message is dealt with, so it sends no error reply and the caller is
  // left waiting.
  bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

// Sets an environment variable for the enclosing scope, then puts back the old value, or unsets
// the variable if it had none. Only the pointer to the name is kept, so the name must outlive the
// object, as a literal does.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

 private:
  const char* name_;
  // Kept beside old_ because qgetenv gives an empty array both for an unset variable and for one
  // set to nothing.
  bool had_;
  QByteArray old_;
};

}  // namespace

TEST(SecretServiceKeychain, WritesReplacesReadsBackAndDeletes) {
  REQUIRE_THROWAWAY_SECRET_SERVICE();
  SecretServiceKeychain keychain;
  EXPECT_EQ(keychain.string("linear.oauth.token"), std::nullopt);
  ASSERT_TRUE(keychain.set("first", "linear.oauth.token"));
  // The second write to the same key carries accents and an emoji, so the read below checks the
  // replacement and the UTF-8 round trip together.
  ASSERT_TRUE(keychain.set(R"({"access":"clé-Été-ß-🐉"})", "linear.oauth.token"));
  EXPECT_EQ(keychain.string("linear.oauth.token"), R"({"access":"clé-Été-ß-🐉"})");
  EXPECT_EQ(itemCount("linear.oauth.token"), 1) << "a replacement, not a second item";

  keychain.remove("linear.oauth.token");
  EXPECT_EQ(keychain.string("linear.oauth.token"), std::nullopt);
  EXPECT_EQ(itemCount("linear.oauth.token"), 0);
  keychain.remove("linear.oauth.token");  // nothing left: still fine
}

TEST(SecretServiceKeychain, KeepsEmptyTextsAndExactKeys) {
  REQUIRE_THROWAWAY_SECRET_SERVICE();
  SecretServiceKeychain keychain;
  ASSERT_TRUE(keychain.set("", "guild.apiKey"));
  // An empty text is still a value: it must not come back as nullopt, which means that no item
  // exists.
  EXPECT_EQ(keychain.string("guild.apiKey"), QString(""));
  ASSERT_TRUE(keychain.set("upper", "Guild.ApiKey"));
  EXPECT_EQ(keychain.string("Guild.ApiKey"), "upper");
  EXPECT_EQ(keychain.string("guild.apiKey"), QString(""));
  // Two spellings are stored by now; a third that differs only in letter case must find neither.
  EXPECT_EQ(keychain.string("guild.apikey"), std::nullopt);
}

TEST(SecretServiceKeychain, BytesThatAreNotUtf8ReadAsAbsent) {
  REQUIRE_THROWAWAY_SECRET_SERVICE();
  SecretServiceKeychain keychain;
  for (const QByteArray& bytes :
       {QByteArray("\xff\xfe", 2), QByteArray("caf\xe9"), QByteArray("\xed\xa0\x80")}) {
    // The byte ff never occurs in UTF-8, e9 at the end lacks its continuation bytes, and ed a0 80
    // encodes a surrogate, which UTF-8 forbids.
    ASSERT_TRUE(storeRawBytes(bytes, "worldboss.apiKey"));
    EXPECT_EQ(keychain.string("worldboss.apiKey"), std::nullopt) << bytes.toHex().toStdString();
  }
}

TEST(NoSecretService, SetFailsAndNothingIsStored) {
  // No session bus at all, and a home of our own to see that no file appears.
  QTemporaryDir home;
  // The address names a socket in the new folder that nobody creates, so connecting to the bus
  // fails.
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(home.filePath("no-bus")));
  ScopedEnv homeDir("HOME", QFile::encodeName(home.path()));
  // Like HOME, the data and config folders point below the temporary one, so a file written there
  // as a fallback would be found by the iterator at the end.
  ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
  ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
  ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));

  SecretServiceKeychain keychain;
  EXPECT_FALSE(keychain.set("s3cret", "openings.apiKey"));
  EXPECT_EQ(keychain.string("openings.apiKey"), std::nullopt);
  keychain.remove("openings.apiKey");
  QDirIterator anything(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
  // The message is evaluated only when the check fails, so next() is called only if there is an
  // entry to name.
  EXPECT_FALSE(anything.hasNext()) << "wrote " << anything.next().toStdString();
}

// The calls through libsecret are a module of their own: one that is missing
// or is no module leaves the store unavailable, call after call.
TEST(NoSecretService, AModuleThatDoesNotLoadLeavesTheStoreUnavailable) {
  QTemporaryDir dir;
  QFile notAModule(dir.filePath("libkelvara_secret_service.so"));
  ASSERT_TRUE(notAModule.open(QIODevice::WriteOnly));
  notAModule.write("not a shared object");
  notAModule.close();
  for (const QString& path : {dir.filePath("missing.so"), notAModule.fileName()}) {
    SecretServiceKeychain keychain(SecretServiceKeychain::kDefaultTimeout, path);
    // The second round comes after the load has already failed, so it checks that the failure is
    // remembered for each operation.
    for (int call = 0; call < 2; ++call) {
      EXPECT_FALSE(keychain.set("s3cret", "openings.apiKey")) << path.toStdString();
      EXPECT_EQ(keychain.string("openings.apiKey"), std::nullopt) << path.toStdString();
      keychain.remove("openings.apiKey");
    }
  }
}

// Each call once waited the bus's 25 s for a service that never answers.
TEST(SilentSecretService, EachCallGivesUpAtItsDeadlineAsAnUnavailableStore) {
  if (!qEnvironmentVariableIsSet("KELVARA_TEST_SILENT_SECRET_SERVICE"))
    GTEST_SKIP() << "runs on a private bus under dbus-run-session (CTest: keychain_silent_secret_service)";
  QDBusConnection bus = QDBusConnection::sessionBus();
  SilentSecretService silent;
  // With SubPath the object at the root also receives the calls made to the paths below it.
  ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/"), &silent, QDBusConnection::SubPath));
  ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.secrets")));

  SecretServiceKeychain keychain(std::chrono::milliseconds(200));
  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_EQ(keychain.string("openings.apiKey"), std::nullopt);
  EXPECT_FALSE(keychain.set("s3cret", "openings.apiKey"));
  keychain.remove("openings.apiKey");
  // Three calls of 200 ms come to about 0.6 s, while a single wait of 25 s would already break
  // this limit.
  EXPECT_LT(elapsed.elapsed(), 15'000) << "the calls waited for the bus's own time-out";
  // The default must be the shorter of the two, or the bus would give up first.
  EXPECT_LT(SecretServiceKeychain::kDefaultTimeout, std::chrono::seconds(25));
}
