#include "data/invitation_file_answer.h"

#include <cstdlib>

#include "data/current_occurrence.h"
#include "data/own_addresses.h"

namespace {

ParticipantStatus participantStatus(InviteRSVP answer) {
  switch (answer) {
    case InviteRSVP::accepted:
      return ParticipantStatus::accepted;
    case InviteRSVP::declined:
      return ParticipantStatus::declined;
    case InviteRSVP::tentative:
      return ParticipantStatus::tentative;
  }
  return ParticipantStatus::pending;
}

qsizetype ownAttendee(const StoreEvent& occurrence, const QSet<QString>& own) {
  for (qsizetype i = 0; i < occurrence.attendees.size(); ++i)
    if (OwnAddresses::isOwn(occurrence.attendees.at(i), own)) return i;
  return -1;
}

bool writableCalendar(const EventStore& store, const QString& calendarId) {
  for (const StoreCalendar& c : store.calendars(CalendarEntityType::event))
    if (c.id == calendarId) return c.writable;
  return false;
}

// The occurrence of this UID that starts nearest the start, within the
// tolerance (the earlier one in the store's order on a tie).
std::optional<StoreEvent> occurrenceByUid(EventStore& store, const QString& uid, const QDateTime& start) {
  store.reset();
  std::optional<StoreEvent> best;
  qint64 bestDistance = 0;
  for (const StoreEvent& e : store.events(start.addSecs(-InvitationFileAnswer::kStartToleranceSeconds),
                                          start.addSecs(InvitationFileAnswer::kStartToleranceSeconds + 1))) {
    if (e.uid != uid || !e.start.isValid()) continue;
    const qint64 distance = std::abs(e.start.msecsTo(start));
    if (distance > InvitationFileAnswer::kStartToleranceSeconds * 1000 || (best && distance >= bestDistance))
      continue;
    best = e;
    bestDistance = distance;
  }
  return best;
}

}  // namespace

namespace InvitationFileAnswer {

Outcome answer(EventStore& store, const Request& request) {
  std::optional<StoreEvent> occurrence;
  if (request.known) {
    occurrence = currentOccurrence(store, *request.known);
  } else if (request.start && !request.uid.isEmpty()) {
    occurrence = occurrenceByUid(store, request.uid, *request.start);
  }
  if (!occurrence) return Outcome::notHere;
  const qsizetype attendee = ownAttendee(*occurrence, request.ownAddresses);
  if (attendee < 0 || !writableCalendar(store, occurrence->calendarId)) return Outcome::notHere;
  const ParticipantStatus wanted = participantStatus(request.answer);
  if (occurrence->attendees.at(attendee).status == wanted) return Outcome::answered;
  StoreEvent changed = *occurrence;
  changed.attendees[attendee].status = wanted;
  try {
    store.save(changed, EventSpan::thisEvent);
    return Outcome::answered;
  } catch (const EventStoreError&) {
    return Outcome::failed;
  } catch (const std::exception&) {
    return Outcome::failed;
  }
}

bool canAnswer(const EventStore& store, const StoreEvent& occurrence, const QSet<QString>& ownAddresses) {
  return ownAttendee(occurrence, ownAddresses) >= 0 && writableCalendar(store, occurrence.calendarId);
}

}  // namespace InvitationFileAnswer
