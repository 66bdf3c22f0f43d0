#include "services/backend/backend_channel.h"

#include "rules/core/json.h"
#include "services/backend/backend_status.h"
#include "services/http/http_address.h"

BackendChannel::BackendChannel(BackendAccount& account, HttpTransport& transport, const Clock& clock)
    : account_(account), transport_(transport), clock_(clock) {}

HttpRequest BackendChannel::httpRequest(const BackendRequest& request, const BackendAuth& auth) {
  HttpRequest http;
  http.method = request.method;
  http.url = BackendEndpoint::url(request.path, auth.root);
  if (!request.query.isEmpty()) http.url.setQuery(request.query);
  http.secrets = {SecretHeader::bearer(auth.apiKey, auth.root)};
  if (request.json) {
    http.headers = {{QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json")}};
    http.body = Json::serialize(*request.json);
  }
  http.timeout = request.timeout;
  http.maxBodyBytes = request.maxBodyBytes;
  return http;
}

QCoro::Task<QByteArray> BackendChannel::perform(BackendRequest request) {
  const BackendAuth auth = co_await account_.backendAuth();
  HttpRequest http = httpRequest(request, auth);
  const HttpAnswer answer = co_await transport_.send(std::move(http));
  co_return BackendStatus::check(answer);
}

QCoro::Task<BackendAuth> BackendChannel::auth() { return account_.backendAuth(); }

QCoro::Task<QByteArray> BackendChannel::performAt(QByteArray method, QUrl url, BackendAuth auth,
                                                  std::chrono::milliseconds timeout) {
  HttpRequest http;
  http.method = std::move(method);
  http.url = std::move(url);
  if (HttpAddress::sameOrigin(http.url, auth.root))
    http.secrets = {SecretHeader::bearer(auth.apiKey, auth.root)};
  http.timeout = timeout;
  http.maxBodyBytes = BackendBodyLimit::standard;
  const HttpAnswer answer = co_await transport_.send(std::move(http));
  co_return BackendStatus::check(answer);
}
