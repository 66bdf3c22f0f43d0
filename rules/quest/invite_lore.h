#pragma once
// The line that gives an e-mail invitation its role-playing voice, chosen by
// the kind of event its title reads as.

#include <QString>

namespace InviteLore {

// In the current language, under "invitelore.<archetype id>"; archetypes
// without a line of their own (the fallback included) share
// "invitelore.fallback".
QString line(const QString& title);
// The line of the archetype with that id: the one line() gives a title the
// classifier reads as that archetype.
QString lineOf(const QString& archetypeId);

}  // namespace InviteLore
