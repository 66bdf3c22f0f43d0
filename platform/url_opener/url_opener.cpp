#include "platform/url_opener/url_opener.h"

#include "rules/calendar/meeting_detector.h"

bool UrlOpener::open(const QUrl& url) { return isAllowed(url) && launch(url); }

bool UrlOpener::isAllowed(const QUrl& url) {
  if (!url.isValid() || url.isRelative()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) return !url.host().isEmpty();
  if (scheme == QLatin1String("mailto") || MeetingDetector::linkSchemes().contains(scheme)) {
    return !url.path().isEmpty();
  }
  return false;
}
