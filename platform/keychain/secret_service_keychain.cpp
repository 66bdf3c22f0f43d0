// libsecret first: its GLib headers use names that Qt's keywords would mangle.
#include <libsecret/secret.h>

#include "platform/keychain/secret_service_keychain.h"

#include <QStringDecoder>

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

// Errors are dropped on purpose: the outcome is the whole report, and an
// error's text could carry details of the item.
void drop(GError* error) {
  if (error) g_error_free(error);
}

std::optional<QString> strictUtf8(const char* data, qsizetype size) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder.decode(QByteArrayView(data, size));
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<QString> SecretServiceKeychain::string(const QString& key) {
  const QByteArray account = key.toUtf8();
  GError* error = nullptr;
  SecretValue* value = secret_password_lookup_binary_sync(
      schema(), nullptr, &error, "service", Keychain::kService, "account", account.constData(), nullptr);
  if (error || !value) {
    drop(error);
    if (value) secret_value_unref(value);
    return std::nullopt;
  }
  gsize length = 0;
  const gchar* bytes = secret_value_get(value, &length);
  std::optional<QString> text = strictUtf8(bytes, qsizetype(length));
  secret_value_unref(value);
  return text;
}

bool SecretServiceKeychain::set(const QString& value, const QString& key) {
  const QByteArray account = key.toUtf8();
  QByteArray bytes = value.toUtf8();
  const QByteArray label = QStringLiteral("Kelvara: %1").arg(key).toUtf8();
  SecretValue* secret = secret_value_new(bytes.constData(), bytes.size(), "text/plain");
  bytes.fill('\0');
  GError* error = nullptr;
  const gboolean stored = secret_password_store_binary_sync(
      schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret, nullptr, &error, "service",
      Keychain::kService, "account", account.constData(), nullptr);
  secret_value_unref(secret);
  const bool ok = stored && !error;
  drop(error);
  return ok;
}

void SecretServiceKeychain::remove(const QString& key) {
  const QByteArray account = key.toUtf8();
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "service", Keychain::kService, "account",
                             account.constData(), nullptr);
  drop(error);
}
