// forge-window: the hours the forge's day timeline shows around a new event.
#include <QJsonObject>

#include "rules/calendar/forge_day_window.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

// Start, zone and duration are all validated before the window is computed, and the two hours are
// printed just as window returns them.
int runForgeWindow(Invocation& call) {
  const QDateTime start = instantOption(call, QStringLiteral("start"));
  const QTimeZone zone = zoneOption(call);
  const QString minutesText = call.option(QStringLiteral("duration"));
  bool ok = false;
  // toLongLong clears ok for "", "1.5", "abc" and numbers too large for 64 bits. A negative number
  // parses well, so it needs the second test; 0 passes both.
  const qint64 minutes = minutesText.toLongLong(&ok);
  if (!ok || minutes < 0) throw UsageError(QStringLiteral("--duration takes whole minutes, 0 or more"));

  const ForgeDayWindow::Hours hours = ForgeDayWindow::window(start, minutes, zone);
  call.printJson(QJsonObject{{QStringLiteral("startHour"), hours.startHour},
                             {QStringLiteral("endHour"), hours.endHour}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("forge-window", "forge-window --start INSTANT --duration MIN --tz ZONE", runForgeWindow)

}  // namespace kelvara_dev
