#pragma once
// Reads the text of an .ics file into plain values (libical underneath).

#include <libical/ical.h>
#include <QByteArray>

#include "platform/event_store/ics_model.h"

namespace IcsReader {

// Every VEVENT, VTODO and VTIMEZONE of every VCALENDAR of the text, in file
// order. Text that holds no calendar gives an empty file; so does text over
// the size and line limits of IcsText. What reading noticed (a NUL byte, a
// limit) goes to `warning`. Takes the libical lock itself.
IcsFile parse(const QByteArray& text, QString* warning = nullptr);

// Pieces shared with the writer; the caller holds the libical lock.
IcsTime timeOf(icalproperty* property, icaltimetype value);
IcsEvent eventOf(icalcomponent* vevent);
IcsTodo todoOf(icalcomponent* vtodo);
IcsZoneRules zoneOf(icalcomponent* vtimezone);

}  // namespace IcsReader
