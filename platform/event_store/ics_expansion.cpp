#include "platform/event_store/ics_expansion.h"

#include <libical/ical.h>
#include <QHash>
#include <QMutexLocker>
#include <QSet>
#include <algorithm>

#include "platform/event_store/ics_library.h"

namespace IcsExpansion {
namespace {

// A runaway rule (every second for years) must not hang a query.
constexpr int kIterationCap = 200000;
constexpr qint64 kDay = 86400;

qint64 wallKey(const QDate& date, const QTime& time) {
  return date.toJulianDay() * kDay + (time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0);
}

qint64 wallKey(const QDateTime& instant, const QTimeZone& zone) {
  const QDateTime local = instant.toTimeZone(zone);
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

IcsTime atWall(const IcsTime& model, const icaltimetype& t) {
  IcsTime out = model;
  out.date = QDate(t.year, t.month, t.day);
  out.time = model.isDate() ? QTime() : QTime(t.hour, t.minute, std::min(t.second, 59));
  return out;
}

// Visits the wall times a master's first rule generates, in order, until the
// visitor returns false. UNTIL is moved into the series' own wall time so that
// a UTC end compares with local starts as the instant it is.
template <class Visit>
void iterateRule(const IcsEvent& master, const QTimeZone& zone, Visit&& visit,
                 std::optional<qint64> skipTo = std::nullopt) {
  if (master.rrule.isEmpty() || !master.start.date.isValid()) return;
  QMutexLocker lock(&IcsLibrary::mutex());
  const QByteArray ruleText = master.rrule.toUtf8();
  icalrecurrencetype rule = icalrecurrencetype_from_string(ruleText.constData());
  if (rule.freq == ICAL_NO_RECURRENCE) {
    icalerror_clear_errno();
    return;
  }
  if (!icaltime_is_null_time(rule.until)) {
    const QTimeZone seriesZone = IcsTimes::readingZone(master.start, zone);
    QDate untilDate(rule.until.year, rule.until.month, rule.until.day);
    QTime untilTime = rule.until.is_date
                          ? QTime(23, 59, 59)
                          : QTime(rule.until.hour, rule.until.minute, std::min(rule.until.second, 59));
    if (!rule.until.is_date && icaltime_is_utc(rule.until)) {
      const QDateTime local = QDateTime(untilDate, untilTime, Qt::UTC).toTimeZone(seriesZone);
      untilDate = local.date();
      untilTime = local.time();
    }
    icaltimetype until = icaltime_null_time();
    until.year = untilDate.year();
    until.month = untilDate.month();
    until.day = untilDate.day();
    if (master.start.isDate()) {
      until.is_date = 1;
    } else {
      until.hour = untilTime.hour();
      until.minute = untilTime.minute();
      until.second = untilTime.second();
    }
    rule.until = until;
  }
  icalrecur_iterator* it = icalrecur_iterator_new(rule, wallOf(master.start));
  if (!it) {
    icalerror_clear_errno();
    return;
  }
  // Without COUNT the iterator may start near the window instead of at the
  // series' first date: a daily series of many years stays cheap.
  if (skipTo && rule.count == 0) {
    const qint64 first = wallKey(master.start.date, master.start.isDate() ? QTime(0, 0) : master.start.time);
    if (*skipTo > first + kDay) {
      const QDate day = QDate::fromJulianDay(*skipTo / kDay);
      icaltimetype from = wallOf(master.start);
      from.year = day.year();
      from.month = day.month();
      from.day = day.day();
      if (!icalrecur_iterator_set_start(it, from)) icalerror_clear_errno();
    }
  }
  int guard = 0;
  for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && guard < kIterationCap;
       t = icalrecur_iterator_next(it), ++guard) {
    if (!visit(atWall(master.start, t))) break;
  }
  icalrecur_iterator_free(it);
}

bool overlaps(const QDateTime& start, const QDateTime& end, const QDateTime& from, const QDateTime& to) {
  if (end > start) return start < to && end > from;
  return start >= from && start < to;
}

struct Exclusions {
  QSet<qint64> instants;  // ms since epoch
  QSet<qint64> days;      // Julian days of date-only exclusions of a timed series

