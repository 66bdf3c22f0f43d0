#pragma once
// The invitation relay over the one transport, its settings read from the
// preferences and the build at every use.

#include <chrono>

#include "data/invitation_relay.h"
#include "platform/preferences/preferences.h"
#include "services/http/http_transport.h"
#include "services/invitations/invite_sender_config.h"

class RelayInvitations final : public InvitationRelay {
 public:
  RelayInvitations(HttpTransport& transport, const Preferences& preferences,
                   InviteSender::Config::Build build = InviteSender::Config::Build::fromBuild())
      : transport_(transport), preferences_(preferences), build_(std::move(build)) {}

  InviteSender::Settings settings() const override;
  QCoro::Task<std::optional<QString>> send(InviteSender::SendPayload payload, QUrl endpoint) override;
  QCoro::Task<std::optional<RSVPRecord>> fetchAnswers(QString uid, QString token) override;

  // Tests shorten the waits.
  std::chrono::milliseconds sendTimeout{std::chrono::seconds(20)};
  std::chrono::milliseconds readTimeout{std::chrono::seconds(15)};

 private:
  HttpTransport& transport_;
  const Preferences& preferences_;
  InviteSender::Config::Build build_;
};
