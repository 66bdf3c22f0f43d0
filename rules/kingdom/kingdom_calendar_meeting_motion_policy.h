#pragma once
// Whether a calendar meeting may make people walk on the kingdom map.

#include <QSet>
#include <QString>
#include <QStringList>

namespace KingdomCalendarMeetingMotionPolicy {

// With the switch on, every meeting may. With it off, only a meeting one of
// whose attendees is one of the user's own addresses; addresses compare
// trimmed and folded for case and accents, so without any known address of
// the user no meeting may.
bool allows(const QStringList& attendeeEmails, const QSet<QString>& identityEmails,
            bool animateMeetingsWithoutCurrentUser);

}  // namespace KingdomCalendarMeetingMotionPolicy
