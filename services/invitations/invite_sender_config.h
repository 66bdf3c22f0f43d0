#pragma once
// Where invitations are sent and in whose name, read from the preferences at
// every use: "invite.endpoint" (else the build's relay address),
// "invite.organizerEmail" and "invite.organizerName". Only an https address,
// or http to this machine, counts as an endpoint: any other means none, so
// nothing is sent and no answer is read.

#include <QString>

#include "platform/preferences/preferences.h"
#include "rules/calendar/invite_sender.h"

namespace InviteSender {

struct Config {
  static constexpr const char* kEndpointKey = "invite.endpoint";
  static constexpr const char* kOrganizerEmailKey = "invite.organizerEmail";
  static constexpr const char* kOrganizerNameKey = "invite.organizerName";

  // What the build fixes: the relay's address and the domain at which it
  // receives answers. Both empty in a plain build.
  struct Build {
    QString relayURL;
    QString mailDomain;
    static Build fromBuild();
  };

  static Settings read(const Preferences& preferences, const Build& build);
};

}  // namespace InviteSender
