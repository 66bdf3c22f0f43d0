#include "platform/event_store/ics_reader.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "platform/event_store/ics_library.h"
#include "platform/event_store/ics_text.h"

namespace IcsLibrary {
bool prepared() {
  // A damaged value must never abort the process.
  static const bool quiet = [] {
    icalerror_set_errors_are_fatal(0);
    return true;
  }();
  return quiet;
}

QRecursiveMutex& mutex() {
  static QRecursiveMutex lock;
  (void)prepared();
  return lock;
}
}  // namespace IcsLibrary

namespace IcsReader {
namespace {

QString text(const char* raw) { return raw ? QString::fromUtf8(raw) : QString(); }

// libical's plain getters hand back text kept in a ring of buffers per
// thread, freed only thousands of calls later: the `_r` getters give text of
// our own, freed here at once.
QString ownedText(char* raw) {
  QString out = text(raw);
  icalmemory_free_buffer(raw);
  return out;
}

QString valueText(icalproperty* p) { return ownedText(icalproperty_get_value_as_string_r(p)); }

std::optional<QString> optText(icalcomponent* c, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(c, kind);
  if (!p) return std::nullopt;
  icalvalue* v = icalproperty_get_value(p);
  if (!v) return QString();
  if (icalvalue_isa(v) == ICAL_URI_VALUE) return text(icalvalue_get_uri(v));
  if (icalvalue_isa(v) == ICAL_TEXT_VALUE) return text(icalvalue_get_text(v));
  return valueText(p);
}

QString parameter(icalproperty* p, const char* name) {
  return ownedText(icalproperty_get_parameter_as_string_r(p, name));
}

std::optional<QDateTime> utcOf(icalcomponent* c, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(c, kind);
  if (!p) return std::nullopt;
  const icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
  if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) return std::nullopt;
  const IcsTime ics = timeOf(p, t);
  if (ics.kind != IcsTime::Kind::utc) return IcsZones{QTimeZone::utc(), {}}.toInstant(ics);
  return QDateTime(ics.date, ics.time, Qt::UTC);
}

std::optional<IcsTime> timeProperty(icalcomponent* c, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(c, kind);
  if (!p) return std::nullopt;
  const icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
  if (icaltime_is_null_time(t)) return std::nullopt;
  IcsTime out = timeOf(p, t);
  if (!out.date.isValid()) return std::nullopt;
  return out;
}

IcsParticipant participantOf(icalproperty* p) {
  IcsParticipant out;
  icalvalue* v = icalproperty_get_value(p);
  out.address =
      v && icalvalue_isa(v) == ICAL_CALADDRESS_VALUE ? text(icalvalue_get_caladdress(v)) : valueText(p);
  out.commonName = parameter(p, "CN");
  out.role = parameter(p, "ROLE").toUpper();
  out.partstat = parameter(p, "PARTSTAT").toUpper();
  return out;
}

bool isEmpty(const short* list) { return list[0] == ICAL_RECURRENCE_ARRAY_MAX; }

QList<qint8> valuesOf(const short* list, int size) {
  QList<qint8> out;
  for (int i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
    out.append(qint8(std::clamp<short>(list[i], -128, 127)));
  return out;
}

bool allWithin(const QList<qint8>& values, int low, int high, bool zero) {
  return std::all_of(values.cbegin(), values.cend(),
                     [&](qint8 v) { return v >= low && v <= high && (zero || v != 0); });
}

// Whether the walk of IcsRules follows the rule as libical does.
bool walkable(const icalrecurrencetype& r, const IcsRule& rule, const IcsTime& start) {
  if (rule.refused || r.rscale || r.interval < 1 || !start.date.isValid() ||
      start.date.year() < IcsRules::kFirstYear || start.date.year() > IcsRules::kLastYear)
    return false;
  if (!isEmpty(r.by_second) || !isEmpty(r.by_minute) || !isEmpty(r.by_hour) || !isEmpty(r.by_year_day) ||
      !isEmpty(r.by_week_no) || !isEmpty(r.by_set_pos))
    return false;
  const bool ordinals =
      std::any_of(rule.ordinals.cbegin(), rule.ordinals.cend(), [](qint8 o) { return o != 0; });
  if (!allWithin(rule.monthDays, -31, 31, false) || !allWithin(rule.months, 1, 12, false) ||
      !allWithin(rule.ordinals, -5, 5, true))
    return false;
  switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
      return rule.monthDays.isEmpty() && !ordinals;
    case ICAL_WEEKLY_RECURRENCE:
      return rule.monthDays.isEmpty() && rule.months.isEmpty() && !ordinals;
    case ICAL_MONTHLY_RECURRENCE:
      return rule.months.isEmpty() && (rule.monthDays.isEmpty() || rule.weekdays.isEmpty());
    case ICAL_YEARLY_RECURRENCE:
      // Weekdays only within months of the year.
      return rule.monthDays.isEmpty() && (rule.weekdays.isEmpty() || !rule.months.isEmpty());
    default:
      return false;
  }
}

// Whether libical's iterator takes the rule from this start. Making one
// opens a calendar of ICU's each time, which costs more than walking most
// rules, and the same rules come back with the same starts (a zone's
// observances, written in every file of a calendar): each thread keeps the
// answers, up to a few thousand.
bool libicalTakes(const icalrecurrencetype& r, const QByteArray& text, const icaltimetype& first) {
  thread_local QHash<QByteArray, bool> known;
  QByteArray key = text;
  for (int field :
       {first.year, first.month, first.day, first.hour, first.minute, first.second, first.is_date})
    key += ' ' + QByteArray::number(field);
  if (const auto it = known.constFind(key); it != known.cend()) return *it;
  icalrecur_iterator* iterator = icalrecur_iterator_new(r, first);
  const bool takes = iterator != nullptr;
  if (iterator) icalrecur_iterator_free(iterator);
  if (known.size() >= 4096) known.clear();
  known.insert(key, takes);
  return takes;
}

IcsDuration durationOf(const icaldurationtype& d) {
  return IcsDuration{qint64(d.days) + 7 * qint64(d.weeks),
                     qint64(d.hours) * 3600 + qint64(d.minutes) * 60 + d.seconds, d.is_neg != 0};
}

// An alarm's trigger: from the start (RELATED=START, the default), from the
// end (RELATED=END), or at a moment (VALUE=DATE-TIME). An alarm that does
// nothing (ACTION:NONE, which one client writes as a placeholder) is none.
std::optional<IcsAlarm> alarmOf(icalcomponent* alarm) {
  if (icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
      action && valueText(action).trimmed().compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
    return std::nullopt;
  icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
  if (!p) return std::nullopt;
  const icaltriggertype trigger = icalproperty_get_trigger(p);
  IcsAlarm out;
  if (!icaltime_is_null_time(trigger.time)) {
    const IcsTime moment = timeOf(p, trigger.time);
    if (!moment.date.isValid() || (!moment.isDate() && !moment.time.isValid())) return std::nullopt;
    out.moment = moment;
    return out;
  }
  out.fromEnd = parameter(p, "RELATED").trimmed().compare(QLatin1String("END"), Qt::CaseInsensitive) == 0;
  out.seconds = icaldurationtype_as_int(trigger.duration);
  return out;
}

qint32 countOf(icalcomponent* c, icalproperty_kind kind) {
  return qint32(icalcomponent_count_properties(c, kind));
}

}  // namespace

IcsTime timeOf(icalproperty* property, icaltimetype value) {
  IcsTime out;
  out.date = QDate(value.year, value.month, value.day);
  if (value.is_date) {
    out.kind = IcsTime::Kind::date;
    return out;
  }
  out.time = QTime(value.hour, value.minute, std::min(value.second, 59));
  if (icaltime_is_utc(value)) {
    out.kind = IcsTime::Kind::utc;
    return out;
  }
  const QString tzid = property ? parameter(property, "TZID") : QString();
  if (!tzid.isEmpty()) {
    out.kind = IcsTime::Kind::zoned;
    out.tzid = tzid;
  }
  return out;
}

IcsRule ruleOf(const QString& text, const IcsTime& start) {
  IcsRule out;
  const QByteArray raw = text.toUtf8();
  const icalrecurrencetype r = icalrecurrencetype_from_string(raw.constData());
  // Both enumerations list the frequencies from the finest to the coarsest.
  static_assert(ICAL_YEARLY_RECURRENCE - ICAL_SECONDLY_RECURRENCE ==
                int(IcsRule::Frequency::yearly) - int(IcsRule::Frequency::secondly));
  if (r.freq < ICAL_SECONDLY_RECURRENCE || r.freq > ICAL_YEARLY_RECURRENCE) {
    icalerror_clear_errno();
    return out;
  }
  out.frequency = IcsRule::Frequency(int(IcsRule::Frequency::secondly) + (r.freq - ICAL_SECONDLY_RECURRENCE));
  out.interval = r.interval;
  out.count = r.count;
  if (!icaltime_is_null_time(r.until)) {
    IcsTime until;
    until.date = QDate(r.until.year, r.until.month, r.until.day);
    if (r.until.is_date) {
      until.kind = IcsTime::Kind::date;
    } else {
      until.time = QTime(r.until.hour, r.until.minute, std::min(r.until.second, 59));
      until.kind = icaltime_is_utc(r.until) ? IcsTime::Kind::utc : IcsTime::Kind::floating;
    }
    out.until = until;
  }
  out.hasByParts = !isEmpty(r.by_second) || !isEmpty(r.by_minute) || !isEmpty(r.by_hour) ||
                   !isEmpty(r.by_day) || !isEmpty(r.by_month_day) || !isEmpty(r.by_year_day) ||
                   !isEmpty(r.by_week_no) || !isEmpty(r.by_month) || !isEmpty(r.by_set_pos);
  out.weekStart = quint8(std::clamp(int(r.week_start), 1, 7));
  for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
    out.weekdays.append(qint8(icalrecurrencetype_day_day_of_week(r.by_day[i])));
    out.ordinals.append(qint8(std::clamp(icalrecurrencetype_day_position(r.by_day[i]), -128, 127)));
  }
  out.monthDays = valuesOf(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
  out.months = valuesOf(r.by_month, ICAL_BY_MONTH_SIZE);
  // What libical's iterator makes of the rule with this start.
  icaltimetype first = icaltime_null_time();
  if (start.date.isValid()) {
    first.year = start.date.year();
    first.month = start.date.month();
    first.day = start.date.day();
    first.is_date = start.isDate() ? 1 : 0;
    if (!start.isDate()) {
      first.hour = start.time.hour();
      first.minute = start.time.minute();
      first.second = start.time.second();
    }
    out.refused = !libicalTakes(r, raw, first);
  }
  out.walkable = walkable(r, out, start);
  icalerror_clear_errno();
  return out;
}

IcsEvent eventOf(icalcomponent* c) {
  IcsEvent e;
  e.uid = text(icalcomponent_get_uid(c));
  e.recurrenceId = timeProperty(c, ICAL_RECURRENCEID_PROPERTY);
  if (auto s = timeProperty(c, ICAL_DTSTART_PROPERTY)) e.start = *s;
  e.end = timeProperty(c, ICAL_DTEND_PROPERTY);
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
    e.duration = durationOf(icalproperty_get_duration(p));
  }
  e.summary = text(icalcomponent_get_summary(c));
  e.location = optText(c, ICAL_LOCATION_PROPERTY);
  e.description = optText(c, ICAL_DESCRIPTION_PROPERTY);
  e.url = optText(c, ICAL_URL_PROPERTY);
  e.rruleCount = countOf(c, ICAL_RRULE_PROPERTY);
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
    e.rrule = valueText(p);
    e.rule = ruleOf(e.rrule, e.start);
  }
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
    if (!icaltime_is_null_time(v.time)) {
      e.rdates.append(IcsRdate{timeOf(p, v.time), std::nullopt, std::nullopt});
    } else if (!icaltime_is_null_time(v.period.start)) {
      IcsRdate r{timeOf(p, v.period.start), std::nullopt, std::nullopt};
      if (!icaltime_is_null_time(v.period.end)) {
        r.end = timeOf(p, v.period.end);
      } else if (!icaldurationtype_is_null_duration(v.period.duration)) {
        r.duration = durationOf(v.period.duration);
      }
      e.rdates.append(r);
    }
  }
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
    // Read as a plain value: libical's own getter looks the TZID up in its
    // process-wide table of built-in zones, filled lazily without a lock,
    // and files are read on many threads at once. timeOf takes the zone from
    // the TZID itself.
    const icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
    if (!icaltime_is_null_time(t)) e.exdates.append(timeOf(p, t));
  }
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ATTENDEE_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_ATTENDEE_PROPERTY)) {
    e.attendees.append(participantOf(p));
  }
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ORGANIZER_PROPERTY))
    e.organizer = participantOf(p);
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_TRANSP_PROPERTY)) {
    e.transparent = icalproperty_get_transp(p) == ICAL_TRANSP_TRANSPARENT ||
                    icalproperty_get_transp(p) == ICAL_TRANSP_TRANSPARENTNOCONFLICT;
  }
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_GEO_PROPERTY)) {
    const icalgeotype g = icalproperty_get_geo(p);
    e.latitude = g.lat;
    e.longitude = g.lon;
  }
  for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
       a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
    if (const auto alarm = alarmOf(a)) e.alarms.append(*alarm);
  }
  return e;
}

