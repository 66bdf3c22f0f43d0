#pragma once
// The invitation relay as the quest store uses it: its settings as they stand
// now, sending one invitation, and reading back the answers to one. The
// services implement it over the transport; tests use a fake.

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

#include "rules/calendar/invite_sender.h"
#include "rules/calendar/rsvp_record.h"

class InvitationRelay {
 public:
  virtual ~InvitationRelay() = default;

  virtual InviteSender::Settings settings() const = 0;
  // None when the relay took the invitation, else what went wrong, as the
  // user reads it ("HTTP 500 — boom"). Never throws.
  virtual QCoro::Task<std::optional<QString>> send(InviteSender::SendPayload payload, QUrl endpoint) = 0;
  // The answers the relay holds, or none on any failure. Never throws.
  virtual QCoro::Task<std::optional<RSVPRecord>> fetchAnswers(QString uid, QString token) = 0;
};
