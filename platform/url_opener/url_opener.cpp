#include "platform/url_opener/url_opener.h"

#include "rules/calendar/meeting_detector.h"

bool UrlOpener::open(const QUrl& url) { return isAllowed(url) && launch(url); }

bool UrlOpener::isAllowed(const QUrl& url) {
  if (!url.isValid() || url.isRelative()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) return !url.host().isEmpty();
  // A new mail may name no one yet and carry only its body.
  if (scheme == QLatin1String("mailto")) return !url.path().isEmpty() || !url.query().isEmpty();
  if (MeetingDetector::linkSchemes().contains(scheme)) return !url.path().isEmpty();
  return false;
}
