#include "services/backend/backend_key.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "services/http/http_address.h"

BackendKey BackendKey::issuedBy(const QString& apiKey, const QUrl& root) {
  QUrl origin;
  origin.setScheme(root.scheme());
  origin.setHost(root.host());
  origin.setPort(root.port());
  return {apiKey, origin};
}

bool BackendKey::isFor(const QUrl& root) const { return HttpAddress::sameOrigin(origin, root); }

QString BackendKey::encode() const {
  const QJsonObject record{{QStringLiteral("apiKey"), apiKey},
                           {QStringLiteral("origin"), origin.toString(QUrl::FullyEncoded)}};
  return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

std::optional<BackendKey> BackendKey::decode(const QString& stored) {
  const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
  const QJsonObject record = document.object();
  const QJsonValue apiKey = record.value(QLatin1String("apiKey"));
  const QJsonValue origin = record.value(QLatin1String("origin"));
  if (!document.isObject() || !apiKey.isString() || !origin.isString()) return std::nullopt;
  // An origin that names no root leaves a key that goes nowhere.
  const QUrl url(origin.toString(), QUrl::StrictMode);
  if (!HttpAddress::isAllowed(url)) return BackendKey{apiKey.toString(), QUrl()};
  return issuedBy(apiKey.toString(), url);
}
