#pragma once
// One HTTP request as every service client hands it to the transport.

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <chrono>
#include <stop_token>
#include <utility>

class QIODevice;

// A header whose value is a secret (a bearer key, a sign-up value). The
// transport sends it only when the request goes to `origin` (same scheme, host
// and port), never across a redirect, and never writes it anywhere.
struct SecretHeader {
  QByteArray name;  // "authorization", "x-signup-secret"
  QByteArray value;
  QUrl origin;  // the root the secret was issued for; its path does not matter

  // "authorization: Bearer <key>", bound to the origin of `root`.
  static SecretHeader bearer(const QString& key, const QUrl& root);
};

struct HttpRequest {
  static constexpr qint64 kDefaultMaxBodyBytes = 8 * 1024 * 1024;

  QByteArray method = "GET";
  QUrl url;
  // Plain headers, names as written ("content-type"). "authorization" is
  // never a plain header: the transport refuses it there.
  QList<std::pair<QByteArray, QByteArray>> headers;
  QList<SecretHeader> secrets;
  QByteArray body;  // sent only when not empty
  // The whole exchange lasts at most this, from the first byte sent to the
  // answer's last byte, redirects included: a server that keeps the request
  // alive with a byte now and then fails at it all the same.
  std::chrono::milliseconds timeout{20000};
  // Follows https -> https redirects, at most 3, and only when the request
  // carries no secret; any other 3xx comes back as the answer.
  bool followRedirects = false;
  // A request stopped through this token is abandoned: its reply is aborted
  // and the send fails.
  std::stop_token stop;
  // The largest body taken, as it comes out of any decompression: an answer
  // that announces more, or brings more, is abandoned at once, and the send
  // fails. No answer is taken whole before it is measured.
  qint64 maxBodyBytes = kDefaultMaxBodyBytes;
  // Where the body of a 2xx answer is written as it arrives, instead of into
  // HttpAnswer::body: a download too large to hold in memory. The device must
  // stay open until the send ends; a failed write abandons the request, and
  // the send fails. Other answers keep their body in HttpAnswer::body.
  QIODevice* bodySink = nullptr;
};
