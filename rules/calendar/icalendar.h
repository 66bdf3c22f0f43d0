#pragma once
// The iCalendar text of an invitation: one VEVENT in a METHOD:REQUEST
// calendar, lines folded at 75 octets (never inside a UTF-8 sequence) and
// ended by CR LF, the last one included.
//
// Nothing the caller hands in can add a line, a property or a parameter:
// texts are escaped, parameter values lose their double quotes and control
// characters, and an identifier or address that would need escaping is
// refused instead of written.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <variant>

#include "rules/calendar/calendar_invite.h"

namespace ICalendar {

enum class RefusedField {
  uid,              // empty, or not made of visible ASCII without "\", ";" and ","
  dates,            // start, end or stamp invalid or outside the years 1...9999
  organizerEmail,   // not a plain mail address
  organizerSentBy,  // supplied but not a plain mail address
  inviteeEmail,     // not a plain mail address; `inviteeIndex` says which
};

struct Refusal {
  RefusedField field;
  qsizetype inviteeIndex = -1;

  bool operator==(const Refusal&) const = default;
};

// A plain mail address: local@domain with a local part of ASCII letters,
// digits and . _ ~ - ! $ ' * + (no leading, trailing or doubled dot), and a
// domain of dot-separated letter-digit-hyphen labels. Nothing that a mailto:
// URI or an iCalendar line would read as syntax.
bool isPlainMailAddress(const QString& address);

// The invitation text, or why it was refused. Timed instants are written in
// UTC; an all-day event is written with the local dates of `zone` and an
// exclusive DTEND the day after its last day.
std::variant<QString, Refusal> request(const CalendarInvite& invite, const QDateTime& dtStamp,
                                       const QTimeZone& zone);

}  // namespace ICalendar
