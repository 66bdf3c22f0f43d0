#pragma once
// The answers the invitation relay holds for one invitation.

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>

#include "rules/calendar/rsvp_entry.h"
#include "rules/core/json.h"

struct RSVPRecord {
  QString uid;
  qint64 sequence = 0;        // the invitation's iCalendar SEQUENCE as the relay knows it
  QList<RSVPEntry> invitees;  // in the relay's order

  qint64 respondedCount() const;

  // One line in the current language: "Aucun invité", "1/5 ont répondu",
  // "Personne n'a encore répondu". The total is the larger of the invitees
  // and totalInvited.
  QString summary(qint64 totalInvited) const;

  // The record's invitees plus the calendar's own attendees (address ->
  // status) it does not know, compared by lower-cased address. A known
  // invitee keeps the record's answer whatever the calendar says; of two
  // record entries for one address the later wins, of two calendar spellings
  // of one address the first in code-point order. Those who answered come
  // first, then by lower-cased address in code-point order.
  QList<RSVPEntry> merged(const QHash<QString, RSVPStatus>& eventKit) const;

  // The relay's answer for the invitation `askedUid`: "invitees" is required,
  // "uid" defaults to askedUid and "sequence" to 0; a status other than
  // exactly "accepted", "declined" or "tentative" reads as needsAction. A
  // "respondedAt" that is not a complete RFC 3339 date-time fails the whole
  // answer ("Date ISO8601 invalide : <text>"). Throws DecodingError.
  static RSVPRecord fromRelayAnswer(const QJsonValue& body, const QString& askedUid);

  bool operator==(const RSVPRecord&) const = default;
};

// The registry's form: "uid", "sequence", "invitees", all required.
QJsonValue toJson(const RSVPRecord& record);
template <>
RSVPRecord fromJson<RSVPRecord>(const QJsonValue& value, const QString& path);
