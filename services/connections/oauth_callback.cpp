/*
 * Decides whether a returning URL belongs to a given flow, then whether it reports a link or a
 * refusal; it keeps no state, so the stores must check that a flow is waiting.
 */
#include "services/connections/oauth_callback.h"

#include "rules/core/loc.h"
#include "rules/core/url_query.h"

namespace OAuthCallback {

namespace {

const QString kScheme = QStringLiteral("kelvara");
const QString kCallbackPath = QStringLiteral("/backend/callback");

}  // namespace

bool isBackendCallback(const QUrl& url, const QString& host) {
  // An empty host is refused outright, or "kelvara:/backend/callback" would match it.
  return url.scheme() == kScheme && !host.isEmpty() && url.host() == host &&
         url.path(QUrl::FullyDecoded) == kCallbackPath;
}

bool isGoogleCalendarCallback(const QUrl& url) {
  if (url.scheme() != kScheme) return false;
  const QString google = QStringLiteral("google-calendar");
  if (url.host() != google) {
    if (UrlQuery::valueOf(UrlQuery::items(url), u"provider") != google) return false;
  }
  const QString path = url.path(QUrl::FullyDecoded);
  if (path == kCallbackPath) return true;
  // Trims by index: "/app/backend/callback/" becomes "app/backend/callback". A path of slashes
  // alone ends with from equal to to, an empty slice that fails the suffix check.
  qsizetype from = 0;
  qsizetype to = path.size();
  while (from < to && path.at(from) == u'/') ++from;
  while (to > from && path.at(to - 1) == u'/') --to;
  return QStringView(path).sliced(from, to - from).endsWith(QLatin1String("backend/callback"));
}

std::optional<QString> refusal(const QUrl& url) {
  const QList<UrlQuery::Item> items = UrlQuery::items(url);
  if (UrlQuery::valueOf(items, u"connected") == QLatin1String("1")) return std::nullopt;
  return UrlQuery::valueOf(items, u"error").value_or(Loc::text("OAuth refusé"));
}

}  // namespace OAuthCallback
