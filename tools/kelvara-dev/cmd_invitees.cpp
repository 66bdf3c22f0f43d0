// invitees: one text a line on stdin (an address, a name and an address, a
// list); one line {"email":"…"} per invitee, each address once, as first
// spelled.
#include <QJsonObject>

#include "rules/calendar/invitee_normalizer.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runInvitees(kelvara_dev::Invocation& call) {
  for (const CalendarInvitee& invitee : InviteeNormalizer::invitees(call.stdinLines()))
    call.printJson(QJsonObject{{QStringLiteral("email"), invitee.email}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("invitees", "invitees < LINES", runInvitees)