IcsTodo todoOf(icalcomponent* c) {
  IcsTodo t;
  t.uid = text(icalcomponent_get_uid(c));
  t.summary = text(icalcomponent_get_summary(c));
  t.location = optText(c, ICAL_LOCATION_PROPERTY);
  t.description = optText(c, ICAL_DESCRIPTION_PROPERTY);
  t.url = optText(c, ICAL_URL_PROPERTY);
  t.start = timeProperty(c, ICAL_DTSTART_PROPERTY);
  t.due = timeProperty(c, ICAL_DUE_PROPERTY);
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY)) {
    t.status = valueText(p).toUpper();
  }
  t.completed = utcOf(c, ICAL_COMPLETED_PROPERTY);
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY)) {
    t.priority = icalproperty_get_priority(p);
  }
  t.alarmCount = qint32(icalcomponent_count_components(c, ICAL_VALARM_COMPONENT));
  t.rruleCount = countOf(c, ICAL_RRULE_PROPERTY);
  t.created = utcOf(c, ICAL_CREATED_PROPERTY);
  t.lastModified = utcOf(c, ICAL_LASTMODIFIED_PROPERTY);
  return t;
}

IcsZoneRules zoneOf(icalcomponent* vtimezone) {
  // A zone's rules are read up to this year; observances beyond these counts
  // (only a forged file has them) are left out.
  constexpr int kLastYear = 2200;
  constexpr int kMostObservances = 500;
  constexpr int kMostOnsets = 1000;
  constexpr qsizetype kMostTransitions = 10000;
  IcsZoneRules out;
  if (icalproperty* p = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY)) {
    out.tzid = text(icalproperty_get_tzid(p));
  }
  struct Onset {
    qint64 utc;
    int from;
    int to;
  };
  std::vector<Onset> onsets;
  auto wallSeconds = [](const icaltimetype& t) -> std::optional<qint64> {
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid()) return std::nullopt;
    return QDateTime(date, t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, std::min(t.second, 59)), Qt::UTC)
        .toSecsSinceEpoch();
  };
  int observances = 0;
  // Past kMostTransitions onsets nothing more is kept: no rule is followed further.
  auto full = [&] { return onsets.size() >= size_t(kMostTransitions); };
  for (icalcomponent* o = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT);
       o && observances < kMostObservances && !full();
       o = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(o);
    if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) continue;
    ++observances;
    icalproperty* start = icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY);
    icalproperty* fromP = icalcomponent_get_first_property(o, ICAL_TZOFFSETFROM_PROPERTY);
    icalproperty* toP = icalcomponent_get_first_property(o, ICAL_TZOFFSETTO_PROPERTY);
    if (!start || !toP) continue;
    const int to = icalproperty_get_tzoffsetto(toP);
    const int from = fromP ? icalproperty_get_tzoffsetfrom(fromP) : to;
    // Offsets beyond a day are not offsets.
    if (std::abs(to) >= 86400 || std::abs(from) >= 86400) continue;
    const icaltimetype first = icalproperty_get_dtstart(start);
    auto add = [&](const icaltimetype& wall) {
      if (const auto s = wallSeconds(wall); s && !full()) onsets.push_back({*s - from, from, to});
    };
    add(first);
    if (icalproperty* r = icalcomponent_get_first_property(o, ICAL_RRULE_PROPERTY)) {
      icalrecurrencetype rule = icalproperty_get_rrule(r);
      // Observances change yearly or monthly; anything finer is not a rule
      // a zone has, and would only cost time.
      const IcsRule walked = ruleOf(valueText(r), timeOf(nullptr, first));
      if ((rule.freq == ICAL_YEARLY_RECURRENCE || rule.freq == ICAL_MONTHLY_RECURRENCE) &&
          first.year <= kLastYear && walked.walkable && !walked.until) {
        // The usual rule ("the last Sunday of March") walked without libical:
        // the same dates, without a calendar computation for each.
        const qint64 firstDay = QDate(first.year, first.month, first.day).toJulianDay();
        int n = 0;
        IcsRules::walkDays(walked, firstDay, firstDay, QDate(kLastYear, 12, 31).toJulianDay(),
                           [&](qint64 day) {
                             if (n >= kMostOnsets || full() || (walked.count > 0 && n >= walked.count))
                               return false;
                             ++n;
                             const QDate date = QDate::fromJulianDay(day);
                             icaltimetype t = first;
                             t.year = date.year();
                             t.month = date.month();
                             t.day = date.day();
                             add(t);
                             return true;
                           });
      } else if ((rule.freq == ICAL_YEARLY_RECURRENCE || rule.freq == ICAL_MONTHLY_RECURRENCE) &&
                 first.year <= kLastYear) {
        if (rule.count == 0 && icaltime_is_null_time(rule.until)) {
          rule.until = icaltime_null_time();
          rule.until.year = kLastYear;
          rule.until.month = 12;
          rule.until.day = 31;
          rule.until.is_date = 1;
        }
        if (icalrecur_iterator* it = icalrecur_iterator_new(rule, first)) {
          int n = 0;
          for (icaltimetype t = icalrecur_iterator_next(it);
               !icaltime_is_null_time(t) && n < kMostOnsets && t.year <= kLastYear && !full();
               t = icalrecur_iterator_next(it), ++n) {
            add(t);
          }
          icalrecur_iterator_free(it);
        }
      }
    }
    for (icalproperty* r = icalcomponent_get_first_property(o, ICAL_RDATE_PROPERTY); r;
         r = icalcomponent_get_next_property(o, ICAL_RDATE_PROPERTY)) {
      const icaldatetimeperiodtype v = icalproperty_get_rdate(r);
      add(icaltime_is_null_time(v.time) ? v.period.start : v.time);
    }
  }
  icalerror_clear_errno();
  std::stable_sort(onsets.begin(), onsets.end(),
                   [](const Onset& a, const Onset& b) { return a.utc < b.utc; });
  if (onsets.empty()) return out;
  out.initialOffset = onsets.front().from;
  for (const Onset& o : onsets) {
    if (!out.transitions.isEmpty() && out.transitions.last() == o.utc) {
      out.offsets.last() = o.to;
      continue;
    }
    out.transitions.append(o.utc);
    out.offsets.append(o.to);
  }
  return out;
}

