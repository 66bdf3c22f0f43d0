#pragma once
// A calendar appointment as every source hands it to the quest engine.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/calendar/event_alarm.h"
#include "rules/core/instant.h"
#include "rules/core/optional_text.h"

struct DayEvent {
  QString id;  // within the loaded calendar window; the quest's id derives from it
  QString title;
  OptionalText location;
  Instant startDate;
  Instant endDate;  // for an all-day event, the end the source reports
  bool allDay = false;
  bool needsResponse = false;  // the user has not answered the invitation yet
  qint64 attendees = 0;
  QStringList attendeeLabels;
  QStringList attendeeEmails;
  OptionalText organizerLabel;
  OptionalText organizerEmail;
  std::optional<double> intensity;  // 0 or less is calm, 1 or more the maximum
  OptionalText notes;               // may carry the metadata block
  OptionalText url;
  OptionalText calendarID;
  OptionalText calendarColorHex;
  OptionalText externalIdentifier;
  std::optional<Instant> occurrenceAnchor;  // identifies one occurrence of a repeating event
  QList<EventAlarm> alarms;                 // the calendar's own alarms of the occurrence
};

// The events without those whose title, start and end repeat an earlier one;
// the first occurrence wins and keeps its place. Titles compare trimmed,
// lower-cased and canonically (NFC).
QList<DayEvent> deduplicatedByContent(QList<DayEvent> events);
// What deduplicatedByContent compares of an event: its title (trimmed,
// lower-cased, NFC), start and end.
QString dayEventContentKey(const DayEvent& event);
// The same as deduplicatedByContent, given each event's key (`keys[i]` is
// that of `events[i]`): a window's keys can be worked out side by side.
QList<DayEvent> deduplicatedByContent(QList<DayEvent> events, const QList<QString>& keys);
