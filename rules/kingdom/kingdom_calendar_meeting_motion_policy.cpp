/*
 * Decides by looking for one address common to the attendees and the user, unless the switch
 * settles it first.
 */
#include "rules/kingdom/kingdom_calendar_meeting_motion_policy.h"

#include "rules/core/text.h"

namespace KingdomCalendarMeetingMotionPolicy {

namespace {

QString folded(const QString& address) { return Text::fold(Text::trimWhitespaceAndNewlines(address)); }

}  // namespace

bool allows(const QStringList& attendeeEmails, const QSet<QString>& identityEmails,
            bool animateMeetingsWithoutCurrentUser) {
  if (animateMeetingsWithoutCurrentUser) return true;
  QSet<QString> own;
  // Both sides go through folded(); normalizing only one would make addresses that differ in case
  // or accents miss each other.
  for (const QString& address : identityEmails) own.insert(folded(address));
  for (const QString& address : attendeeEmails) {
    if (own.contains(folded(address))) return true;
  }
  return false;
}

}  // namespace KingdomCalendarMeetingMotionPolicy
