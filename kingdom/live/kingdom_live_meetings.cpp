// Calendar meetings: when a meeting is under way or starts within the
// minute, each attendee walks to the personal realm with the quest's name and
// stays there until the meeting ends; once per attendee and start. There is
// no priming: the first rebuild already sends a meeting in progress.

#include "data/kingdom_actor_identity_store.h"
#include "kingdom/live/kingdom_live_store.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_calendar_meeting_motion_policy.h"

namespace {

constexpr double kLeadSeconds = 60;
// Above this many keys, only the most recently added are kept.
constexpr qsizetype kMeetingKeyLimit = 120;
constexpr qsizetype kMeetingKeysKept = 80;

}  // namespace

void KingdomLiveStore::ingestCalendarMeetings(const KingdomRealmSnapshot& snapshot,
                                              const std::optional<KingdomMeetingsNear>& near) {
  Notice notice(*this);
  const Instant now = Instant::fromDateTime(clock_.now());
  const Instant cutoff = now.addingSeconds(kLeadSeconds);
  // The identity is read only when a meeting is near.
  std::optional<QSet<QString>> aliases;
  const bool withoutUser = identity_.animateCalendarMeetingsWithoutCurrentUser();

  // Every quest, or only those near when they hold now: the same, in the same order.
  const bool nearOnly = near && near->holdsAt(now);
  const qsizetype count = nearOnly ? near->positions.size() : snapshot.quests.size();
  for (qsizetype n = 0; n < count; ++n) {
    const Quest& quest = snapshot.quests.at(nearOnly ? near->positions.at(n) : n);
    // A quest starts with its day event: one that starts after the cut-off
    // needs no look-up.
    if (quest.startDate > cutoff) continue;
    const DayEvent* event = snapshot.dayEvent(quest);
    if (!event || event->allDay) continue;
    if (!(event->endDate > now) || event->attendeeEmails.isEmpty() || event->startDate > cutoff) continue;
    if (!aliases) aliases = identity_.emailAliases();
    if (!KingdomCalendarMeetingMotionPolicy::allows(event->attendeeEmails, *aliases, withoutUser)) continue;

    const QString keyPrefix = QStringLiteral("calendar|") + event->id + QLatin1Char('|') +
                              Numeric::swiftDescription(event->startDate.secondsSinceReference) +
                              QLatin1Char('|');
    for (const QString& email : event->attendeeEmails) {
      const QString actorKey = QStringLiteral("email:") + Text::fold(Text::trimWhitespaceAndNewlines(email));
      const QString key = keyPrefix + actorKey;
      if (announcedCalendarMeetingKeys_.contains(key)) continue;
      announcedCalendarMeetingKeys_.insert(key);
      meetingKeysInOrder_.append(key);
      insertMapSignal(actorKey, KingdomRealmID::personal, KingdomRealmID::personal, quest.name, 62,
                      event->endDate.toDateTime());
    }
  }

  if (announcedCalendarMeetingKeys_.size() > kMeetingKeyLimit) {
    meetingKeysInOrder_ = meetingKeysInOrder_.mid(meetingKeysInOrder_.size() - kMeetingKeysKept);
    announcedCalendarMeetingKeys_ = QSet<QString>(meetingKeysInOrder_.cbegin(), meetingKeysInOrder_.cend());
  }
}
