// relay-when --start ISO --end ISO [--all-day] --lang fr|en --tz ZONE: the
// date label of an invitation mail.
#include "rules/calendar/invite_sender.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace {

// Prints the date label for a start and an end as one line of plain text, after checking the
// language code. Start, end and zone come from the shared option helpers, and both languages go
// through the same call.
int runRelayWhen(kelvara_dev::Invocation& call) {
  const QString language = call.option(QStringLiteral("lang"));
  if (language != QLatin1String("fr") && language != QLatin1String("en"))
    throw kelvara_dev::UsageError(QStringLiteral("--lang must be fr or en"));
  // The all-day option is a bare flag: its presence counts, and no value is read from it.
  call.out << InviteSender::frenchWhen(kelvara_dev::instantOption(call, QStringLiteral("start")),
                                       kelvara_dev::instantOption(call, QStringLiteral("end")),
                                       call.options.contains(QStringLiteral("all-day")), language,
                                       kelvara_dev::zoneOption(call))
           << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("relay-when", "relay-when --start ISO --end ISO [--all-day] --lang fr|en --tz ZONE",
                    runRelayWhen)
