/*
 * Checks a request, then sends it hop by hop under a single deadline. send() runs the checks and
 * decides on redirects, while sendOnce() makes a new QNetworkReply for each hop and turns it into
 * an answer or an HttpTransportError. During a hop the timer, the announced length, the running
 * byte count and the sink can each abort the reply. The first of them to act is recorded, and the
 * error is thrown once the reply has finished.
 */
#include "services/http/http_transport.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <stop_token>

#include "rules/core/loc.h"
#include "services/http/http_address.h"

namespace {

constexpr int kMaxRedirects = 3;
constexpr qint64 kReadAhead = 256 * 1024;

// Other 3xx codes, such as 300 and 304, come back as plain answers even when redirects are
// followed.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Reads the status from the reply itself, because drain() needs it while the body is still
// arriving.
bool isSuccess(const QNetworkReply& reply) {
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return status >= 200 && status < 300;
}

// A line break would end the header early and let the rest of the value pass as another header.
bool safeHeaderValue(const QByteArray& value) {
  return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

// Throws at the first broken rule, before any network object is made for the request. It runs once
// per send(); redirect targets are checked in the loop there.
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
  // Matches from the scheme up to the next white space, so punctuation stuck to the URL goes with
  // it.
  static const QRegularExpression url(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.\-]*://\S*)"));
  text.replace(url, QStringLiteral("…"));
  return text.trimmed();
}

HttpTransportError failure(const QNetworkReply& reply) {
  using Kind = HttpTransportError::Kind;
  switch (reply.error()) {
    // An abort that gets this far was neither requested through the stop token nor recorded as a
    // cut; it reads as a time-out.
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
  // A negative time-out becomes 0, which sendOnce() reports as timed out without sending. The hops
  // share this deadline, so time spent on one is lost to the next.
  const QDeadlineTimer deadline(std::max(request.timeout, std::chrono::milliseconds(0)));
  const bool mayFollow = request.followRedirects && request.secrets.isEmpty();
  for (int hop = 0;; ++hop) {
    Hop got = co_await sendOnce(request, deadline);
    HttpAnswer& answer = got.answer;
    // `hop` is the number of redirects already taken: at 0, 1 and 2 another may follow, at 3 the
    // answer is returned even if it is a redirect.
    if (!mayFollow || hop >= kMaxRedirects || !isRedirect(answer.status)) co_return answer;
    // A relative location is resolved against the URL of this hop, not of the first one.
    const QUrl target = request.url.resolved(got.location);
    if (request.url.scheme() != QLatin1String("https") || target.scheme() != QLatin1String("https") ||
        !HttpAddress::isAllowed(target)) {
      co_return answer;
    }
    request.url = target;
    // Only a 303 turns the request into a GET without a body; the other redirects repeat the
    // method and the body.
    if (answer.status == 303) {
      request.method = "GET";
      request.body.clear();
    }
  }
}

QCoro::Task<HttpTransport::Hop> HttpTransport::sendOnce(HttpRequest request, QDeadlineTimer deadline) {
  using Kind = HttpTransportError::Kind;
  if (request.stop.stop_requested()) throw HttpTransportError(Kind::other, Loc::text("Requête abandonnée."));
  if (deadline.hasExpired()) throw HttpTransportError(Kind::timedOut);

  QNetworkRequest wire(request.url);
  wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  wire.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  wire.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  for (const auto& [name, value] : request.headers) wire.setRawHeader(name, value);
  for (const SecretHeader& secret : request.secrets) wire.setRawHeader(secret.name, secret.value);
  if (!options_.extraTrustedCertificates.isEmpty()) {
    // Works on a copy of the default configuration, so the extra certificates apply to this
    // request alone.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(options_.extraTrustedCertificates);
    wire.setSslConfiguration(tls);
  }

  QNetworkReply* sent = request.body.isEmpty()
                            ? manager_->sendCustomRequest(wire, request.method)
                            : manager_->sendCustomRequest(wire, request.method, request.body);
  // Deletion is deferred because the coroutine may resume from within one of the reply's own
  // signals.
  const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
      sent, [](QNetworkReply* r) { r->deleteLater(); });
  // Qt reads ahead no further than this before the body is taken from it, so
  // that what is measured below is all there is in memory.
  sent->setReadBufferSize(kReadAhead);
  // Declared after `reply`, so it is unregistered before the reply is given up. The abort runs on
  // the thread that requests the stop, which must therefore be the transport's.
  std::stop_callback abandon(request.stop, [sent] { sent->abort(); });

  // Why the reply was cut short, when it was.
  enum class Cut { none, deadline, oversized, sinkFailed };
  // Shared with the handlers, which stay connected until the deferred deletion and so can outlive
  // this frame.
  const auto cut = std::make_shared<Cut>(Cut::none);
  const auto cutShort = [sent, cut](Cut why) {
    // The first cause wins. It is recorded before abort(), whose signals may call drain() again.
    if (*cut != Cut::none) return;
    *cut = why;
    sent->abort();
  };
  QTimer expiry;
  expiry.setSingleShot(true);
  QObject::connect(&expiry, &QTimer::timeout, sent, [cutShort] { cutShort(Cut::deadline); });
  expiry.start(std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));

