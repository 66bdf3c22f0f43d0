#include "platform/event_store/ics_expansion.h"

#include <libical/ical.h>
#include <QElapsedTimer>
#include <QHash>
#include <QMutexLocker>
#include <QSet>
#include <algorithm>

#include "platform/event_store/ics_library.h"
#include "platform/event_store/vdir_index.h"

namespace IcsExpansion {
namespace {

constexpr qint64 kDay = 86400;
// Steps a series whose rule could not be followed in full may still take to
// find the one occurrence it shows.
constexpr qint64 kStepsForOne = 20'000;

qint64 wallKey(const QDate& date, const QTime& time) { return VdirIndex::wallSeconds(date, time); }

qint64 wallKey(const QDateTime& instant, const IcsZone& zone) {
  const QDateTime local = zone.local(instant);
  return wallKey(local.date(), local.time());
}

icaltimetype wallOf(const IcsTime& t) {
  icaltimetype out = icaltime_null_time();
  out.year = t.date.year();
  out.month = t.date.month();
  out.day = t.date.day();
  if (t.isDate()) {
    out.is_date = 1;
  } else {
    out.hour = t.time.hour();
    out.minute = t.time.minute();
    out.second = t.time.second();
  }
  return out;
}

icaltimetype wallOf(qint64 key, bool isDate) {
  const QDate date = QDate::fromJulianDay(key / kDay);
  const QTime time = QTime(0, 0).addSecs(int(key % kDay));
  IcsTime t{isDate ? IcsTime::Kind::date : IcsTime::Kind::floating, date, isDate ? QTime() : time, {}};
  return wallOf(t);
}

IcsTime atWall(const IcsTime& model, const icaltimetype& t) {
  IcsTime out = model;
  out.date = QDate(t.year, t.month, t.day);
  out.time = model.isDate() ? QTime() : QTime(t.hour, t.minute, std::min(t.second, 59));
  return out;
}

qint64 unitSeconds(IcsRule::Frequency freq) {
  switch (freq) {
    case IcsRule::Frequency::secondly:
      return 1;
    case IcsRule::Frequency::minutely:
      return 60;
    case IcsRule::Frequency::hourly:
      return 3600;
    case IcsRule::Frequency::daily:
      return kDay;
    case IcsRule::Frequency::weekly:
      return 7 * kDay;
    case IcsRule::Frequency::monthly:
      return 28 * kDay;
    default:
      return 365 * kDay;
  }
}

// Beyond this, libical's dates end at a year that depends on the rule and
// where its iterator started: only libical follows a rule there.
const qint64 kLastWalkedKey = wallKey(QDate(IcsRules::kLastYear, 1, 1), QTime(0, 0)) - 1;

enum class Followed { fully, notFully, outOfTime };

// Visits the wall times a master's first rule generates, in order, from its
// start (or, for a rule without COUNT, from near `skipTo`) up to `untilKey`
// (wall seconds in the series' zone), until the visitor returns false.
//
// libical's iterator loops inside one call until it finds a match, up to
// far-off years: the rule is always given an UNTIL (COUNT is counted here
// instead), and a rule whose base units up to that UNTIL exceed `maxSteps`
// is not followed at all. `steps` receives the steps taken.
struct Walk {
  qint64 untilKey;               // wall seconds in the series' zone
  std::optional<qint64> skipTo;  // for a rule without COUNT
  qint64 maxSteps;
  // Follow the rule from near `skipTo` whatever its COUNT, only as far as
  // `maxSteps` base units reach: to find one occurrence of a dense series.
  bool nearWindow = false;
  // The series' clock and the time it may take (none when null).
  const QElapsedTimer* clock = nullptr;
  qint64 milliseconds = 0;
};

template <class Visit>
Followed iterateRule(const IcsEvent& master, const IcsZones& zones, Walk walk, qint64& steps, Visit&& visit,
                     RuleEngine engine = RuleEngine::fastest) {
  steps = 0;
  qint64 untilKey = walk.untilKey;
  const IcsRule& rule = master.rule;
  if (master.rrule.isEmpty() || !master.start.date.isValid() || rule.frequency == IcsRule::Frequency::none)
    return Followed::fully;
  const IcsZone seriesZone = zones.zoneOf(master.start);
  if (rule.until && rule.until->date.isValid()) {
    QDate untilDate = rule.until->date;
    QTime untilTime = rule.until->isDate() ? QTime(23, 59, 59) : rule.until->time;
    // A UTC end compares with local starts as the instant it is.
    if (rule.until->kind == IcsTime::Kind::utc) {
      const QDateTime local = seriesZone.local(QDateTime(untilDate, untilTime, Qt::UTC));
      untilDate = local.date();
      untilTime = local.time();
    }
    if (untilDate.isValid()) untilKey = std::min(untilKey, wallKey(untilDate, untilTime));
  }
  const qint64 count = walk.nearWindow ? 0 : rule.count;
  const qint64 first = wallKey(master.start.date, master.start.isDate() ? QTime(0, 0) : master.start.time);
  qint64 from = first;
  const bool skipping = walk.skipTo && count == 0 && *walk.skipTo > first + kDay;
  if (skipping) from = *walk.skipTo;
  const qint64 unit = unitSeconds(rule.frequency) * std::max<qint64>(rule.interval, 1);
  if (walk.nearWindow) untilKey = std::min(untilKey, from + (walk.maxSteps - 1) * unit);
  if (untilKey < first) return Followed::fully;
  qint64 estimate = (untilKey - from) / unit + 1;
  if (count > 0 && !rule.hasByParts) estimate = std::min(estimate, count);
  if (estimate > walk.maxSteps) return Followed::notFully;

  Followed result = Followed::fully;
  qint64 listed = 0;
  // One date of the rule, counted as a step; false to stop.
  auto take = [&](const IcsTime& wall) {
    if (++steps > walk.maxSteps) {
      result = Followed::notFully;
      return false;
    }
    if (walk.clock && steps % kStepsBetweenClocks == 0 &&
        walk.clock->nsecsElapsed() > walk.milliseconds * 1'000'000) {
      result = Followed::outOfTime;
      return false;
    }
    if (count > 0 && ++listed > count) return false;
    return bool(visit(wall));
  };

  if (rule.walkable && engine == RuleEngine::fastest && untilKey <= kLastWalkedKey) {
    const qint64 timeOfDay = first % kDay;
    const qint64 lastDay = (untilKey - timeOfDay) / kDay;
    const qint64 firstDay = first / kDay;
    IcsRules::walkDays(rule, firstDay, skipping ? from / kDay : firstDay, lastDay, [&](qint64 day) {
      IcsTime wall = master.start;
      wall.date = QDate::fromJulianDay(day);
      return take(wall);
    });
    return result;
  }

  QMutexLocker lock(&IcsLibrary::mutex());
  const QByteArray ruleText = master.rrule.toUtf8();
  icalrecurrencetype libicalRule = icalrecurrencetype_from_string(ruleText.constData());
  if (libicalRule.freq == ICAL_NO_RECURRENCE) {
    icalerror_clear_errno();
    return Followed::fully;
  }
  libicalRule.count = 0;
  libicalRule.until = wallOf(untilKey, master.start.isDate());
  if (master.start.isDate()) {
    libicalRule.until.is_date = 1;
  } else if (libicalRule.until.is_date) {
    libicalRule.until.is_date = 0;
  }

  icalrecur_iterator* it = icalrecur_iterator_new(libicalRule, wallOf(master.start));
  if (!it) {
    icalerror_clear_errno();
    return Followed::fully;
  }
  // Without COUNT the iterator may start near the window instead of at the
  // series' first date: a daily series of many years stays cheap.
  if (skipping) {
    const QDate day = QDate::fromJulianDay(from / kDay);
    icaltimetype start = wallOf(master.start);
    start.year = day.year();
    start.month = day.month();
    start.day = day.day();
    if (!icalrecur_iterator_set_start(it, start)) icalerror_clear_errno();
  }
  for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
       t = icalrecur_iterator_next(it)) {
    if (!take(atWall(master.start, t))) break;
  }
  icalrecur_iterator_free(it);
  icalerror_clear_errno();
  return result;
}

bool overlaps(const QDateTime& start, const QDateTime& end, const QDateTime& from, const QDateTime& to) {
  if (end > start) return start < to && end > from;
  return start >= from && start < to;
}

struct Exclusions {
  QSet<qint64> instants;  // ms since epoch
  QSet<qint64> days;      // Julian days of date-only exclusions of a timed series

