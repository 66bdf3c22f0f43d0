/*
 * Sorts a returned URL by scheme, host and path, and separately reads the query items it carries.
 * The readers do not look at the address, so a reader's answer has meaning only for a URL of its
 * own kind. stateOf works on the authorization page, and its result is what readBackend expects as
 * pendingState.
 */
#include "rules/linear/linear_oauth_callback.h"

#include <QList>

#include "rules/core/loc.h"
#include "rules/core/url_query.h"

namespace LinearOAuthCallback {
namespace {

using UrlQuery::items;

std::optional<QString> valueOf(const QList<UrlQuery::Item>& read, const char* name) {
  return UrlQuery::valueOf(read, QString::fromLatin1(name));
}

}  // namespace

Kind kind(const QUrl& url) {
  if (url.scheme() != QStringLiteral("kelvara") || url.host() != QStringLiteral("linear")) return Kind::other;
  const QString path = url.path();
  if (path == QStringLiteral("/backend/callback")) return Kind::backend;
  if (path == QStringLiteral("/oauth/callback")) return Kind::local;
  return Kind::other;
}

BackendReturn readBackend(const QUrl& url, const std::optional<QString>& pendingState) {
  const QList<UrlQuery::Item> read = items(url);
  BackendReturn answer;
  // An absent item is unequal to any text, so a missing "connected" and one without a value both
  // count as not connected.
  answer.connected = valueOf(read, "connected") == QStringLiteral("1");
  if (answer.connected) {
    answer.workspaceID = valueOf(read, "workspaceId");
    return answer;
  }
  const std::optional<QString> state = valueOf(read, "state");
  // Two absent optionals compare equal, so pendingState is tested first: otherwise a return
  // without a state would match a flow that had none.
  const bool checked = pendingState && state == pendingState;
  // An empty "error=" stays empty, since value_or replaces only an absent value.
  answer.refusal = (checked ? valueOf(read, "error") : std::nullopt).value_or(Loc::text("OAuth refusé"));
  return answer;
}

std::optional<QString> stateOf(const QUrl& page) {
  std::optional<QString> state = valueOf(items(page), "state");
  // An empty state would match any return that names none.
  if (state && state->isEmpty()) state.reset();
  return state;
}

LocalReturn readLocal(const QUrl& url) {
  const QList<UrlQuery::Item> read = items(url);
  return {!read.isEmpty(), valueOf(read, "error"), valueOf(read, "code"), valueOf(read, "state")};
}

}  // namespace LinearOAuthCallback
