#pragma once
// Finds the video-meeting link in an event's texts or in any free text.
//
// A web service is recognised by the shape of its link: its host, on whole
// DNS labels ("evilzoom.us" is not Zoom), followed by a slash and a path.
// When several services appear, the link written first wins. FaceTime words
// ("facetime:" or "facetime-audio:") win over any web link.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/calendar/meeting_link.h"
#include "rules/quest/day_event.h"

namespace MeetingDetector {

// The link of one text, or none. Web links come back as http or https only
// (a scheme-less link gets "https://"); FaceTime links keep their own scheme.
std::optional<MeetingLink> detect(const QString& text);

// The first text, in list order, that holds a link gives it; absent and empty
// texts are skipped.
std::optional<MeetingLink> detect(const QList<std::optional<QString>>& texts);

// An event's place, notes and URL, in that order; its title and attendees are
// not searched.
std::optional<MeetingLink> detect(const DayEvent& event);

// The schemes of the meeting links that are not web links ("facetime",
// "facetime-audio"), lower case, without the colon.
const QStringList& linkSchemes();

}  // namespace MeetingDetector
