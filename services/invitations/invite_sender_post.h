#pragma once
// Sends one invitation to the relay: a POST of the payload's JSON with
// "Content-Type: application/json" and no other header of ours, no redirect
// followed. A status outside 2xx throws InviteError with "HTTP <status> — "
// and the start of the reply; a request that got no answer throws the
// transport's error. Neither the body nor the addresses reach a log.

#include <QCoroTask>
#include <QUrl>
#include <chrono>
#include <stdexcept>

#include "rules/calendar/invite_sender.h"
#include "services/http/http_transport.h"

namespace InviteSender {

class InviteError : public std::runtime_error {
 public:
  explicit InviteError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

// How much of a refusal's reply is read for its first 200 characters.
constexpr qint64 kMaxReplyBytes = 64 * 1024;

QCoro::Task<> post(HttpTransport& transport, SendPayload payload, QUrl endpoint,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace InviteSender