  bool excludes(const QDateTime& start, const IcsEvent& master, const IcsZones& zones) const {
    if (instants.contains(start.toMSecsSinceEpoch())) return true;
    if (days.isEmpty()) return false;
    return days.contains(zones.zoneOf(master.start).local(start).date().toJulianDay());
  }
};

Exclusions exclusionsOf(const IcsEvent& master, const IcsZones& zones) {
  Exclusions out;
  for (const IcsTime& ex : master.exdates) {
    if (ex.isDate() && !master.start.isDate()) {
      out.days.insert(ex.date.toJulianDay());
    } else {
      out.instants.insert(zones.toInstant(ex).toMSecsSinceEpoch());
    }
  }
  return out;
}

qint64 longestSeconds(const IcsEvent& master, const IcsZones& zones) {
  const QDateTime start = zones.toInstant(master.start);
  // Nominal days can stretch by an hour across a zone change.
  return std::max<qint64>(0, start.secsTo(endFor(master, master.start, start, zones))) + 3600;
}

QDateTime plusDuration(const QDateTime& start, const IcsTime& wallStart, const IcsDuration& d,
                       const IcsZones& zones) {
  QDateTime end = start;
  if (d.days != 0) {
    end = zones.zoneOf(wallStart).wallToUtc(wallStart.date.addDays(d.days),
                                            wallStart.isDate() ? QTime(0, 0) : wallStart.time);
  }
  return end.addSecs(d.seconds);
}

// The end of an extra date's occurrence: its period's own end or length,
// else the master's length.
QDateTime rdateEnd(const IcsEvent& master, const IcsRdate& rdate, const QDateTime& start,
                   const IcsZones& zones) {
  if (rdate.end && rdate.end->date.isValid()) return std::max(start, zones.toInstant(*rdate.end));
  if (rdate.duration && !rdate.duration->negative)
    return plusDuration(start, rdate.time, *rdate.duration, zones);
  return endFor(master, rdate.time, start, zones);
}

}  // namespace

