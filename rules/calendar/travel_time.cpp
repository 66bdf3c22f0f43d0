#include "rules/calendar/travel_time.h"

#include <cmath>

#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace TravelTime {

namespace {

constexpr double kLongestDrive = 366.0 * 24 * 3600;

bool usable(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kLongestDrive; }

}  // namespace

std::optional<qint64> shownMinutes(double seconds) {
  if (!usable(seconds)) return std::nullopt;
  return std::max<qint64>(1, std::llround(seconds / 60));
}

QDateTime departure(const QDateTime& start, double seconds) {
  return start.addMSecs(-std::llround(seconds * 1000));
}

std::optional<QString> label(const QDateTime& start, double seconds, const QTimeZone& zone) {
  const std::optional<qint64> minutes = shownMinutes(seconds);
  if (!minutes || !start.isValid()) return std::nullopt;
  const QTime wall = departure(start, seconds).toTimeZone(zone).time();
  // "08:37", as every other time of the app.
  const QString leave = Loc::string("questCard.travelLine.clock", "%1:%2")
                            .arg(wall.hour(), 2, 10, QLatin1Char('0'))
                            .arg(wall.minute(), 2, 10, QLatin1Char('0'));
  return Format::format(Loc::string("questCard.travelLine", "🚗 ~%lld min · partez à %@"), {*minutes, leave});
}

}  // namespace TravelTime
