#include "services/http/http_transport.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <memory>
#include <stop_token>

#include "rules/core/loc.h"
#include "services/http/http_address.h"

namespace {

constexpr int kMaxRedirects = 3;

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSuccess(const QNetworkReply& reply) {
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return status >= 200 && status < 300;
}

bool safeHeaderValue(const QByteArray& value) {
  return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

void refuseUnsafe(const HttpRequest& request) {
  using Kind = HttpTransportError::Kind;
  if (!HttpAddress::isAllowed(request.url)) throw HttpTransportError(Kind::refused);
  for (const auto& [name, value] : request.headers) {
    if (name.compare("authorization", Qt::CaseInsensitive) == 0 || !safeHeaderValue(name) ||
        !safeHeaderValue(value)) {
      throw HttpTransportError(Kind::refused, Loc::text("Requête refusée : en-tête non autorisé."));
    }
  }
  for (const SecretHeader& secret : request.secrets) {
    if (!HttpAddress::sameOrigin(secret.origin, request.url)) {
      throw HttpTransportError(Kind::refused, Loc::text("Requête refusée : clé d'une autre adresse."));
    }
    if (!safeHeaderValue(secret.name) || !safeHeaderValue(secret.value)) {
      throw HttpTransportError(Kind::refused, Loc::text("Requête refusée : en-tête non autorisé."));
    }
  }
}

// Qt's texts sometimes quote the URL, which may carry identifiers.
QString withoutUrls(QString text) {
  static const QRegularExpression url(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.\-]*://\S*)"));
  text.replace(url, QStringLiteral("…"));
  return text.trimmed();
}

HttpTransportError failure(const QNetworkReply& reply) {
  using Kind = HttpTransportError::Kind;
  switch (reply.error()) {
    // The transfer time-out aborts the reply; nothing else here cancels one.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
      return HttpTransportError(Kind::timedOut);
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
      return HttpTransportError(Kind::unreachable);
    case QNetworkReply::SslHandshakeFailedError:
      return HttpTransportError(Kind::tls);
    default:
      return HttpTransportError(Kind::other, withoutUrls(reply.errorString()));
  }
}

}  // namespace

HttpTransport::HttpTransport(QObject* parent) : HttpTransport(Options{}, parent) {}

HttpTransport::HttpTransport(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), manager_(new QNetworkAccessManager(this)) {
  // Every redirect is decided here, hop by hop.
  manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpTransport::~HttpTransport() = default;

QCoro::Task<HttpAnswer> HttpTransport::send(HttpRequest request) {
  refuseUnsafe(request);
  const bool mayFollow = request.followRedirects && request.secrets.isEmpty();
  for (int hop = 0;; ++hop) {
    Hop got = co_await sendOnce(request);
    HttpAnswer& answer = got.answer;
    if (!mayFollow || hop >= kMaxRedirects || !isRedirect(answer.status)) co_return answer;
    const QUrl target = request.url.resolved(got.location);
    if (request.url.scheme() != QLatin1String("https") || target.scheme() != QLatin1String("https") ||
        !HttpAddress::isAllowed(target)) {
      co_return answer;
    }
    request.url = target;
    if (answer.status == 303) {
      request.method = "GET";
      request.body.clear();
    }
  }
}

QCoro::Task<HttpTransport::Hop> HttpTransport::sendOnce(HttpRequest request) {
  QNetworkRequest wire(request.url);
  wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  wire.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  wire.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  wire.setTransferTimeout(static_cast<int>(request.timeout.count()));
  for (const auto& [name, value] : request.headers) wire.setRawHeader(name, value);
  for (const SecretHeader& secret : request.secrets) wire.setRawHeader(secret.name, secret.value);
  if (!options_.extraTrustedCertificates.isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(options_.extraTrustedCertificates);
    wire.setSslConfiguration(tls);
  }

  QNetworkReply* sent = request.body.isEmpty()
                            ? manager_->sendCustomRequest(wire, request.method)
                            : manager_->sendCustomRequest(wire, request.method, request.body);
  const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
      sent, [](QNetworkReply* r) { r->deleteLater(); });
  std::stop_callback abandon(request.stop, [sent] { sent->abort(); });
  const auto oversized = std::make_shared<bool>(false);
  if (request.maxBodyBytes) {
    QObject::connect(sent, &QNetworkReply::downloadProgress, sent,
                     [sent, oversized, most = *request.maxBodyBytes](qint64 received, qint64 total) {
                       if (received <= most && total <= most) return;
                       *oversized = true;
                       sent->abort();
                     });
  }
  // A 2xx body goes to the sink as it comes, so that it never piles up here.
  const auto sinkFailed = std::make_shared<bool>(false);
  const auto drain = [sent, sink = request.bodySink, sinkFailed] {
    if (*sinkFailed || !isSuccess(*sent)) return;
    const QByteArray chunk = sent->readAll();
    if (sink->write(chunk) == chunk.size()) return;
    *sinkFailed = true;
    sent->abort();
  };
  if (request.bodySink) QObject::connect(sent, &QNetworkReply::readyRead, sent, drain);
  co_await reply.get();
  if (request.stop.stop_requested()) {
    throw HttpTransportError(HttpTransportError::Kind::other, Loc::text("Requête abandonnée."));
  }
  if (*oversized) {
    throw HttpTransportError(HttpTransportError::Kind::other, Loc::text("Réponse trop volumineuse."));
  }
  if (*sinkFailed) {
    throw HttpTransportError(HttpTransportError::Kind::other,
                             Loc::text("Écriture de la réponse impossible."));
  }

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Network and proxy errors (below 200) can strike after the status line,
  // a time-out in the middle of the body for one; the others mirror the status.
  if (!status.isValid() || (reply->error() != QNetworkReply::NoError && reply->error() < 200)) {
    throw failure(*reply);
  }
  Hop hop;
  hop.answer.status = status.toInt();
  if (request.bodySink && isSuccess(*reply)) {
    drain();
    if (*sinkFailed) {
      throw HttpTransportError(HttpTransportError::Kind::other,
                               Loc::text("Écriture de la réponse impossible."));
    }
  } else {
    hop.answer.body = reply->readAll();
  }
  for (const auto& [name, value] : reply->rawHeaderPairs())
    hop.answer.headers.append({name.toLower(), value});
  hop.location = QUrl::fromEncoded(reply->rawHeader("location"), QUrl::StrictMode);
  co_return hop;
}
