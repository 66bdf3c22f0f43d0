/*
 * Judges addresses from the parsed QUrl alone, without looking any name up.
 */
#include "services/http/http_address.h"

#include <QHostAddress>

namespace HttpAddress {

namespace {

// Port 443 fills in for a missing https port and 80 for http, so a written default equals an
// omitted one; other schemes give -1.
int effectivePort(const QUrl& url) {
  const QString scheme = url.scheme();
  return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

}  // namespace

bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  // QUrl gives IPv6 hosts without brackets; anything else that parses is an address.
  return address.setAddress(host) && address.isLoopback();
}

bool isAllowed(const QUrl& url) {
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.isValid() && b.isValid() && a.scheme() == b.scheme() && !a.host().isEmpty() &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && effectivePort(a) == effectivePort(b);
}

}  // namespace HttpAddress
