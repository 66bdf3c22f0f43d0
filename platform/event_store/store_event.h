#pragma once
// One occurrence of a calendar event as the store reads it, and the value a
// caller hands back to save it. Instants are UTC QDateTime values.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/event_alarm.h"
#include "rules/calendar/geo_coordinate.h"

enum class ParticipantRole { chair, required, optional, nonParticipant, unknown };
enum class ParticipantStatus {
  pending,
  accepted,
  declined,
  tentative,
  delegated,
  completed,
  inProcess,
  unknown
};

struct EventParticipant {
  QString name;  // CN, may be empty
  QString url;   // the calendar address as written, usually "mailto:..."
  ParticipantRole role = ParticipantRole::required;
  ParticipantStatus status = ParticipantStatus::pending;

  bool operator==(const EventParticipant&) const = default;
};

enum class EventAvailability { busy, free };

// The event's GEO: the coordinate a place gives.
using EventGeo = GeoCoordinate;

enum class RecurrenceFrequency { daily, weekly, monthly, yearly };

// The first recurrence rule of a series, in the shape the editor knows.
// Weekdays are 1 = Sunday ... 7 = Saturday.
struct EventRecurrence {
  RecurrenceFrequency frequency = RecurrenceFrequency::weekly;
  int interval = 1;
  QList<int> weekdays;
  std::optional<int> count;
  std::optional<QDateTime> until;

  bool operator==(const EventRecurrence&) const = default;
};

struct StoreEvent {
  // The series' identity in the store ("<calendar>/<file>"); every occurrence
  // of a series shares it. Empty for an event not yet saved.
  QString identifier;
  QString calendarId;
  QString uid;  // the iCalendar UID; made up on creation when empty
  // The occurrence's original start within its series (its RECURRENCE-ID), or
  // the start of a single event. Absent for an event not yet saved.
  std::optional<QDateTime> occurrenceDate;

  QString title;
  std::optional<QString> location;
  std::optional<QString> notes;
  std::optional<QString> url;
  // An all-day event starts at local midnight of its first day and ends at
  // local midnight after its last day, in the store's zone.
  QDateTime start;
  QDateTime end;
  bool allDay = false;
  // The zone the start is written in; an invalid zone means floating time
  // (read in the store's zone). Ignored for all-day events.
  QTimeZone timeZone;

  QList<EventParticipant> attendees;
  std::optional<EventParticipant> organizer;
  // The alarms that ring, as the file sets them.
  QList<EventAlarm> alarms;
  EventAvailability availability = EventAvailability::busy;
  std::optional<EventGeo> geo;

  // The series' first rule when its shape is one of the four frequencies.
  std::optional<EventRecurrence> recurrence;
  // That rule whole, as its file writes it (an RRULE's value), whatever its
  // shape; empty without one. Read only: a save writes `recurrence`.
  QString ruleText;
  bool recurs = false;    // the series has any rule or extra date
  bool detached = false;  // this occurrence was changed on its own
  // The series has more occurrences in the window asked for than the store
  // lists (a runaway rule): this one, its first there, stands for them all.
  bool occurrencesCapped = false;

  bool operator==(const StoreEvent&) const = default;
};
