#pragma once
// The one way the app speaks HTTP: one QNetworkAccessManager, awaited with
// QCoro. Every service client sends through the instance the application
// object makes.
//
// The rules it keeps for every request, before anything is sent:
// - only https, or plain http to a loopback host (HttpAddress::isAllowed);
// - a SecretHeader only to its own origin; "authorization" only as a secret;
// - no header value with a line break or a NUL;
// - no redirect is followed unless the request asks and carries no secret,
//   and then only https -> https, at most 3 hops, each hop checked again;
// - no cookies are kept or sent;
// - the whole exchange, redirects included, ends by the request's time-out,
//   and no answer body grows past the request's limit (8 MiB unless it says).
// Nothing here logs. Failures throw HttpTransportError (never sent, time-out,
// unreachable, TLS, else Qt's text without the URL); every status, 3xx and
// errors included, comes back as an HttpAnswer for the caller to judge.
//
// Everything runs on the thread that owns the transport (the main thread);
// the network work itself is asynchronous.

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QSslCertificate>

#include "services/http/http_answer.h"
#include "services/http/http_request.h"
#include "services/http/http_transport_error.h"

class QNetworkAccessManager;

class HttpTransport : public QObject {
  Q_OBJECT

 public:
  struct Options {
    // Certificates trusted besides the system's: only tests that serve TLS on
    // loopback set them.
    QList<QSslCertificate> extraTrustedCertificates;
  };

  explicit HttpTransport(QObject* parent = nullptr);
  HttpTransport(Options options, QObject* parent = nullptr);
  ~HttpTransport() override;

  // Takes the request by value: the caller's copy may go away while this
  // waits. The transport must outlive the task. Virtual so that tests can
  // watch what is sent.
  virtual QCoro::Task<HttpAnswer> send(HttpRequest request);

 private:
  struct Hop {
    HttpAnswer answer;
    QUrl location;  // of a 3xx, as sent (maybe relative)
  };
  QCoro::Task<Hop> sendOnce(HttpRequest request, QDeadlineTimer deadline);

  Options options_;
  QNetworkAccessManager* manager_;
};
