#pragma once
// What the user set in the quest card's edit form, handed to the quest store
// to create or change a calendar event. Built in one step, never changed.
//
// The card always fills `reminderOffsets` and `endDay`; other callers (a
// sentence typed into quick add) may leave them absent, and creation then
// falls back to one reminder ten minutes before and to the start day.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "platform/event_store/store_event.h"
#include "rules/calendar/calendar_invite.h"
#include "rules/calendar/parsed_recurrence.h"
#include "rules/calendar/place.h"

struct EditedEvent {
  QString title;    // trimmed; never empty
  QDateTime start;  // for an all-day event, any instant of the first day
  qint64 durationMin = 60;
  std::optional<QString> location;  // trimmed, absent when blank
  // A place picked among the suggestions: a new event's location is then its
  // display name and its coordinate the event's. Read by creation only.
  std::optional<Place> place;
  std::optional<QString> meetingURL;  // trimmed, absent when blank
  std::optional<QString> eventURL;    // trimmed, absent when blank
  bool wantsGoogleMeet = false;       // read by creation only
  std::optional<QString> notes;
  std::optional<qint64> reminderMinutes;  // the first offset, absent without one
  std::optional<QList<qint64>> reminderOffsets;
  EventAvailability availability = EventAvailability::busy;
  std::optional<ParsedRecurrence> recurrence;
  bool recurrenceChanged = false;     // read by edits only
  std::optional<QString> calendarID;  // absent: default calendar / stays where it is
  bool allDay = false;
  std::optional<QDateTime> endDay;  // last day of an all-day event, inclusive
  QList<CalendarInvitee> invitees;
};

// What an edit form of an existing event started from. A save writes only
// the parts whose values the user changed (those that differ between
// `seeded` and the edit) onto the occurrence as the calendar holds it at
// the moment of writing, so that what a sync changed meanwhile stays.
struct EditOrigin {
  EditedEvent seeded;  // the form's values as it opened, built like the edit
  // The occurrence they were read from: found again by its identifier and
  // original start, wherever it has been moved since.
  std::optional<StoreEvent> occurrence;
};