namespace {

// An END that closes nothing here, or a BEGIN or END written with parameters.
bool opensOrCloses(const QByteArray& line) {
  for (const char* word : {"END", "BEGIN"}) {
    const qsizetype n = qsizetype(qstrlen(word));
    if (line.size() > n && qstrnicmp(line.constData(), word, n) == 0 &&
        (line.at(n) == ':' || line.at(n) == ';'))
      return true;
  }
  return false;
}

// A component as libical should see it: closed, without the components the
// text stopped inside of and without END lines that close nothing (which
// libical would complain of on the terminal).
// Zones are read on their own (zoneRules) and left out of a calendar's text.
void appendReadable(const IcsText::Component& c, QByteArray& out, bool withZones) {
  out += "BEGIN:";
  out += c.name;
  out += "\r\n";
  for (const IcsText::Node& n : c.nodes) {
    if (n.component) {
      if (n.component->end && !n.component->damaged && (withZones || n.component->name != "VTIMEZONE"))
        appendReadable(*n.component, out, withZones);
    } else if (!opensOrCloses(n.line.content)) {
      out += n.line.content;
      out += "\r\n";
    }
  }
  out += "END:";
  out += c.name;
  out += "\r\n";
}

QByteArray readable(const IcsText::Component& c, bool withZones = true) {
  QByteArray out;
  appendReadable(c, out, withZones);
  return out;
}

// The rules of a VTIMEZONE's text. Every file of a calendar usually carries
// the same definition: each text is read (and matched to an IANA zone) once,
// by the first thread to meet it while the others wait for its result (a
// folder seen first is read on every core, and matching a zone takes
// milliseconds). A matched zone keeps only its IANA id, which is all a
// reader needs.
IcsZoneRules zoneRules(const QByteArray& text) {
  struct Known {
    QMutex mutex;
    std::optional<IcsZoneRules> rules;
  };
  static QMutex mutex;
  static QHash<QByteArray, std::shared_ptr<Known>> known;
  const QByteArray key = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
  std::shared_ptr<Known> entry;
  {
    QMutexLocker lock(&mutex);
    auto it = known.find(key);
    if (it == known.end()) {
      if (known.size() > 256) known.clear();
      it = known.insert(key, std::make_shared<Known>());
    }
    entry = *it;
  }
  QMutexLocker once(&entry->mutex);
  if (entry->rules) return *entry->rules;
  IcsZoneRules rules;
  {
    QMutexLocker lock(&IcsLibrary::mutex());
    if (icalcomponent* c = icalparser_parse_string(text.constData())) {
      if (icalcomponent_isa(c) == ICAL_VTIMEZONE_COMPONENT) rules = zoneOf(c);
      icalcomponent_free(c);
    }
    icalerror_clear_errno();
  }
  rules.ianaId = IcsTimes::matchingIanaZone(rules);
  if (!rules.ianaId.isEmpty()) {
    rules.transitions.clear();
    rules.offsets.clear();
  }
  entry->rules = rules;
  return rules;
}

}  // namespace

