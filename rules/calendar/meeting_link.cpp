/*
 * Gives each meeting service its display name and decides whether a link can be joined from here.
 */
#include "rules/calendar/meeting_link.h"

QString label(MeetingProvider provider) {
  switch (provider) {
    case MeetingProvider::zoom:
      return QStringLiteral("Zoom");
    case MeetingProvider::meet:
      return QStringLiteral("Google Meet");
    case MeetingProvider::teams:
      return QStringLiteral("Teams");
    case MeetingProvider::webex:
      return QStringLiteral("Webex");
    case MeetingProvider::whereby:
      return QStringLiteral("Whereby");
    case MeetingProvider::jitsi:
      return QStringLiteral("Jitsi");
    case MeetingProvider::facetime:
      return QStringLiteral("FaceTime");
  }
  // Reached only by a value outside the enum, which gets a null label.
  return {};
}

// FaceTime fails on its scheme; a web address also needs a host.
bool MeetingLink::isJoinable() const {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
         !url.host().isEmpty();
}
