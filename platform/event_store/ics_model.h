#pragma once
// What the store keeps of one .ics file: its events (VEVENT) and to-dos
// (VTODO) as plain values, so that a window query needs no parsing and the
// folder's index can be kept on disk between runs.

#include <QDataStream>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "platform/event_store/ics_rule.h"
#include "platform/event_store/ics_time.h"

struct IcsParticipant {
  QString address;  // as written, "mailto:..."
  QString commonName;
  QString role;      // ROLE parameter, upper case; empty when absent
  QString partstat;  // PARTSTAT parameter, upper case; empty when absent
  bool operator==(const IcsParticipant&) const = default;
};

struct IcsDuration {
  qint64 days = 0;  // nominal days (weeks included)
  qint64 seconds = 0;
  bool negative = false;
  bool operator==(const IcsDuration&) const = default;
};

// An extra date of a series (RDATE); a period gives its occurrence its own
// length, by an end or a duration.
struct IcsRdate {
  IcsTime time;
  std::optional<IcsTime> end;
  std::optional<IcsDuration> duration;
  bool operator==(const IcsRdate&) const = default;
};

// A VALARM's TRIGGER: so many seconds from the start or the end, or a
// moment of its own (a VALUE=DATE-TIME trigger).
struct IcsAlarm {
  bool fromEnd = false;  // RELATED=END
  qint64 seconds = 0;    // negative before
  std::optional<IcsTime> moment;
  bool operator==(const IcsAlarm&) const = default;
};

struct IcsEvent {
  QString uid;
  std::optional<IcsTime> recurrenceId;
  IcsTime start;
  std::optional<IcsTime> end;
  std::optional<IcsDuration> duration;
  QString summary;
  std::optional<QString> location;
  std::optional<QString> description;
  std::optional<QString> url;
  QString rrule;  // the first RRULE as written; empty when none
  IcsRule rule;   // the same, as read
  qint32 rruleCount = 0;
  QList<IcsRdate> rdates;
  QList<IcsTime> exdates;
  QList<IcsParticipant> attendees;
  std::optional<IcsParticipant> organizer;
  bool transparent = false;
  std::optional<double> latitude;
  std::optional<double> longitude;
  QList<IcsAlarm> alarms;  // those that ring (ACTION:NONE left out)
  bool operator==(const IcsEvent&) const = default;
};

struct IcsTodo {
  QString uid;
  QString summary;
  std::optional<QString> location;
  std::optional<QString> description;
  std::optional<QString> url;
  std::optional<IcsTime> start;
  std::optional<IcsTime> due;
  QString status;  // upper case
  std::optional<QDateTime> completed;
  qint32 priority = 0;
  qint32 alarmCount = 0;
  qint32 rruleCount = 0;
  std::optional<QDateTime> created;
  std::optional<QDateTime> lastModified;
  bool operator==(const IcsTodo&) const = default;
};

struct IcsFile {
  QList<IcsEvent> events;
  QList<IcsTodo> todos;
  QList<IcsZoneRules> zones;  // the file's VTIMEZONEs
  bool operator==(const IcsFile&) const = default;
};

// Events and to-dos; the zones are written by the index, once each.
QDataStream& operator<<(QDataStream& out, const IcsFile& file);
QDataStream& operator>>(QDataStream& in, IcsFile& file);
