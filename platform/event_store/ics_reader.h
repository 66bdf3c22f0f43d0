#pragma once
// Reads the text of an .ics file into plain values (libical underneath).

#include <libical/ical.h>
#include <QByteArray>

#include "platform/event_store/ics_model.h"
#include "platform/event_store/ics_text.h"

namespace IcsReader {

// Every VEVENT, VTODO and VTIMEZONE of every VCALENDAR of the text, in file
// order: those IcsText::items finds, each UID as the text writes it, blanks
// included. Text that holds no calendar gives an empty file; so does text
// over the size and line limits of IcsText (`notes` then says it was
// refused). A NUL byte leaves out only the component it damages (`notes`
// says so). Safe on many threads at once: only a zone definition seen for
// the first time takes the libical lock.
IcsFile parse(const QByteArray& text, IcsText::Notes* notes = nullptr);
// The same of a text already read (a refused one is empty).
IcsFile parse(const IcsText& doc);

// Pieces shared with the writer; the caller holds the libical lock.
IcsTime timeOf(icalproperty* property, icaltimetype value);
IcsEvent eventOf(icalcomponent* vevent);
IcsTodo todoOf(icalcomponent* vtodo);
IcsZoneRules zoneOf(icalcomponent* vtimezone);

}  // namespace IcsReader
