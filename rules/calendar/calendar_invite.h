#pragma once
// An event as it is invited by e-mail: what the iCalendar writer needs.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct CalendarInvitee {
  QString email;
  std::optional<QString> name;

  bool operator==(const CalendarInvitee&) const = default;
};

struct CalendarInvite {
  QString uid;
  QString title;
  // Absolute instants. For an all-day event they are read as local dates in
  // the event's zone; the end may be exclusive (midnight after the last day)
  // or fall inside the last day.
  QDateTime start;
  QDateTime end;
  bool isAllDay = false;
  std::optional<QString> location;
  std::optional<QString> description;
  std::optional<QString> organizerName;
  QString organizerEmail;
  // An address that sends on the organiser's behalf.
  std::optional<QString> organizerSentBy;
  QList<CalendarInvitee> invitees;
  qint64 sequence = 0;

  bool operator==(const CalendarInvite&) const = default;
};
