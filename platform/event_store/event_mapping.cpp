/*
 * Turns the parsed components of an .ics file into the store's event types, and roles and answers
 * back into iCalendar words. storeEvent does the main work: it takes one expanded occurrence,
 * fills an event from the component behind it and relies on participant and alarm for the nested
 * values. Nothing is kept between calls but one constant lookup table.
 */
#include "platform/event_store/event_mapping.h"

namespace EventMapping {

EventParticipant participant(const IcsParticipant& p) {
  EventParticipant out;
  out.name = p.commonName;
  out.url = p.address;
  // iCalendar takes a missing ROLE as REQ-PARTICIPANT, hence an empty role counts as required. A
  // word not tested for here becomes unknown instead of being forced into a known role.
  if (p.role.isEmpty() || p.role == QLatin1String("REQ-PARTICIPANT")) {
    out.role = ParticipantRole::required;
  } else if (p.role == QLatin1String("CHAIR")) {
    out.role = ParticipantRole::chair;
  } else if (p.role == QLatin1String("OPT-PARTICIPANT")) {
    out.role = ParticipantRole::optional;
  } else if (p.role == QLatin1String("NON-PARTICIPANT")) {
    out.role = ParticipantRole::nonParticipant;
  } else {
    out.role = ParticipantRole::unknown;
  }
  static const QHash<QString, ParticipantStatus> statuses = {
      {QString(), ParticipantStatus::pending},
      {QStringLiteral("NEEDS-ACTION"), ParticipantStatus::pending},
      {QStringLiteral("ACCEPTED"), ParticipantStatus::accepted},
      {QStringLiteral("DECLINED"), ParticipantStatus::declined},
      {QStringLiteral("TENTATIVE"), ParticipantStatus::tentative},
      {QStringLiteral("DELEGATED"), ParticipantStatus::delegated},
      {QStringLiteral("COMPLETED"), ParticipantStatus::completed},
      {QStringLiteral("IN-PROCESS"), ParticipantStatus::inProcess},
  };
  // An absent PARTSTAT is found under the empty key and counts as pending; a word missing from the
  // table yields unknown.
  out.status = statuses.value(p.partstat, ParticipantStatus::unknown);
  return out;
}

QString roleText(ParticipantRole role) {
  switch (role) {
    case ParticipantRole::chair:
      return QStringLiteral("CHAIR");
    case ParticipantRole::required:
      return QStringLiteral("REQ-PARTICIPANT");
    case ParticipantRole::optional:
      return QStringLiteral("OPT-PARTICIPANT");
    case ParticipantRole::nonParticipant:
      return QStringLiteral("NON-PARTICIPANT");
    case ParticipantRole::unknown:
      break;
  }
  return {};
}

QString statusText(ParticipantStatus status) {
  switch (status) {
    case ParticipantStatus::pending:
      return QStringLiteral("NEEDS-ACTION");
    case ParticipantStatus::accepted:
      return QStringLiteral("ACCEPTED");
    case ParticipantStatus::declined:
      return QStringLiteral("DECLINED");
    case ParticipantStatus::tentative:
      return QStringLiteral("TENTATIVE");
    case ParticipantStatus::delegated:
      return QStringLiteral("DELEGATED");
    case ParticipantStatus::completed:
      return QStringLiteral("COMPLETED");
    case ParticipantStatus::inProcess:
      return QStringLiteral("IN-PROCESS");
    case ParticipantStatus::unknown:
      break;
  }
  return {};
}

EventAlarm alarm(const IcsAlarm& a, const IcsZones& zones) {
  // An absolute moment wins over the offset and needs the zones to become an instant; an offset
  // passes through unchanged, tied to the start or the end.
  if (a.moment) return EventAlarm::at(zones.toInstant(*a.moment));
  return a.fromEnd ? EventAlarm::fromEnd(a.seconds) : EventAlarm::fromStart(a.seconds);
}

StoreEvent storeEvent(const IcsFile& file, const IcsSeries& series, const IcsOccurrence& occurrence,
                      const QString& identifier, const QString& calendarId, const IcsZones& zones) {
  const IcsEvent& c = file.events.at(occurrence.component);
  StoreEvent e;
  e.identifier = identifier;
  e.calendarId = calendarId;
  e.uid = c.uid;
  e.occurrenceDate = occurrence.occurrenceDate;
  e.title = c.summary;
  e.location = c.location;
  e.notes = c.description;
  e.url = c.url;
  // The times come from the occurrence, not the component: one weekly component serves many dates.
  e.start = occurrence.start;
  e.end = occurrence.end;
  e.allDay = c.start.isDate();
  e.timeZone = zones.eventZone(c.start);
  for (const IcsParticipant& p : c.attendees) e.attendees.append(participant(p));
  if (c.organizer) e.organizer = participant(*c.organizer);
  for (const IcsAlarm& a : c.alarms) e.alarms.append(alarm(a, zones));
  e.availability = c.transparent ? EventAvailability::free : EventAvailability::busy;
  if (c.latitude && c.longitude) e.geo = EventGeo{*c.latitude, *c.longitude};
  // The rule is read from the master even when the occurrence has a component of its own: with the
  // master at 0 and a moved occurrence at 1, the title comes from 1 but recurrence and ruleText
  // from 0.
  if (series.master) {
    e.recurrence = IcsExpansion::recurrenceOf(file.events.at(*series.master), zones);
    e.ruleText = file.events.at(*series.master).rrule;
  }
  e.recurs = IcsExpansion::repeats(file, series);
  e.detached = occurrence.detached;
  return e;
}

}  // namespace EventMapping
