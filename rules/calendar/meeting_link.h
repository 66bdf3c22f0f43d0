#pragma once
// The video-meeting link of an event or a text: its service and the URL to open.

#include <QString>
#include <QUrl>

#include "rules/core/enum_coding.h"

enum class MeetingProvider { zoom, meet, teams, webex, whereby, jitsi, facetime };

template <>
struct EnumTable<MeetingProvider> {
  static constexpr EnumCase<MeetingProvider> cases[] = {
      {MeetingProvider::zoom, "zoom"},        {MeetingProvider::meet, "meet"},
      {MeetingProvider::teams, "teams"},      {MeetingProvider::webex, "webex"},
      {MeetingProvider::whereby, "whereby"},  {MeetingProvider::jitsi, "jitsi"},
      {MeetingProvider::facetime, "facetime"}};
};

// "Google Meet", "FaceTime", ...: the name shown on join buttons.
QString label(MeetingProvider provider);

inline size_t qHash(MeetingProvider provider, size_t seed = 0) noexcept {
  return ::qHash(int(provider), seed);
}

struct MeetingLink {
  MeetingProvider provider = MeetingProvider::zoom;
  QUrl url;

  // Only http and https links may be handed to the desktop's URL handler; a
  // FaceTime link is recognised (so it is not mistaken for a page to preview)
  // but there is nothing on this desktop to join it with.
  bool isJoinable() const;

  bool operator==(const MeetingLink&) const = default;
};
