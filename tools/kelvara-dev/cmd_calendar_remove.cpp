// calendar-remove --root DIR --tz ZONE --id ID [--occurrence INSTANT [--span this|future]]
// Removes the event with every occurrence; with --occurrence, that occurrence
// alone, or with --span future it and every later one.
#include "tools/kelvara-dev/calendar_folder.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

int runCalendarRemove(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QString id = call.option(QStringLiteral("id"));
  const bool oneOccurrence = call.options.contains(QStringLiteral("occurrence"));
  if (!oneOccurrence && call.options.contains(QStringLiteral("span"))) {
    throw UsageError(QStringLiteral("--span needs --occurrence"));
  }
  const EventSpan span = spanOption(call);
  const QDateTime occurrenceDate =
      oneOccurrence ? instantOption(call, QStringLiteral("occurrence")) : QDateTime();
  auto store = openCalendarFolder(call, zone);

  try {
    if (oneOccurrence) {
      store->remove(occurrenceAt(*store, id, occurrenceDate, zone), span);
    } else {
      // From its first occurrence on: the whole event.
      store->remove(eventWithId(*store, id), EventSpan::futureEvents);
    }
  } catch (const EventStoreError& e) {
    refused(e);
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND(
    "calendar-remove",
    "calendar-remove --root DIR --tz ZONE --id ID [--occurrence INSTANT [--span this|future]]",
    runCalendarRemove)

}  // namespace kelvara_dev
