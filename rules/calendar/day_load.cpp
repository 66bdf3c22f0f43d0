/*
 * Turns a day's events into a load by clipping them to the working window and merging them into
 * busy stretches. Everything else is measured on that one merged list: the busy minutes, the
 * longest chain and the free gaps. The ratio of busy to window minutes then sets the tier and its
 * verdict, while the advice also looks at the chain, the gaps and the hours slept.
 */
#include "rules/calendar/day_load.h"

#include <algorithm>
#include <cmath>

#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"

namespace DayLoadEngine {
namespace {

constexpr qint64 kHourLimit = 1'000'000;

struct Stretch {
  Instant start;
  Instant end;
};

qint64 minutesBetween(Instant from, Instant to) { return Numeric::roundedInt(to.secondsSince(from) / 60.0); }

// `siege` leaves the switch for the last return, so a text comes back whatever the tier.
QString verdictOf(LoadTier tier) {
  switch (tier) {
    case LoadTier::patrouille:
      return Loc::string("dayload.verdict.patrouille", "Journée de patrouille — du temps pour souffler.");
    case LoadTier::remplie:
      return Loc::string("dayload.verdict.remplie", "Journée bien remplie.");
    case LoadTier::siege:
      break;
  }
  return Loc::string("dayload.verdict.siege", "Journée de siège ⚔️ — combats enchaînés.");
}

DayLoad emptyResult() {
  DayLoad load;
  load.verdict = verdictOf(LoadTier::patrouille);
  return load;
}

// The result is sorted by start and its stretches neither overlap nor touch; longestChain() and
// gaps() walk it once and rely on that. An event wholly outside the window ends up with its end at
// or before its start after clipping and is dropped, as is one of no length.
QList<Stretch> mergedBusyStretches(const QList<DayEvent>& events, Instant windowStart, Instant windowEnd) {
  QList<Stretch> stretches;
  for (const DayEvent& event : events) {
    if (event.allDay) continue;
    const Instant start = std::max(windowStart, event.startDate);
    const Instant end = std::min(windowEnd, event.endDate);
    if (end > start) stretches.append({start, end});
  }
  std::stable_sort(stretches.begin(), stretches.end(),
                   [](const Stretch& a, const Stretch& b) { return a.start < b.start; });
  QList<Stretch> merged;
  for (const Stretch& s : stretches) {
    // Sorting by start makes a comparison with the last merged stretch enough. The max keeps a
    // long meeting whole when a shorter one lies inside it.
    if (!merged.isEmpty() && s.start <= merged.last().end) {
      merged.last().end = std::max(merged.last().end, s.end);
    } else {
      merged.append(s);
    }
  }
  return merged;
}

// A chain is measured from its first start to its last end, short breaks included: 10:00-11:00 and
// 11:05-12:00 with a limit of 10 give 120 minutes, though only 115 are busy.
qint64 longestChain(const QList<Stretch>& merged, qint64 backToBackGapMin) {
  if (merged.isEmpty()) return 0;
  Stretch chain = merged.first();
  qint64 longest = 0;
  for (qsizetype i = 1; i < merged.size(); ++i) {
    const Stretch& s = merged.at(i);
    const double gap = s.start.secondsSince(chain.end) / 60.0;
    if (gap <= double(backToBackGapMin)) {
      chain.end = std::max(chain.end, s.end);
    } else {
      longest = std::max(longest, minutesBetween(chain.start, chain.end));
      chain = s;
    }
  }
  // The chain still open when the list ends has not been compared yet.
  return std::max(longest, minutesBetween(chain.start, chain.end));
}

// For 10:00-11:00 and 11:30-12:00 in a window from 9:00 to 18:00 this gives 60, 30 and 360. A gap
// that comes to 0 minutes is left out, so a fully booked window gives an empty list.
QList<qint64> gaps(const QList<Stretch>& merged, Instant windowStart, Instant windowEnd) {
  QList<qint64> out;
  Instant cursor = windowStart;
  for (const Stretch& s : merged) {
    const qint64 g = minutesBetween(cursor, s.start);
    if (g >= 1) out.append(g);
    cursor = std::max(cursor, s.end);
  }
  const qint64 last = minutesBetween(cursor, windowEnd);
  if (last >= 1) out.append(last);
  return out;
}

}  // namespace

DayLoad compute(const QList<DayEvent>& events, Instant day, Instant /*now*/, std::optional<double> sleepHours,
                const DayLoadConfig& config, const QTimeZone& zone) {
  const QDateTime dayStart = CalendarTime::startOfDay(day.toDateTime(), zone);
  if (!dayStart.isValid() || std::abs(config.dayStartHour) > kHourLimit ||
      std::abs(config.dayEndHour) > kHourLimit) {
    return emptyResult();
  }
  const Instant d0 = Instant::fromDateTime(dayStart);
  const Instant windowStart = d0.addingSeconds(double(config.dayStartHour) * 3600.0);
  const Instant windowEnd = d0.addingSeconds(double(config.dayEndHour) * 3600.0);
  // Closing at the opening hour counts as no window too.
  if (!(windowEnd > windowStart)) return emptyResult();

  DayLoad load;
  load.windowMinutes = minutesBetween(windowStart, windowEnd);
  const QList<Stretch> merged = mergedBusyStretches(events, windowStart, windowEnd);
  // Each stretch becomes whole minutes before the sum, so seconds do not carry over from one to
  // the next.
  for (const Stretch& s : merged) load.busyMinutes += minutesBetween(s.start, s.end);
  load.loadRatio = load.windowMinutes >= 1 ? double(load.busyMinutes) / double(load.windowMinutes) : 0.0;
  // The siege threshold is tested first, since a ratio that reaches it normally reaches the lower
  // one as well. Reaching a threshold exactly is enough.
  load.tier = load.loadRatio >= config.siegeThreshold  ? LoadTier::siege
              : load.loadRatio >= config.busyThreshold ? LoadTier::remplie
                                                       : LoadTier::patrouille;
  load.longestChainMinutes = longestChain(merged, config.backToBackGapMin);
  const QList<qint64> free = gaps(merged, windowStart, windowEnd);
  load.gapCount = free.size();
  load.largestGapMinutes = free.isEmpty() ? 0 : *std::max_element(free.cbegin(), free.cend());

  load.verdict = verdictOf(load.tier);
  // At most one advice is given, and the short night comes first. Six hours of sleep exactly, or
  // no sleep figure, falls through to the check for a respite; there the chain condition keeps a
  // day without meetings from being told it has none.
  if (load.tier == LoadTier::siege && sleepHours && *sleepHours < 6.0) {
    load.advice = Loc::string("dayload.advice.shortNight",
                              "Nuit courte + journée chargée : risque d'épuisement, protège un répit.");
  } else if (load.longestChainMinutes >= 1 && std::none_of(free.cbegin(), free.cend(), [&](qint64 g) {
               // A gap exactly as long as the minimum is a respite. With no gaps at all none_of is
               // true, so a fully booked day gets the advice.
               return g >= config.minRepitMinutes;
             })) {
    load.advice = Loc::string("dayload.advice.noRespite",
                              "Aucun vrai répit aujourd'hui : ton second souffle ne se rechargera pas.");
  }
  return load;
}

}  // namespace DayLoadEngine
