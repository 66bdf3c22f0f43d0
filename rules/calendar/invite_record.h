#pragma once
// What is remembered of one invitation sent by e-mail: its identifier and
// read token at the relay, the event it was sent for, whom it went to, and
// the answers last fetched.

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/calendar/rsvp_entry.h"
#include "rules/calendar/sent_invitee.h"
#include "rules/core/json.h"

struct InviteRecord {
  QString uid;    // the event's iCalendar UID as sent, and the relay's identifier
  QString token;  // the read token at the relay
  std::optional<QString> eventIdentifier;
  std::optional<QString> title;
  std::optional<QString> fallbackKey;  // see fallbackKeyFor() below
  QList<SentInvitee> sentInvitees;     // in the order sent
  qint64 sequence = 0;                 // the highest the relay reported
  QList<RSVPEntry> rsvp;               // as last fetched, in the relay's order
  std::optional<QDateTime> lastFetched;

  bool operator==(const InviteRecord&) const = default;

  // The second way to find an event's record when its identifier changed or
  // is not known yet: the title, "|", and the start in UTC whole seconds,
  // "2025-03-04T09:00:00Z". Every writer and reader of records builds it here.
  static QString fallbackKeyFor(const QString& title, const QDateTime& start);
};

// Keys in field order; absent optionals left out. Dates are written in UTC
// whole seconds; read from any complete internet date-time, a fraction of a
// second cut to the millisecond (a file of another writer must not lose the
// record over it). Throws DecodingError naming the key path.
QJsonValue toJson(const InviteRecord& record);
template <>
InviteRecord fromJson<InviteRecord>(const QJsonValue& value, const QString& path);