  bool excludes(const QDateTime& start, const IcsEvent& master, const QTimeZone& zone) const {
    if (instants.contains(start.toMSecsSinceEpoch())) return true;
    if (days.isEmpty()) return false;
    return days.contains(start.toTimeZone(IcsTimes::readingZone(master.start, zone)).date().toJulianDay());
  }
};

Exclusions exclusionsOf(const IcsEvent& master, const QTimeZone& zone) {
  Exclusions out;
  for (const IcsTime& ex : master.exdates) {
    if (ex.isDate() && !master.start.isDate()) {
      out.days.insert(ex.date.toJulianDay());
    } else {
      out.instants.insert(IcsTimes::toInstant(ex, zone).toMSecsSinceEpoch());
    }
  }
  return out;
}

qint64 longestSeconds(const IcsEvent& master, const QTimeZone& zone) {
  const QDateTime start = IcsTimes::toInstant(master.start, zone);
  // Nominal days can stretch by an hour across a zone change.
  return std::max<qint64>(0, start.secsTo(endFor(master, master.start, start, zone))) + 3600;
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
                 const QTimeZone& zone) {
  if (component.start.isDate()) {
    qint64 days = 1;
    if (component.end && component.end->date.isValid()) {
      days = component.start.date.daysTo(component.end->date);
    } else if (component.duration && !component.duration->negative) {
      days = component.duration->days + component.duration->seconds / kDay;
    }
    days = std::max<qint64>(days, 1);
    return IcsTimes::wallToUtc(wallStart.date.addDays(days), QTime(0, 0), zone);
  }
  if (component.end && component.end->date.isValid()) {
    const qint64 seconds =
        IcsTimes::toInstant(component.start, zone).secsTo(IcsTimes::toInstant(*component.end, zone));
    return start.addSecs(std::max<qint64>(seconds, 0));
  }
  if (component.duration && !component.duration->negative) {
    const IcsDuration& d = *component.duration;
    QDateTime end = start;
    if (d.days != 0) {
      end = IcsTimes::wallToUtc(wallStart.date.addDays(d.days), wallStart.time,
                                IcsTimes::readingZone(component.start, zone));
    }
    return end.addSecs(d.seconds);
  }
  return start;
}

QList<IcsOccurrence> occurrences(const IcsFile& file, const IcsSeries& series, const QDateTime& from,
                                 const QDateTime& to, const QTimeZone& zone) {
  QList<IcsOccurrence> out;
  QSet<qint64> overridden;
  Exclusions excluded;
  if (series.master) excluded = exclusionsOf(file.events.at(*series.master), zone);

  for (qsizetype index : series.overrides) {
    const IcsEvent& o = file.events.at(index);
    const QDateTime rid = IcsTimes::toInstant(*o.recurrenceId, zone);
    overridden.insert(rid.toMSecsSinceEpoch());
    if (series.master && excluded.excludes(rid, file.events.at(*series.master), zone)) continue;
    const QDateTime start = IcsTimes::toInstant(o.start, zone);
    const QDateTime end = endFor(o, o.start, start, zone);
    if (overlaps(start, end, from, to)) out.append({index, start, end, rid, true});
  }

  if (series.master) {
    const qsizetype m = *series.master;
    const IcsEvent& master = file.events.at(m);
    QSet<qint64> seen;
    auto consider = [&](const IcsTime& wall) {
      const QDateTime start = IcsTimes::toInstant(wall, zone);
      const qint64 key = start.toMSecsSinceEpoch();
      if (seen.contains(key)) return;
      seen.insert(key);
      if (overridden.contains(key) || excluded.excludes(start, master, zone)) return;
      const QDateTime end = endFor(master, wall, start, zone);
      if (overlaps(start, end, from, to)) out.append({m, start, end, start, false});
    };
    if (master.rrule.isEmpty()) {
      consider(master.start);
    } else {
      const QTimeZone seriesZone = IcsTimes::readingZone(master.start, zone);
      const qint64 lowest = wallKey(from, seriesZone) - longestSeconds(master, zone) - 2 * kDay;
      const qint64 highest = wallKey(to, seriesZone) + 2 * kDay;
      iterateRule(
          master, zone,
          [&](const IcsTime& wall) {
            const qint64 key = wallKey(wall.date, wall.time);
            if (key > highest) return false;
            if (key >= lowest) consider(wall);
            return true;
          },
          lowest);
    }
    for (const IcsTime& extra : master.rdates) consider(extra);
  }

  std::stable_sort(out.begin(), out.end(),
                   [](const IcsOccurrence& a, const IcsOccurrence& b) { return a.start < b.start; });
  return out;
}

std::optional<IcsOccurrence> occurrenceAt(const IcsFile& file, const IcsSeries& series,
                                          const QDateTime& occurrenceDate, const QTimeZone& zone) {
  for (qsizetype index : series.overrides) {
    const IcsEvent& o = file.events.at(index);
    if (IcsTimes::toInstant(*o.recurrenceId, zone) != occurrenceDate) continue;
    const QDateTime start = IcsTimes::toInstant(o.start, zone);
    return IcsOccurrence{index, start, endFor(o, o.start, start, zone), occurrenceDate, true};
  }
  if (!series.master) return std::nullopt;
  IcsSeries masterOnly{series.uid, series.master, {}};
  for (const IcsOccurrence& o :
       occurrences(file, masterOnly, occurrenceDate, occurrenceDate.addMSecs(1), zone)) {
    if (o.occurrenceDate == occurrenceDate) return o;
  }
  return std::nullopt;
}

std::optional<IcsOccurrence> firstOccurrence(const IcsFile& file, const IcsSeries& series,
                                             const QTimeZone& zone) {
  if (series.master) {
    const IcsEvent& m = file.events.at(*series.master);
    const QDateTime start = IcsTimes::toInstant(m.start, zone);
    if (auto o = occurrenceAt(file, series, start, zone)) return o;
    return IcsOccurrence{*series.master, start, endFor(m, m.start, start, zone), start, false};
  }
  std::optional<IcsOccurrence> best;
  for (qsizetype index : series.overrides) {
    const IcsEvent& o = file.events.at(index);
    const QDateTime rid = IcsTimes::toInstant(*o.recurrenceId, zone);
    if (best && best->occurrenceDate <= rid) continue;
    const QDateTime start = IcsTimes::toInstant(o.start, zone);
    best = IcsOccurrence{index, start, endFor(o, o.start, start, zone), rid, true};
  }
  return best;
}

qint64 countBefore(const IcsEvent& master, const QDateTime& limit, const QTimeZone& zone) {
  qint64 count = 0;
  iterateRule(master, zone, [&](const IcsTime& wall) {
    if (IcsTimes::toInstant(wall, zone) >= limit) return false;
    ++count;
    return true;
  });
  return count;
}

std::optional<EventRecurrence> recurrenceOf(const IcsEvent& master, const QTimeZone& zone) {
  if (master.rrule.isEmpty()) return std::nullopt;
  QMutexLocker lock(&IcsLibrary::mutex());
  const QByteArray text = master.rrule.toUtf8();
  const icalrecurrencetype rule = icalrecurrencetype_from_string(text.constData());
  EventRecurrence out;
  switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
      out.frequency = RecurrenceFrequency::daily;
      break;
    case ICAL_WEEKLY_RECURRENCE:
      out.frequency = RecurrenceFrequency::weekly;
      break;
    case ICAL_MONTHLY_RECURRENCE:
      out.frequency = RecurrenceFrequency::monthly;
      break;
    case ICAL_YEARLY_RECURRENCE:
      out.frequency = RecurrenceFrequency::yearly;
      break;
    default:
      icalerror_clear_errno();
      return std::nullopt;
  }
  out.interval = std::max<int>(rule.interval, 1);
  for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
    const int day = int(icalrecurrencetype_day_day_of_week(rule.by_day[i]));
    if (day >= 1 && day <= 7 && !out.weekdays.contains(day)) out.weekdays.append(day);
  }
  if (rule.count > 0) out.count = rule.count;
  if (!icaltime_is_null_time(rule.until)) {
    IcsTime until;
    until.date = QDate(rule.until.year, rule.until.month, rule.until.day);
    if (rule.until.is_date) {
      until.kind = IcsTime::Kind::date;
    } else {
      until.time = QTime(rule.until.hour, rule.until.minute, std::min(rule.until.second, 59));
      until.kind = icaltime_is_utc(rule.until) ? IcsTime::Kind::utc : master.start.kind;
      until.tzid = master.start.tzid;
    }
    out.until = IcsTimes::toInstant(until, zone);
  }
  return out;
}

}  // namespace IcsExpansion