QList<IcsSeries> series(const IcsFile& file) {
  QList<IcsSeries> out;
  QHash<QString, qsizetype> byUid;
  for (qsizetype i = 0; i < file.events.size(); ++i) {
    const IcsEvent& e = file.events.at(i);
    auto it = byUid.constFind(e.uid);
    qsizetype index;
    if (it == byUid.constEnd()) {
      index = out.size();
      byUid.insert(e.uid, index);
      out.append(IcsSeries{e.uid, std::nullopt, {}});
    } else {
      index = *it;
    }
    IcsSeries& s = out[index];
    if (e.recurrenceId) {
      s.overrides.append(i);
    } else if (!s.master) {
      s.master = i;
    }
  }
  return out;
}

bool repeats(const IcsFile& file, const IcsSeries& series) {
  if (!series.master) return !series.overrides.isEmpty();
  const IcsEvent& m = file.events.at(*series.master);
  return !m.rrule.isEmpty() || !m.rdates.isEmpty();
}

QDateTime endFor(const IcsEvent& component, const IcsTime& wallStart, const QDateTime& start,
                 const IcsZones& zones) {
  if (component.start.isDate()) {
    qint64 days = 1;
    if (component.end && component.end->date.isValid()) {
      days = component.start.date.daysTo(component.end->date);
    } else if (component.duration && !component.duration->negative) {
      days = component.duration->days + component.duration->seconds / kDay;
    }
    days = std::clamp<qint64>(days, 1, 366 * 100);
    return IcsTimes::wallToUtc(wallStart.date.addDays(days), QTime(0, 0), zones.store);
  }
  if (component.end && component.end->date.isValid()) {
    const qint64 seconds = zones.toInstant(component.start).secsTo(zones.toInstant(*component.end));
    return start.addSecs(std::max<qint64>(seconds, 0));
  }
  if (component.duration && !component.duration->negative) {
    return plusDuration(start, wallStart, *component.duration, zones);
  }
  return start;
}

