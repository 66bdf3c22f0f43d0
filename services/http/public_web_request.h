#pragma once
// One read of an outside address by the public-web fetcher: what it may
// follow, how much it may take and how long it may last. Each caller sets
// the limits of its own use (a page title, a screenshot, a ticket picture).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

// A credential for one https host and its subdomains ("uploads.linear.app"
// covers "a.uploads.linear.app"). It goes with the first request only, and
// only when that request is https to that host or a subdomain: never after a
// redirect, never to another host.
struct PublicWebAuthorization {
  QByteArray value;  // the whole header value: "Bearer <token>"
  QString host;      // lower case, without a port
};

struct PublicWebRequest {
  QUrl url;
  // https only unless set; even then an https address never leads to http.
  bool allowHttp = false;
  // Redirects followed (at most 3, whatever is asked); one more fails.
  int maxRedirects = 3;
  // The largest body taken; a longer one fails as soon as it shows, unless
  // the caller only wants its beginning (`cutAtMaxBytes`): then the first
  // maxBytes are the answer, marked incomplete.
  qint64 maxBytes = 10 * 1024 * 1024;
  bool cutAtMaxBytes = false;
  // The whole read, redirects included.
  std::chrono::milliseconds timeout{15000};
  // Media types accepted, lower case ("image/png"); any other fails before
  // its body is read. Empty: any.
  QList<QByteArray> contentTypes;
  std::optional<PublicWebAuthorization> authorization;
  // Called with the body read so far as it grows: true ends the read there
  // (the end of an HTML head, for a title). It runs on the fetcher's own
  // thread, so it must only look at its argument.
  std::function<bool(const QByteArray& body)> enough;

  // Whether the read may go to `url`: https, or http when allowed and not
  // after `previous` https (the address that redirected there, if any).
  bool allowsScheme(const QUrl& url, const QUrl& previous = {}) const;
  // Whether the authorization goes with a request to `url` in `hop` (0 for
  // the address asked, then one more for each redirect).
  bool sendsAuthorizationTo(const QUrl& url, int hop) const;
};

// What a read gave: always a 200 answer of an accepted type.
struct PublicWebAnswer {
  QUrl url;                // where it was read, after any redirect
  QByteArray contentType;  // media type, lower case, without parameters
  QByteArray charset;      // the "charset" parameter, lower case; empty when none
  QByteArray body;
  bool complete = true;  // false when `enough` or `cutAtMaxBytes` ended it early
};
