/*
 * Puts the settings, the posting and the reading of answers behind one relay object, and turns a
 * failed post into text for the caller.
 */
#include "services/invitations/relay_invitations.h"

#include "services/invitations/invite_sender_post.h"
#include "services/invitations/rsvp_service.h"

InviteSender::Settings RelayInvitations::settings() const {
  return InviteSender::Config::read(preferences_, build_);
}

QCoro::Task<std::optional<QString>> RelayInvitations::send(InviteSender::SendPayload payload, QUrl endpoint) {
  try {
    QCoro::Task<> posted = InviteSender::post(transport_, payload, endpoint, sendTimeout);
    co_await posted;
  } catch (const std::exception& failure) {
    // InviteError and any other std::exception end here, so an empty result means a 2xx answer.
    const QString text = QString::fromUtf8(failure.what());
    co_return text;
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<RSVPRecord>> RelayInvitations::fetchAnswers(QString uid, QString token) {
  // Settings are read afresh here, whereas send() uses the endpoint it is handed.
  QCoro::Task<std::optional<RSVPRecord>> read =
      RSVPService::fetch(transport_, settings().rsvpReadEndpoint(), uid, token, readTimeout);
  const std::optional<RSVPRecord> record = co_await read;
  co_return record;
}
