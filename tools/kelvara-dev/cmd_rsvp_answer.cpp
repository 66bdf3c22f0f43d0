// rsvp-answer --uid UID: the relay's answers to an invitation on stdin -> the
// record they read as, or the decoding error on stderr and exit 1.
#include "rules/calendar/rsvp_record.h"
#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runRsvpAnswer(kelvara_dev::Invocation& call) {
  const QString uid = call.option(QStringLiteral("uid"));
  try {
    call.printJson(toJson(RSVPRecord::fromRelayAnswer(Json::parse(call.readStdinBytes()), uid)));
  } catch (const DecodingError& error) {
    QTextStream(stderr) << "kelvara-dev rsvp-answer: " << QString::fromUtf8(error.what()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("rsvp-answer", "rsvp-answer --uid UID < answer.json", runRsvpAnswer)