IcsWindow occurrences(const IcsFile& file, const IcsSeries& series, const QDateTime& from,
                      const QDateTime& to, const IcsZones& zones, IcsExpansionBudget* budget,
                      RuleEngine engine, bool knownSlow) {
  IcsWindow out;
  if (!from.isValid() || !to.isValid()) return out;
  QSet<qint64> overridden;
  Exclusions excluded;
  if (series.master) excluded = exclusionsOf(file.events.at(*series.master), zones);

  for (qsizetype index : series.overrides) {
    const IcsEvent& o = file.events.at(index);
    const QDateTime rid = zones.toInstant(*o.recurrenceId);
    const QDateTime start = zones.toInstant(o.start);
    if (!rid.isValid() || !start.isValid()) continue;
    overridden.insert(rid.toMSecsSinceEpoch());
    if (series.master && excluded.excludes(rid, file.events.at(*series.master), zones)) continue;
    const QDateTime end = endFor(o, o.start, start, zones);
    if (overlaps(start, end, from, to)) out.occurrences.append({index, start, end, rid, true});
  }

  if (series.master) {
    const qsizetype m = *series.master;
    const IcsEvent& master = file.events.at(m);
    QSet<qint64> seen;
    // The rule's dates are all in the master's zone, and a timed master with
    // an end lasts as long at every occurrence: both are found once.
    const IcsZone masterZone = zones.zoneOf(master.start);
    std::optional<qint64> fixedSeconds;
    if (!master.start.isDate() && master.end && master.end->date.isValid()) {
      fixedSeconds = std::max<qint64>(zones.toInstant(master.start).secsTo(zones.toInstant(*master.end)), 0);
    }
    // Without `rdate`, the wall time is one of the rule's: the master's
    // start with another date.
    auto consider = [&](const IcsTime& wall, const IcsRdate* rdate) {
      const QDateTime start = rdate ? zones.toInstant(wall)
                              : !wall.date.isValid()
                                  ? QDateTime()
                                  : masterZone.wallToUtc(wall.date, wall.isDate() ? QTime(0, 0) : wall.time);
      if (!start.isValid()) return;
      const qint64 key = start.toMSecsSinceEpoch();
      if (seen.contains(key)) return;
      seen.insert(key);
      if (overridden.contains(key) || excluded.excludes(start, master, zones)) return;
      const QDateTime end = rdate          ? rdateEnd(master, *rdate, start, zones)
                            : fixedSeconds ? start.addSecs(*fixedSeconds)
                                           : endFor(master, wall, start, zones);
      if (overlaps(start, end, from, to)) out.occurrences.append({m, start, end, start, false});
    };
    if (master.rrule.isEmpty()) {
      consider(master.start, nullptr);
    } else {
      const IcsZone seriesZone = zones.zoneOf(master.start);
      const qint64 lowest = wallKey(from, seriesZone) - longestSeconds(master, zones) - 2 * kDay;
      const qint64 highest = wallKey(to, seriesZone) + 2 * kDay;
      const qint64 allowed = std::min(kMostSteps, budget ? budget->steps : kMostSteps);
      qint64 steps = 0;
      QElapsedTimer clock;
      clock.start();
      const qint64 milliseconds =
          budget ? budget->seriesMilliseconds : IcsExpansionBudget{}.seriesMilliseconds;
      Followed followed = Followed::outOfTime;
      if (!knownSlow) {
        followed = iterateRule(
            master, zones, Walk{highest, lowest, allowed, false, &clock, milliseconds}, steps,
            [&](const IcsTime& wall) {
              if (wallKey(wall.date, wall.time) >= lowest) consider(wall, nullptr);
              return out.occurrences.size() <= kMostOccurrences;
            },
            engine);
        if (budget) budget->steps -= steps;
      }
      out.slow = !knownSlow && followed == Followed::outOfTime;
      if (followed != Followed::fully) {
        // Too dense to follow from its start: the first occurrence near the
        // window stands for the series.
        out.capped = true;
        const qint64 left = budget ? std::min(budget->steps, kStepsForOne) : kStepsForOne;
        if (left > 0) {
          iterateRule(
              master, zones, Walk{highest, lowest, left, true}, steps,
              [&](const IcsTime& wall) {
                if (wallKey(wall.date, wall.time) >= lowest) consider(wall, nullptr);
                return out.occurrences.isEmpty();
              },
              engine);
          if (budget) budget->steps -= steps;
        } else {
          consider(master.start, nullptr);
        }
      }
    }
    for (const IcsRdate& extra : master.rdates) consider(extra.time, &extra);
  }

  std::stable_sort(out.occurrences.begin(), out.occurrences.end(),
                   [](const IcsOccurrence& a, const IcsOccurrence& b) { return a.start < b.start; });
  if (out.occurrences.size() > kMostOccurrences || (out.capped && out.occurrences.size() > 1)) {
    out.capped = true;
    out.occurrences.resize(1);
  }
  return out;
}

