/*
 * Builds and sends the link operations that differ between services only in their path key. A
 * private helper makes the common request, and each operation adds its query if it has one and
 * performs it. The channel pointer is copied to a local first, so the client may end during the
 * wait.
 */
#include "services/clients/provider_connection_client.h"

#include "rules/core/json.h"
#include "services/http/http_address.h"

ProviderConnectionClient::ProviderConnectionClient(BackendChannel& channel, QString key)
    : channel_(&channel), key_(std::move(key)) {}

BackendRequest ProviderConnectionClient::request(QByteArray method, QStringView tail) const {
  BackendRequest out;
  out.method = std::move(method);
  // The key goes in as one identifier segment, while the fixed tail may span several, as
  // "oauth/start" does.
  out.path = BackendPath(u"api").identifier(key_).fixed(tail);
  out.timeout = BackendTimeout::standard;
  return out;
}

QCoro::Task<QUrl> ProviderConnectionClient::beginOAuth() const {
  BackendChannel* channel = channel_;
  BackendRequest start = request("POST", u"oauth/start");
  co_return decodeAuthorizationUrl(co_await channel->perform(std::move(start)));
}

QCoro::Task<QByteArray> ProviderConnectionClient::connections(QUrlQuery query) const {
  BackendChannel* channel = channel_;
  BackendRequest read = request("GET", u"connections");
  // Set afterwards because the common request starts with no query.
  read.query = std::move(query);
  co_return co_await channel->perform(std::move(read));
}

QCoro::Task<> ProviderConnectionClient::disconnect() const {
  BackendChannel* channel = channel_;
  BackendRequest remove = request("DELETE", u"connections");
  co_await channel->perform(std::move(remove));
}

QUrl ProviderConnectionClient::decodeAuthorizationUrl(const QByteArray& body) {
  const Json::Reader r(Json::parse(body), QString());
  const QString key = QStringLiteral("authorizationUrl");
  // Strict mode does not repair a malformed address as Qt's tolerant default would.
  const QUrl url(r.string(key), QUrl::StrictMode);
  // The page opens in the user's browser: only a secure page, or the stand-in.
  if (!HttpAddress::isAllowed(url)) throw DecodingError(r.pathOf(key), QStringLiteral("Invalid URL string."));
  return url;
}