  const qint64 most = std::max<qint64>(request.maxBodyBytes, 0);
  QObject::connect(sent, &QNetworkReply::metaDataChanged, sent, [sent, most, cutShort] {
    bool known = false;
    // Equality passes: 4096 announced against a limit of 4096 goes on, against 4095 it is cut. An
    // answer without a length is left to the count in drain().
    const qint64 announced = sent->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > most) cutShort(Cut::oversized);
  });
  // The body is taken as it comes: a 2xx into the sink when there is one,
  // anything else into memory, never past the limit.
  const auto body = std::make_shared<QByteArray>();
  const auto taken = std::make_shared<qint64>(0);
  const auto drain = [sent, sink = request.bodySink, body, taken, most, cut, cutShort] {
    if (*cut != Cut::none) return;
    const QByteArray chunk = sent->readAll();
    if (chunk.isEmpty()) return;
    *taken += chunk.size();
    // Checked before the chunk is stored, so the excess reaches neither memory nor the sink.
    if (*taken > most) return cutShort(Cut::oversized);
    if (!sink || !isSuccess(*sent)) {
      body->append(chunk);
    } else if (sink->write(chunk) != chunk.size()) {
      cutShort(Cut::sinkFailed);
    }
  };
  QObject::connect(sent, &QNetworkReply::readyRead, sent, drain);
  co_await reply.get();
  expiry.stop();
  // A stop takes precedence over a recorded cut and over an answer that finished meanwhile.
  if (request.stop.stop_requested()) throw HttpTransportError(Kind::other, Loc::text("Requête abandonnée."));
  // Takes what is left after the last readyRead. It can still find the body too large or the sink
  // failing, so it comes before the switch.
  drain();
  switch (*cut) {
    case Cut::deadline:
      throw HttpTransportError(Kind::timedOut);
    case Cut::oversized:
      throw HttpTransportError(Kind::other, Loc::text("Réponse trop volumineuse."));
    case Cut::sinkFailed:
      throw HttpTransportError(Kind::other, Loc::text("Écriture de la réponse impossible."));
    case Cut::none:
      break;
  }

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Network and proxy errors (below 200) can strike after the status line,
  // a time-out in the middle of the body for one; the others mirror the status.
  if (!status.isValid() || (reply->error() != QNetworkReply::NoError && reply->error() < 200)) {
    throw failure(*reply);
  }
  Hop hop;
  hop.answer.status = status.toInt();
  hop.answer.body = std::move(*body);
  // Names are lowered because HttpAnswer::header() compares them exactly.
  for (const auto& [name, value] : reply->rawHeaderPairs())
    hop.answer.headers.append({name.toLower(), value});
  hop.location = QUrl::fromEncoded(reply->rawHeader("location"), QUrl::StrictMode);
  co_return hop;
}
