#pragma once
// Invitee addresses as people type or paste them: a bare address, a name
// with the address in angle brackets, a list cut by commas or semicolons,
// stray blanks, any letter case. Tells whether a text looks like an e-mail
// address, pulls the address out, and keeps a list of invitees free of
// repeats (two addresses are one invitee when equal once lowercased; the
// list keeps the first spelling it got). Plain text handling only.
//
// Refusing an address that would break an invitation file is the writer's
// job, not this one's: this only tells addresses from names.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/calendar/calendar_invite.h"

namespace InviteeNormalizer {

// On the text as given: an "@" that is not the first character, no blank
// (U+0020 only: a tab passes), and after the first "@" a domain holding a
// "." and not ending with one.
bool isLikelyEmail(const QString& text);

// The trimmed text when it is an address (letter case kept); else the first
// piece of it that is one, once "<", ">", "," and ";" are blanks and the
// text is cut at white space. None when nothing is.
std::optional<QString> normalizedEmail(const std::optional<QString>& text);

// One invitee per distinct address, in the order of first appearance, no
// name; texts without an address are left out.
QList<CalendarInvitee> invitees(const QStringList& texts);

// Appends the invitee (its name included) unless its address is listed
// already, in whatever case; a listed one is left as it is.
void append(const CalendarInvitee& invitee, QList<CalendarInvitee>& list);

}  // namespace InviteeNormalizer
