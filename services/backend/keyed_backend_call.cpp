#include "services/backend/keyed_backend_call.h"

#include "rules/core/json.h"

namespace KeyedBackendCall {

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
  if (call.json) {
    http.headers = {{QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json")}};
    http.body = Json::serialize(*call.json);
  }
  http.timeout = timeout;
  return http;
}

QCoro::Task<HttpAnswer> send(HttpTransport& transport, Call call, QUrl root) {
  HttpRequest http = request(call, root);
  QCoro::Task<HttpAnswer> sending = transport.send(std::move(http));
  co_return co_await sending;
}

}  // namespace KeyedBackendCall
