/*
 * Reads, binds and writes back a client's key, and turns a Call and a root into one HTTP request.
 * The request builder and send never consult HeldKey, so a client must ask mayGoTo before it puts
 * a key in a Call.
 */
#include "services/backend/keyed_backend_call.h"

#include "rules/core/json.h"

namespace KeyedBackendCall {

std::optional<HeldKey> HeldKey::fromItem(const std::optional<QString>& item) {
  if (!item) return std::nullopt;
  // The record form is tried first, because whatever doesn't decode is taken as a plain key.
  if (const std::optional<BackendKey> record = BackendKey::decode(*item)) {
    // Ends here instead of falling through, which would make the record's whole text the key.
    if (record->apiKey.isEmpty()) return std::nullopt;
    return HeldKey{record->apiKey, record->origin};
  }
  if (item->isEmpty()) return std::nullopt;
  return HeldKey{*item, std::nullopt};
}

HeldKey HeldKey::issuedBy(const QString& apiKey, const QUrl& root) {
  return {apiKey, BackendKey::issuedBy(apiKey, root).origin};
}

QString HeldKey::item() const { return origin ? BackendKey{apiKey, *origin}.encode() : apiKey; }

HeldKey HeldKey::boundTo(const QUrl& root) const { return origin ? *this : issuedBy(apiKey, root); }

HeldKey HeldKey::afterReading(const std::optional<HeldKey>& current, const HeldKey& stored) {
  // Holding k1 bound and reading plain k1 keeps the binding; reading k2, or a bound k1, replaces
  // what was held.
  const bool boundHere = current && current->isBound() && !stored.isBound() && current->apiKey == stored.apiKey;
  return boundHere ? *current : stored;
}

// An empty URL is still a present origin, so such a key is compared with the root and not treated
// as unbound.
bool HeldKey::mayGoTo(const QUrl& root) const { return !origin || BackendKey{apiKey, *origin}.isFor(root); }

std::optional<QUrl> root(const BackendSettings& settings, const Preferences& preferences) {
  return BackendSettings::usableRoot(settings.baseURL(preferences));
}

HttpRequest request(const Call& call, const QUrl& root) {
  HttpRequest http;
  http.method = call.method;
  http.url = BackendEndpoint::url(call.path, root);
  if (!call.query.isEmpty()) http.url.setQuery(call.query);
  if (!call.bearer.isEmpty()) http.secrets.append(SecretHeader::bearer(call.bearer, root));
  if (!call.signupSecret.isEmpty())
    http.secrets.append({QByteArrayLiteral("x-signup-secret"), call.signupSecret.toUtf8(), root});
  // Tests for presence, not content: a JSON null is still sent as a body.
  if (call.json) {
    http.headers = {{QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json")}};
    http.body = Json::serialize(*call.json);
  }
  http.timeout = timeout;
  return http;
}

// The call and the root are taken by value so that the coroutine owns them while suspended; the
// transport is only referenced and must outlive the task.
QCoro::Task<HttpAnswer> send(HttpTransport& transport, Call call, QUrl root) {
  HttpRequest http = request(call, root);
  QCoro::Task<HttpAnswer> sending = transport.send(std::move(http));
  co_return co_await sending;
}

}  // namespace KeyedBackendCall