namespace {

// The occurrence a changed component gives the original start, if any.
std::optional<IcsOccurrence> overrideAt(const IcsFile& file, const IcsSeries& series,
                                        const QDateTime& occurrenceDate, const IcsZones& zones) {
  for (qsizetype index : series.overrides) {
    const IcsEvent& o = file.events.at(index);
    if (zones.toInstant(*o.recurrenceId) != occurrenceDate) continue;
    const QDateTime start = zones.toInstant(o.start);
    return IcsOccurrence{index, start, endFor(o, o.start, start, zones), occurrenceDate, true};
  }
  return std::nullopt;
}

}  // namespace

std::optional<IcsOccurrence> occurrenceAt(const IcsFile& file, const IcsSeries& series,
                                          const QDateTime& occurrenceDate, const IcsZones& zones) {
  if (auto changed = overrideAt(file, series, occurrenceDate, zones)) return changed;
  if (!series.master) return std::nullopt;
  IcsSeries masterOnly{series.uid, series.master, {}};
  for (const IcsOccurrence& o :
       occurrences(file, masterOnly, occurrenceDate, occurrenceDate.addMSecs(1), zones).occurrences) {
    if (o.occurrenceDate == occurrenceDate) return o;
  }
  return std::nullopt;
}

std::optional<IcsOccurrence> firstOccurrence(const IcsFile& file, const IcsSeries& series,
                                             const IcsZones& zones) {
  if (series.master) {
    // The master's own start opens the series, whatever its rule or its
    // excluded dates say: only a component of its own for that start replaces
    // it. No rule is followed for it (a dense one would cost a window's time).
    const IcsEvent& m = file.events.at(*series.master);
    const QDateTime start = zones.toInstant(m.start);
    if (auto changed = overrideAt(file, series, start, zones)) return changed;
    return IcsOccurrence{*series.master, start, endFor(m, m.start, start, zones), start, false};
  }
  std::optional<IcsOccurrence> best;
  for (qsizetype index : series.overrides) {
    const IcsEvent& o = file.events.at(index);
    const QDateTime rid = zones.toInstant(*o.recurrenceId);
    if (best && best->occurrenceDate <= rid) continue;
    const QDateTime start = zones.toInstant(o.start);
    best = IcsOccurrence{index, start, endFor(o, o.start, start, zones), rid, true};
  }
  return best;
}

qint64 countBefore(const IcsEvent& master, const QDateTime& limit, const IcsZones& zones) {
  qint64 count = 0;
  qint64 steps = 0;
  const qint64 until = wallKey(limit, zones.zoneOf(master.start)) + kDay;
  iterateRule(master, zones, Walk{until, std::nullopt, kMostSteps}, steps, [&](const IcsTime& wall) {
    if (zones.toInstant(wall) >= limit) return false;
    ++count;
    return true;
  });
  return count;
}

std::optional<EventRecurrence> recurrenceOf(const IcsEvent& master, const IcsZones& zones) {
  if (master.rrule.isEmpty()) return std::nullopt;
  const IcsRule& rule = master.rule;
  EventRecurrence out;
  switch (rule.frequency) {
    case IcsRule::Frequency::daily:
      out.frequency = RecurrenceFrequency::daily;
      break;
    case IcsRule::Frequency::weekly:
      out.frequency = RecurrenceFrequency::weekly;
      break;
    case IcsRule::Frequency::monthly:
      out.frequency = RecurrenceFrequency::monthly;
      break;
    case IcsRule::Frequency::yearly:
      out.frequency = RecurrenceFrequency::yearly;
      break;
    default:
      return std::nullopt;
  }
  out.interval = std::max<int>(rule.interval, 1);
  for (qint8 day : rule.weekdays) {
    if (day >= 1 && day <= 7 && !out.weekdays.contains(day)) out.weekdays.append(day);
  }
  if (rule.count > 0) out.count = rule.count;
  if (rule.until) {
    IcsTime until = *rule.until;
    if (until.kind == IcsTime::Kind::floating) {
      until.kind = master.start.kind;
      until.tzid = master.start.tzid;
    }
    out.until = zones.toInstant(until);
  }
  return out;
}

}  // namespace IcsExpansion
