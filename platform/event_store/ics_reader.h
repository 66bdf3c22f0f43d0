#pragma once
// Reads the text of an .ics file into plain values (libical underneath).

#include <libical/ical.h>
#include <QByteArray>

#include "platform/event_store/ics_model.h"

namespace IcsReader {

// Every VEVENT and VTODO of the text, in file order. Text that holds no
// calendar gives an empty file. Takes the libical lock itself.
IcsFile parse(const QByteArray& text);

// Pieces shared with the writer; the caller holds the libical lock.
IcsTime timeOf(icalproperty* property, icaltimetype value);
IcsEvent eventOf(icalcomponent* vevent);
IcsTodo todoOf(icalcomponent* vtodo);

}  // namespace IcsReader
