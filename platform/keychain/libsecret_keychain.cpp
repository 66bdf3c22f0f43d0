// libsecret first: its GLib headers use names that Qt's keywords would mangle.
#include <libsecret/secret.h>

#include "platform/keychain/libsecret_keychain.h"

#include <QStringDecoder>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

const SecretSchema* schema() {
  static const SecretSchema kSchema = {
      Keychain::kService,
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
  };
  return &kSchema;
}

// Cancels the call it is handed to when the call has not returned by the
// deadline; libsecret then gives up at once with G_IO_ERROR_CANCELLED.
class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds timeout)
      : cancellable_(g_cancellable_new()), watch_([this, timeout] {
          std::unique_lock lock(mutex_);
          if (!finished_.wait_for(lock, timeout, [this] { return done_; }))
            g_cancellable_cancel(cancellable_);
        }) {}
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    finished_.notify_one();
    watch_.join();
    g_object_unref(cancellable_);
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

  GCancellable* cancellable() const { return cancellable_; }

 private:
  GCancellable* cancellable_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread watch_;  // last: it starts once the rest is ready
};

// Errors are dropped on purpose: the outcome is the whole report, and an
// error's text could carry details of the item. Only a service that did not
// answer in time is logged, as the store being unavailable.
void drop(GError* error, std::chrono::milliseconds timeout) {
  if (!error) return;
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    qWarning("Kelvara: le service de secrets n'a pas répondu en %lld ms, trousseau indisponible",
             static_cast<long long>(timeout.count()));
  }
  g_error_free(error);
}

std::optional<QString> strictUtf8(const char* data, qsizetype size) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder.decode(QByteArrayView(data, size));
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<QString> LibsecretKeychain::string(const QString& key) {
  const QByteArray account = key.toUtf8();
  GError* error = nullptr;
  Deadline deadline(timeout_);
  SecretValue* value =
      secret_password_lookup_binary_sync(schema(), deadline.cancellable(), &error, "service",
                                         Keychain::kService, "account", account.constData(), nullptr);
  if (error || !value) {
    drop(error, timeout_);
    if (value) secret_value_unref(value);
    return std::nullopt;
  }
  gsize length = 0;
  const gchar* bytes = secret_value_get(value, &length);
  std::optional<QString> text = strictUtf8(bytes, qsizetype(length));
  secret_value_unref(value);
  return text;
}

bool LibsecretKeychain::set(const QString& value, const QString& key) {
  const QByteArray account = key.toUtf8();
  QByteArray bytes = value.toUtf8();
  const QByteArray label = QStringLiteral("Kelvara: %1").arg(key).toUtf8();
  SecretValue* secret = secret_value_new(bytes.constData(), bytes.size(), "text/plain");
  bytes.fill('\0');
  GError* error = nullptr;
  Deadline deadline(timeout_);
  const gboolean stored = secret_password_store_binary_sync(
      schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret, deadline.cancellable(), &error,
      "service", Keychain::kService, "account", account.constData(), nullptr);
  secret_value_unref(secret);
  const bool ok = stored && !error;
  drop(error, timeout_);
  return ok;
}

void LibsecretKeychain::remove(const QString& key) {
  const QByteArray account = key.toUtf8();
  GError* error = nullptr;
  Deadline deadline(timeout_);
  secret_password_clear_sync(schema(), deadline.cancellable(), &error, "service", Keychain::kService,
                             "account", account.constData(), nullptr);
  drop(error, timeout_);
}

// The module's one entry point (see SecretServiceKeychain).
extern "C" __attribute__((visibility("default"))) Keychain* kelvaraCreateSecretServiceKeychain(
    long long timeoutMs) {
  return new LibsecretKeychain(std::chrono::milliseconds(timeoutMs));
}
