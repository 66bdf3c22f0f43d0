/*
 * Turns the pipeline operations into requests on the backend channel: a read that is decoded into
 * a response, and a call to the method and address an item's action describes. An action is
 * checked before it is sent, and one that cannot be used ends in the missing-endpoint error.
 */
#include "services/pipeline/kelvara_integration_pipeline_client.h"

#include <QRegularExpression>

#include "services/http/http_address.h"
#include "services/pipeline/integration_pipeline_client_error.h"

namespace {

IntegrationPipelineClientError missingEndpoint() {
  return IntegrationPipelineClientError(IntegrationPipelineClientError::Kind::missingActionEndpoint);
}

}  // namespace

QCoro::Task<IntegrationPipelineResponse> KelvaraIntegrationPipelineClient::pipeline(
    bool force, QStringList providers, std::optional<QString> workspaceID) {
  BackendRequest read{"GET", BackendPath(u"api/integrations/pipeline"), {}, {}, BackendTimeout::pipeline};
  read.maxBodyBytes = BackendBodyLimit::pipeline;
  if (force) read.query.addQueryItem(QStringLiteral("force"), QStringLiteral("1"));
  if (!providers.isEmpty()) {
    // Encoded beforehand, as the query expects; the comma is spared because it separates the
    // names.
    read.query.addQueryItem(QStringLiteral("providers"),
                            QString::fromUtf8(QUrl::toPercentEncoding(providers.join(u','), ",")));
  }
  if (workspaceID && !workspaceID->isEmpty()) {
    read.query.addQueryItem(QStringLiteral("workspaceId"),
                            QString::fromUtf8(QUrl::toPercentEncoding(*workspaceID)));
  }
  const QByteArray body = co_await channel_.perform(std::move(read));
  co_return IntegrationPipelineResponse::decode(body, channel_.timeZone());
}

QCoro::Task<> KelvaraIntegrationPipelineClient::perform(IntegrationPipelineAction action) {
  // Checked before the auth is awaited, so an incomplete action costs no wait.
  if (!action.href || !action.method || !isMethodToken(*action.method)) throw missingEndpoint();
  const BackendAuth auth = co_await channel_.auth();
  std::optional<QUrl> url = actionURL(*action.href, auth.root);
  if (!url) throw missingEndpoint();
  // Named, not temporaries in the co_await (see BackendChannel).
  QByteArray method = action.method->toLatin1();
  co_await channel_.performAt(std::move(method), std::move(*url), auth, BackendTimeout::pipeline);
}

// An href with a scheme is taken whole. Otherwise "items/1/" becomes "/items/1" and is resolved
// against the root, whose own path the leading slash replaces.
std::optional<QUrl> KelvaraIntegrationPipelineClient::actionURL(const QString& href, const QUrl& root) {
  const QUrl whole(href, QUrl::StrictMode);
  QUrl url;
  if (whole.isValid() && !whole.scheme().isEmpty()) {
    url = whole;
  } else {
    QString path = href;
    if (!path.startsWith(u'/')) {
      while (path.endsWith(u'/')) path.chop(1);
      path.prepend(u'/');
    }
    const QUrl reference(path, QUrl::StrictMode);
    if (!reference.isValid()) return std::nullopt;
    url = root.resolved(reference);
  }
  // Applies to both kinds of href.
  if (!HttpAddress::isAllowed(url)) return std::nullopt;
  return url;
}

// \z is stricter than $, which would let a final line break through; the + refuses an empty
// method.
bool KelvaraIntegrationPipelineClient::isMethodToken(const QString& method) {
  static const QRegularExpression token(QStringLiteral(R"(\A[A-Za-z0-9!#$%&'*+\-.^_`|~]+\z)"));
  return token.match(method).hasMatch();
}
