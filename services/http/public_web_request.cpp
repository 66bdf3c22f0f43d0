/*
 * Judges a hop by its scheme, its number and its host name alone, and each test refuses whatever
 * it does not expressly accept.
 */
#include "services/http/public_web_request.h"

namespace {

const QLatin1String kHttps("https");
const QLatin1String kHttp("http");

}  // namespace

bool PublicWebRequest::allowsScheme(const QUrl& target, const QUrl& previous) const {
  const QString scheme = target.scheme();
  if (scheme == kHttps) return true;
  if (scheme != kHttp || !allowHttp) return false;
  return previous.isEmpty() || previous.scheme() == kHttp;
}

bool PublicWebRequest::sendsAuthorizationTo(const QUrl& target, int hop) const {
  if (!authorization || hop != 0 || target.scheme() != kHttps) return false;
  const QString bound = authorization->host.toLower();
  if (bound.isEmpty()) return false;
  const QString host = target.host(QUrl::EncodeUnicode).toLower();
  // The added dot keeps the match on whole labels: bound to "a.org", "x.a.org" passes and "xa.org"
  // does not.
  return host == bound || host.endsWith(u'.' + bound);
}
