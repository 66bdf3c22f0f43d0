#pragma once
// The e-mail addresses that are the user's own, compared folded: the
// identity aliases, and for invitations the organiser address they are sent
// from too.

#include <QSet>
#include <QString>

#include "platform/event_store/store_event.h"
#include "platform/preferences/preferences.h"

namespace OwnAddresses {

inline constexpr const char* kOrganizerEmailKey = "invite.organizerEmail";

// "kingdom.identity.emailAliases", folded.
QSet<QString> aliases(const Preferences& preferences);
// The aliases and "invite.organizerEmail" (trimmed, ignored when blank).
QSet<QString> withOrganizer(const Preferences& preferences);

// Whether the participant's calendar address ("mailto:...") is among them.
bool isOwn(const EventParticipant& participant, const QSet<QString>& own);

}  // namespace OwnAddresses
