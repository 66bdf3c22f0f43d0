#pragma once
// One invitee's answer to an invitation.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/calendar/rsvp_status.h"
#include "rules/core/json.h"

struct RSVPEntry {
  QString email;  // as received, letter case untouched
  std::optional<QString> name;
  RSVPStatus status = RSVPStatus::needsAction;
  std::optional<QDateTime> respondedAt;
  std::optional<QString> comment;

  // Lists of entries are keyed by the lower-cased address.
  QString id() const;

  // All five fields: the same invitee with another answer is another value.
  bool operator==(const RSVPEntry&) const = default;
};

// The invitation registry's form: the field names as keys, absent optionals
// left out, "respondedAt" as an RFC 3339 text in UTC ("2024-05-01T08:30:00Z").
// Reading takes null as absent and fails on an unknown status or a date that
// is not a complete RFC 3339 date-time.
QJsonValue toJson(const RSVPEntry& entry);
template <>
RSVPEntry fromJson<RSVPEntry>(const QJsonValue& value, const QString& path);