IcsFile parse(const QByteArray& bytes, IcsText::Notes* readNotes) {
  IcsText::Notes notes;
  const IcsText doc = IcsText::parse(bytes, &notes);
  if (readNotes) *readNotes = notes;
  if (notes.refused) return {};
  return parse(doc);
}

IcsFile parse(const IcsText& doc) {
  // At most this many zone definitions are read from one file: matching each
  // one to an IANA zone takes a few milliseconds.
  constexpr qsizetype kMostZones = 20;
  IcsFile out;
  // Each event and to-do on its own, exactly those a write can find in the
  // text (IcsText::items), so that what is listed can always be changed.
  // Each text is libical's own and so are its components: no lock (see
  // ics_library.h), so that a folder seen first is read on every core.
  (void)IcsLibrary::prepared();
  auto read = [&](const QByteArray& kind, icalcomponent_kind wanted, const auto& take) {
    for (const IcsText::Component* item : doc.items(kind)) {
      icalcomponent* c = icalparser_parse_string(readable(*item, false).constData());
      if (!c) continue;
      // libical trims the blanks around a UID: the text's own is the one
      // writes look for.
      if (icalcomponent_isa(c) == wanted) take(c).uid = item->uid();
      icalcomponent_free(c);
    }
  };
  read("VEVENT", ICAL_VEVENT_COMPONENT,
       [&](icalcomponent* c) -> IcsEvent& { return out.events.emplace_back(eventOf(c)); });
  read("VTODO", ICAL_VTODO_COMPONENT,
       [&](icalcomponent* c) -> IcsTodo& { return out.todos.emplace_back(todoOf(c)); });
  icalerror_clear_errno();
  for (const IcsText::Component* z : doc.items("VTIMEZONE")) {
    if (out.zones.size() >= kMostZones) break;
    out.zones.append(zoneRules(readable(*z)));
  }
  return out;
}

}  // namespace IcsReader
