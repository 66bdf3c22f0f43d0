#pragma once
// From the values of an .ics file to the store's events, and the words of
// iCalendar for roles and answers.

#include <QString>
#include <QTimeZone>

#include "platform/event_store/ics_expansion.h"
#include "platform/event_store/ics_model.h"
#include "platform/event_store/store_event.h"

namespace EventMapping {

EventParticipant participant(const IcsParticipant& p);
// ROLE and PARTSTAT values; empty for `unknown` (the parameter is left alone).
QString roleText(ParticipantRole role);
QString statusText(ParticipantStatus status);

EventAlarm alarm(const IcsAlarm& a, const IcsZones& zones);

StoreEvent storeEvent(const IcsFile& file, const IcsSeries& series, const IcsOccurrence& occurrence,
                      const QString& identifier, const QString& calendarId, const IcsZones& zones);

}  // namespace EventMapping
