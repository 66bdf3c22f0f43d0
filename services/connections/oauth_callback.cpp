#include "services/connections/oauth_callback.h"

namespace OAuthCallback {

namespace {

const QString kScheme = QStringLiteral("kelvara");
const QString kCallbackPath = QStringLiteral("/backend/callback");

std::optional<QueryItem> firstItem(const QList<QueryItem>& items, QLatin1String name) {
  for (const QueryItem& item : items) {
    if (item.name == name) return item;
  }
  return std::nullopt;
}

QString decoded(QByteArrayView encoded) { return QUrl::fromPercentEncoding(encoded.toByteArray()); }

}  // namespace

QList<QueryItem> queryItems(const QUrl& url) {
  QList<QueryItem> items;
  if (!url.hasQuery()) return items;
  const QByteArray query = url.query(QUrl::FullyEncoded).toUtf8();
  for (const QByteArrayView part : query.split('&')) {
    const qsizetype equals = part.indexOf('=');
    if (equals < 0) {
      items.append({decoded(part), std::nullopt});
    } else {
      items.append({decoded(part.first(equals)), decoded(part.sliced(equals + 1))});
    }
  }
  return items;
}

bool isBackendCallback(const QUrl& url, const QString& host) {
  return url.scheme() == kScheme && !host.isEmpty() && url.host() == host &&
         url.path(QUrl::FullyDecoded) == kCallbackPath;
}

bool isGoogleCalendarCallback(const QUrl& url) {
  if (url.scheme() != kScheme) return false;
  const QString google = QStringLiteral("google-calendar");
  if (url.host() != google) {
    const std::optional<QueryItem> provider = firstItem(queryItems(url), QLatin1String("provider"));
    if (!provider || provider->value != google) return false;
  }
  const QString path = url.path(QUrl::FullyDecoded);
  if (path == kCallbackPath) return true;
  qsizetype from = 0;
  qsizetype to = path.size();
  while (from < to && path.at(from) == u'/') ++from;
  while (to > from && path.at(to - 1) == u'/') --to;
  return QStringView(path).sliced(from, to - from).endsWith(QLatin1String("backend/callback"));
}

std::optional<QString> refusal(const QUrl& url) {
  const QList<QueryItem> items = queryItems(url);
  const std::optional<QueryItem> connected = firstItem(items, QLatin1String("connected"));
  if (connected && connected->value == QLatin1String("1")) return std::nullopt;
  const std::optional<QueryItem> error = firstItem(items, QLatin1String("error"));
  if (error && error->value) return *error->value;
  return QStringLiteral("OAuth refusé");
}

}  // namespace OAuthCallback
