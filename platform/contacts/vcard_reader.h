#pragma once
// The people of a .vcf file (vCard 3.0 and 4.0), with the fields invitee
// suggestions read: N (family and given names; FN stands in when both are
// empty) and every EMAIL, grouped ones ("item1.EMAIL") included.
//
// The text is UTF-8; lines end in LF or CR LF (a lone CR too); folded lines
// are unfolded; text escapes (\, \; \\ \n) are undone. A card is skipped
// whole when it is malformed: a line without a colon, a BEGIN before its
// END, or no END at all. Anything outside BEGIN:VCARD ... END:VCARD is
// ignored. Never fails.

#include <QByteArray>
#include <QList>

#include "rules/calendar/contact.h"

namespace VCardReader {

QList<Contact> read(const QByteArray& bytes);

}  // namespace VCardReader
