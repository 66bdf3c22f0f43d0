/*
 * Turns the stored preferences and the build's values into one Settings, keeping nothing between
 * calls.
 */
#include "services/invitations/invite_sender_config.h"

#include "services/http/http_address.h"
#include "services/invitations/relay_build_settings.h"

namespace InviteSender {

Config::Build Config::Build::fromBuild() {
  return {QStringLiteral(KELVARA_INVITE_RELAY_URL), QStringLiteral(KELVARA_INVITE_MAIL_DOMAIN)};
}

Settings Config::read(const Preferences& preferences, const Build& build) {
  Settings s;
  s.endpoint = endpointFrom(preferences.stringValue(QString::fromLatin1(kEndpointKey)), build.relayURL);
  // Checked after the build's address has had its turn, so that one is judged too, and a refused
  // preference leaves no endpoint instead of falling back.
  if (s.endpoint && !HttpAddress::isAllowed(*s.endpoint)) s.endpoint.reset();
  s.organizerEmail = trimmedSetting(preferences.stringValue(QString::fromLatin1(kOrganizerEmailKey)));
  s.organizerName = trimmedSetting(preferences.stringValue(QString::fromLatin1(kOrganizerNameKey)));
  s.mailDomain = build.mailDomain;
  return s;
}

}  // namespace InviteSender
