#include "social/expeditions/expedition_focus_model.h"

#include <cmath>

#include "social/expeditions/expedition_vigil.h"

QString ExpeditionFocusLook::clockText(double remainingSeconds) {
  const double up = std::ceil(remainingSeconds);
  // Beyond any run's length (or not a number) there is nothing sensible to
  // count: 0 is what a finished run shows.
  const qint64 s = (up > 0 && up < 1e12) ? qint64(up) : 0;
  return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

ExpeditionFocusLook ExpeditionFocusLook::at(const ExpeditionState& expedition, Instant now) {
  const double total = double(expedition.durationMinutes) * 60;
  ExpeditionFocusLook look;
  look.targetTitle = expedition.target.title;
  look.clock = clockText(expedition.remainingTime(now).value_or(0));
  look.completedLaps = ExpeditionVigil::completedLaps(now.secondsSince(expedition.startedAt), total);
  return look;
}
