#pragma once
// An invitation answered in the event's own file: the user's attendee (the
// first with one of the user's own addresses) gets the answer as its
// participation status, for that occurrence only (an override in a series),
// through the calendar store; nothing else of the file changes. The server
// the calendar folder syncs with then sends the reply to the organiser.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>

#include "platform/event_store/event_store.h"
#include "rules/calendar/invite_rsvp.h"

namespace InvitationFileAnswer {

// How far a start may be from the occurrence's and still name it.
inline constexpr qint64 kStartToleranceSeconds = 120;

enum class Outcome {
  notHere,   // no such occurrence, no attendee of the user's, or a read-only calendar
  answered,  // written, or the file already held that answer
  failed,    // the write was refused or failed: nothing changed
};

struct Request {
  // The occurrence, found again by its identifier; without it, the
  // occurrence of this UID starting nearest `start`, within 120 s.
  std::optional<StoreEvent> known;
  QString uid;
  std::optional<QDateTime> start;
  QSet<QString> ownAddresses;  // folded
  InviteRSVP answer = InviteRSVP::accepted;
};

// Reads and writes the calendar folder: call it on a worker.
Outcome answer(EventStore& store, const Request& request);

// Whether the occurrence, as known, could be answered in its file: an
// attendee of the user's, on a writable calendar.
bool canAnswer(const EventStore& store, const StoreEvent& occurrence, const QSet<QString>& ownAddresses);

}  // namespace InvitationFileAnswer
