#include "platform/event_store/ics_writer.h"

#include <QTimeZone>
#include <algorithm>

#include "platform/event_store/event_mapping.h"
#include "platform/event_store/ics_reader.h"

IcsDocument& IcsDocument::operator=(IcsDocument&& other) noexcept {
  if (this != &other) {
    if (root_) icalcomponent_free(root_);
    root_ = other.root_;
    other.root_ = nullptr;
  }
  return *this;
}

IcsDocument::~IcsDocument() {
  if (root_) icalcomponent_free(root_);
}

IcsDocument IcsDocument::parse(const QByteArray& text) {
  icalcomponent* root = icalparser_parse_string(text.constData());
  if (!root) return {};
  if (icalcomponent_isa(root) != ICAL_VCALENDAR_COMPONENT) {
    // A bare component: wrap it so that it is written back as a calendar.
    icalcomponent* calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_component(calendar, root);
    root = calendar;
  }
  return IcsDocument(root);
}

IcsDocument IcsDocument::newCalendar() {
  icalcomponent* root = icalcomponent_new_vcalendar();
  icalcomponent_add_property(root, icalproperty_new_version("2.0"));
  icalcomponent_add_property(root, icalproperty_new_prodid("-//Kelvara//Kelvara//EN"));
  return IcsDocument(root);
}

QByteArray IcsDocument::serialize() const {
  if (!root_) return {};
  char* text = icalcomponent_as_ical_string_r(root_);
  QByteArray out(text);
  free(text);
  return out;
}

QList<icalcomponent*> IcsDocument::components(icalcomponent_kind kind, const QString& uid) const {
  QList<icalcomponent*> out;
  if (!root_) return out;
  const QByteArray wanted = uid.toUtf8();
  for (icalcomponent* c = icalcomponent_get_first_component(root_, kind); c;
       c = icalcomponent_get_next_component(root_, kind)) {
    const char* own = icalcomponent_get_uid(c);
    if (wanted == QByteArray(own ? own : "")) out.append(c);
  }
  return out;
}

icalcomponent* IcsDocument::master(const QString& uid) const {
  for (icalcomponent* c : components(ICAL_VEVENT_COMPONENT, uid)) {
    if (!icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) return c;
  }
  return nullptr;
}

QList<icalcomponent*> IcsDocument::overrides(const QString& uid) const {
  QList<icalcomponent*> out;
  for (icalcomponent* c : components(ICAL_VEVENT_COMPONENT, uid)) {
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) out.append(c);
  }
  return out;
}

icalcomponent* IcsDocument::overrideAt(const QString& uid, const QDateTime& occurrenceDate,
                                       const QTimeZone& zone) const {
  for (icalcomponent* c : overrides(uid)) {
    icalproperty* p = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
    const IcsTime rid = IcsReader::timeOf(p, icalproperty_get_recurrenceid(p));
    if (IcsTimes::toInstant(rid, zone) == occurrenceDate) return c;
  }
  return nullptr;
}

int IcsDocument::countOfItems() const {
  if (!root_) return 0;
  return icalcomponent_count_components(root_, ICAL_VEVENT_COMPONENT) +
         icalcomponent_count_components(root_, ICAL_VTODO_COMPONENT);
}

namespace {

QString offsetText(int seconds) {
  const QChar sign = seconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
  seconds = std::abs(seconds);
  QString out = QStringLiteral("%1%2%3")
                    .arg(sign)
                    .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                    .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
  if (seconds % 60) out += QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
  return out;
}

QString wallText(const QDateTime& local) { return local.toString(QStringLiteral("yyyyMMdd'T'HHmmss")); }

// One observance repeating every year on the same weekday of the month as the
// transition: the usual shape of today's daylight-saving rules.
QString observance(const QTimeZone::OffsetData& transition, int previousOffset, bool repeatsYearly) {
  const QDateTime local = transition.atUtc.toOffsetFromUtc(previousOffset);
  const QDate date = local.date();
  const bool daylight = transition.daylightTimeOffset != 0;
  QString out = daylight ? QStringLiteral("BEGIN:DAYLIGHT\r\n") : QStringLiteral("BEGIN:STANDARD\r\n");
  out += QStringLiteral("TZOFFSETFROM:%1\r\nTZOFFSETTO:%2\r\n")
             .arg(offsetText(previousOffset), offsetText(transition.offsetFromUtc));
  if (!transition.abbreviation.isEmpty()) out += QStringLiteral("TZNAME:%1\r\n").arg(transition.abbreviation);
  out += QStringLiteral("DTSTART:%1\r\n").arg(wallText(QDateTime(date, local.time(), Qt::UTC)));
  if (repeatsYearly) {
    static const char* days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    const int nth = date.day() + 7 > date.daysInMonth() ? -1 : (date.day() - 1) / 7 + 1;
    out += QStringLiteral("RRULE:FREQ=YEARLY;BYMONTH=%1;BYDAY=%2%3\r\n")
               .arg(date.month())
               .arg(nth)
               .arg(QLatin1String(days[date.dayOfWeek() - 1]));
  }
  out += daylight ? QStringLiteral("END:DAYLIGHT\r\n") : QStringLiteral("END:STANDARD\r\n");
  return out;
}

QString vtimezoneText(const QString& tzid, const QTimeZone& zone, int year) {
  QString out = QStringLiteral("BEGIN:VTIMEZONE\r\nTZID:%1\r\n").arg(tzid);
  const QDateTime from(QDate(year - 1, 1, 1), QTime(0, 0), Qt::UTC);
  const QDateTime to(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
  const QTimeZone::OffsetDataList transitions = zone.transitions(from, to);
  if (transitions.isEmpty()) {
    const int offset = zone.offsetFromUtc(to);
    QTimeZone::OffsetData fixed;
    fixed.atUtc = QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC).addSecs(-offset);
    fixed.offsetFromUtc = offset;
    fixed.daylightTimeOffset = 0;
    fixed.abbreviation = zone.abbreviation(to);
    out += observance(fixed, offset, false);
  } else {
    int previous = zone.offsetFromUtc(from);
    for (const QTimeZone::OffsetData& t : transitions) {
      out += observance(t, previous, transitions.size() == 2);
      previous = t.offsetFromUtc;
    }
  }
  out += QStringLiteral("END:VTIMEZONE\r\n");
  return out;
}

icaltimetype icalTime(const IcsTime& t) {
  icaltimetype out = icaltime_null_time();
  out.year = t.date.year();
  out.month = t.date.month();
  out.day = t.date.day();
  if (t.isDate()) {
    out.is_date = 1;
    return out;
  }
  out.hour = t.time.hour();
  out.minute = t.time.minute();
  out.second = t.time.second();
  if (t.kind == IcsTime::Kind::utc) out.zone = icaltimezone_get_utc_timezone();
  return out;
}

void setText(icalcomponent* c, icalproperty_kind kind, const std::optional<QString>& value) {
  IcsWriter::removeAll(c, kind);
  if (!value) return;
  const QByteArray utf8 = value->toUtf8();
  icalproperty* p = nullptr;
  switch (kind) {
    case ICAL_SUMMARY_PROPERTY:
      p = icalproperty_new_summary(utf8.constData());
      break;
    case ICAL_LOCATION_PROPERTY:
      p = icalproperty_new_location(utf8.constData());
      break;
    case ICAL_DESCRIPTION_PROPERTY:
      p = icalproperty_new_description(utf8.constData());
      break;
    case ICAL_URL_PROPERTY:
      p = icalproperty_new_url(utf8.constData());
      break;
    default:
      return;
  }
  icalcomponent_add_property(c, p);
}

void setParameter(icalproperty* p, const char* name, const QString& value) {
  if (value.isEmpty()) return;
  const QByteArray utf8 = value.toUtf8();
  icalproperty_set_parameter_from_string(p, name, utf8.constData());
}

// Keeps the parameters of a participant already in the file (RSVP, CUTYPE,
// EMAIL, ...) and sets only what the app knows.
icalproperty* participantProperty(icalproperty_kind kind, const EventParticipant& wanted,
                                  icalproperty* existing) {
  icalproperty* p = existing ? icalproperty_new_clone(existing) : nullptr;
  const QByteArray address = wanted.url.toUtf8();
  if (!p) {
    p = kind == ICAL_ORGANIZER_PROPERTY ? icalproperty_new_organizer(address.constData())
                                        : icalproperty_new_attendee(address.constData());
  } else if (kind == ICAL_ORGANIZER_PROPERTY) {
    icalproperty_set_organizer(p, address.constData());
  } else {
    icalproperty_set_attendee(p, address.constData());
  }
  if (wanted.name.isEmpty()) {
    icalproperty_remove_parameter_by_kind(p, ICAL_CN_PARAMETER);
  } else {
    setParameter(p, "CN", wanted.name);
  }
  if (kind == ICAL_ATTENDEE_PROPERTY) {
    setParameter(p, "ROLE", EventMapping::roleText(wanted.role));
    setParameter(p, "PARTSTAT", EventMapping::statusText(wanted.status));
  }
  return p;
}

void setParticipants(icalcomponent* c, const QList<EventParticipant>& wanted) {
  QList<icalproperty*> old;
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ATTENDEE_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_ATTENDEE_PROPERTY)) {
    old.append(p);
  }
  QList<icalproperty*> made;
  QList<icalproperty*> unused = old;
  for (const EventParticipant& w : wanted) {
    icalproperty* match = nullptr;
    for (icalproperty* p : unused) {
      if (QString::fromUtf8(icalproperty_get_attendee(p)).compare(w.url, Qt::CaseInsensitive) == 0) {
        match = p;
        break;
      }
    }
    unused.removeOne(match);
    made.append(participantProperty(ICAL_ATTENDEE_PROPERTY, w, match));
  }
  for (icalproperty* p : old) {
    icalcomponent_remove_property(c, p);
    icalproperty_free(p);
  }
  for (icalproperty* p : made) icalcomponent_add_property(c, p);
}

void setAlarms(icalcomponent* c, const QList<qint64>& offsets, const QString& title) {
  QList<icalcomponent*> old;
  for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
       a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
    old.append(a);
  }
  for (icalcomponent* a : old) {
    icalcomponent_remove_component(c, a);
    icalcomponent_free(a);
  }
  const QByteArray description = (title.isEmpty() ? QStringLiteral("Reminder") : title).toUtf8();
  for (qint64 offset : offsets) {
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger;
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(int(offset));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(description.constData()));
    icalcomponent_add_component(c, alarm);
  }
}

icaltimetype utcNow(const QDateTime& now) {
  return icaltime_from_timet_with_zone(now.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

}  // namespace

void IcsDocument::ensureZone(const IcsTime& time, const QTimeZone& storeZone) {
  if (time.kind != IcsTime::Kind::zoned || !root_) return;
  const QByteArray tzid = time.tzid.toUtf8();
  for (icalcomponent* z = icalcomponent_get_first_component(root_, ICAL_VTIMEZONE_COMPONENT); z;
       z = icalcomponent_get_next_component(root_, ICAL_VTIMEZONE_COMPONENT)) {
    icalproperty* p = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
    if (p && tzid == QByteArray(icalproperty_get_tzid(p))) return;
  }
  const QTimeZone zone = IcsTimes::readingZone(time, storeZone);
  const QByteArray text = vtimezoneText(time.tzid, zone, time.date.year()).toUtf8();
  icalcomponent* vtimezone = icalcomponent_new_from_string(text.constData());
  if (!vtimezone) return;
  // Zones go before the events that name them.
  icalcomponent* first = icalcomponent_get_first_component(root_, ICAL_ANY_COMPONENT);
  icalcomponent_add_component(root_, vtimezone);
  if (first) {
    // libical appends; rebuild the order so the zone comes first.
    QList<icalcomponent*> others;
    for (icalcomponent* c = icalcomponent_get_first_component(root_, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(root_, ICAL_ANY_COMPONENT)) {
      if (c != vtimezone) others.append(c);
    }
    for (icalcomponent* c : others) icalcomponent_remove_component(root_, c);
    for (icalcomponent* c : others) icalcomponent_add_component(root_, c);
  }
}

namespace IcsWriter {

IcsTime timeFor(const QDateTime& instant, bool allDay, const QTimeZone& eventZone,
                const std::optional<IcsTime>& existing, const QTimeZone& storeZone) {
  IcsTime out;
  if (allDay) {
    out.kind = IcsTime::Kind::date;
    out.date = instant.toTimeZone(storeZone).date();
    return out;
  }
  QTimeZone zone = eventZone;
  if (!zone.isValid()) {
    out.kind = IcsTime::Kind::floating;
    zone = storeZone;
  } else if (zone == QTimeZone::utc() || zone.id() == "UTC") {
    out.kind = IcsTime::Kind::utc;
    zone = QTimeZone::utc();
  } else {
    out.kind = IcsTime::Kind::zoned;
    const bool keep =
        existing && existing->kind == IcsTime::Kind::zoned && IcsTimes::zoneForTzid(existing->tzid) == zone;
    out.tzid = keep ? existing->tzid : QString::fromUtf8(zone.id());
  }
  const QDateTime local = instant.toTimeZone(zone);
  out.date = local.date();
  out.time = QTime(local.time().hour(), local.time().minute(), local.time().second());
  return out;
}

void removeAll(icalcomponent* c, icalproperty_kind kind) {
  QList<icalproperty*> found;
  for (icalproperty* p = icalcomponent_get_first_property(c, kind); p;
       p = icalcomponent_get_next_property(c, kind)) {
    found.append(p);
  }
  for (icalproperty* p : found) {
    icalcomponent_remove_property(c, p);
    icalproperty_free(p);
  }
}

void setTime(IcsDocument& doc, icalcomponent* c, icalproperty_kind kind, const IcsTime& time,
             const QTimeZone& storeZone) {
  removeAll(c, kind);
  const icaltimetype value = icalTime(time);
  icalproperty* p = nullptr;
  switch (kind) {
    case ICAL_DTSTART_PROPERTY:
      p = icalproperty_new_dtstart(value);
      break;
    case ICAL_DTEND_PROPERTY:
      p = icalproperty_new_dtend(value);
      break;
    case ICAL_RECURRENCEID_PROPERTY:
      p = icalproperty_new_recurrenceid(value);
      break;
    case ICAL_DUE_PROPERTY:
      p = icalproperty_new_due(value);
      break;
    default:
      return;
  }
  if (time.isDate()) icalproperty_set_parameter(p, icalparameter_new_value(ICAL_VALUE_DATE));
  if (time.kind == IcsTime::Kind::zoned) {
    const QByteArray tzid = time.tzid.toUtf8();
    icalproperty_set_parameter(p, icalparameter_new_tzid(tzid.constData()));
    doc.ensureZone(time, storeZone);
  }
  icalcomponent_add_property(c, p);
}

void addDate(IcsDocument& doc, icalcomponent* master, icalproperty_kind kind, const IcsTime& time,
             const QTimeZone& storeZone) {
  const icaltimetype value = icalTime(time);
  icalproperty* p = nullptr;
  if (kind == ICAL_EXDATE_PROPERTY) {
    p = icalproperty_new_exdate(value);
  } else {
    icaldatetimeperiodtype rdate;
    rdate.time = value;
    rdate.period = icalperiodtype_null_period();
    p = icalproperty_new_rdate(rdate);
  }
  if (time.isDate()) icalproperty_set_parameter(p, icalparameter_new_value(ICAL_VALUE_DATE));
  if (time.kind == IcsTime::Kind::zoned) {
    const QByteArray tzid = time.tzid.toUtf8();
    icalproperty_set_parameter(p, icalparameter_new_tzid(tzid.constData()));
    doc.ensureZone(time, storeZone);
  }
  icalcomponent_add_property(master, p);
}

QList<IcsTime> takeDatesFrom(icalcomponent* master, icalproperty_kind kind, const QDateTime& limit,
                             const QTimeZone& storeZone) {
  QList<IcsTime> taken;
  QList<icalproperty*> drop;
  for (icalproperty* p = icalcomponent_get_first_property(master, kind); p;
       p = icalcomponent_get_next_property(master, kind)) {
    icaltimetype t;
    if (kind == ICAL_EXDATE_PROPERTY) {
      t = icalproperty_get_exdate(p);
    } else {
      const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
      t = icaltime_is_null_time(v.time) ? v.period.start : v.time;
    }
    const IcsTime time = IcsReader::timeOf(p, t);
    if (IcsTimes::toInstant(time, storeZone) >= limit) {
      taken.append(time);
      drop.append(p);
    }
  }
  for (icalproperty* p : drop) {
    icalcomponent_remove_property(master, p);
    icalproperty_free(p);
  }
  return taken;
}

void applyChanges(IcsDocument& doc, icalcomponent* c, const StoreEvent& wanted, const StoreEvent& current,
                  const QTimeZone& storeZone, const QDateTime& now) {
  if (wanted.title != current.title) setText(c, ICAL_SUMMARY_PROPERTY, wanted.title);
  if (wanted.location != current.location) setText(c, ICAL_LOCATION_PROPERTY, wanted.location);
  if (wanted.notes != current.notes) setText(c, ICAL_DESCRIPTION_PROPERTY, wanted.notes);
  if (wanted.url != current.url) setText(c, ICAL_URL_PROPERTY, wanted.url);

  const bool timesChanged = wanted.start != current.start || wanted.end != current.end ||
                            wanted.allDay != current.allDay ||
                            (!wanted.allDay && wanted.timeZone != current.timeZone);
  if (timesChanged) {
    const IcsEvent before = IcsReader::eventOf(c);
    const IcsTime start = timeFor(wanted.start, wanted.allDay, wanted.timeZone, before.start, storeZone);
    QDateTime endInstant = std::max(wanted.end, wanted.start);
    if (wanted.allDay && endInstant.toTimeZone(storeZone).date() <= start.date) {
      endInstant = IcsTimes::wallToUtc(start.date.addDays(1), QTime(0, 0), storeZone);
    }
    const IcsTime end = timeFor(endInstant, wanted.allDay, wanted.timeZone, before.start, storeZone);
    setTime(doc, c, ICAL_DTSTART_PROPERTY, start, storeZone);
    removeAll(c, ICAL_DURATION_PROPERTY);
    setTime(doc, c, ICAL_DTEND_PROPERTY, end, storeZone);
  }

  if (wanted.attendees != current.attendees) setParticipants(c, wanted.attendees);
  if (wanted.organizer != current.organizer) {
    icalproperty* old = icalcomponent_get_first_property(c, ICAL_ORGANIZER_PROPERTY);
    icalproperty* made =
        wanted.organizer ? participantProperty(ICAL_ORGANIZER_PROPERTY, *wanted.organizer, old) : nullptr;
    removeAll(c, ICAL_ORGANIZER_PROPERTY);
    if (made) icalcomponent_add_property(c, made);
  }
  if (wanted.alarmOffsets != current.alarmOffsets) setAlarms(c, wanted.alarmOffsets, wanted.title);
  if (wanted.availability != current.availability) {
    removeAll(c, ICAL_TRANSP_PROPERTY);
    icalcomponent_add_property(
        c, icalproperty_new_transp(wanted.availability == EventAvailability::free ? ICAL_TRANSP_TRANSPARENT
                                                                                  : ICAL_TRANSP_OPAQUE));
  }
  if (wanted.geo != current.geo) {
    removeAll(c, ICAL_GEO_PROPERTY);
    if (wanted.geo) {
      icalgeotype geo;
      geo.lat = wanted.geo->latitude;
      geo.lon = wanted.geo->longitude;
      icalcomponent_add_property(c, icalproperty_new_geo(geo));
    }
  }
  stamp(c, now, timesChanged);
}

void setRecurrence(icalcomponent* c, const std::optional<EventRecurrence>& recurrence, bool allDay,
                   const QTimeZone& storeZone) {
  if (!recurrence) {
    removeAll(c, ICAL_RRULE_PROPERTY);
    return;
  }
  icalrecurrencetype rule;
  icalrecurrencetype_clear(&rule);
  switch (recurrence->frequency) {
    case RecurrenceFrequency::daily:
      rule.freq = ICAL_DAILY_RECURRENCE;
      break;
    case RecurrenceFrequency::weekly:
      rule.freq = ICAL_WEEKLY_RECURRENCE;
      break;
    case RecurrenceFrequency::monthly:
      rule.freq = ICAL_MONTHLY_RECURRENCE;
      break;
    case RecurrenceFrequency::yearly:
      rule.freq = ICAL_YEARLY_RECURRENCE;
      break;
  }
  rule.interval = short(std::clamp(recurrence->interval, 1, 32767));
  int n = 0;
  if (recurrence->frequency == RecurrenceFrequency::weekly) {
    for (int day : recurrence->weekdays) {
      if (day < 1 || day > 7 || n >= ICAL_BY_DAY_SIZE - 1) continue;
      rule.by_day[n++] = short(day);
    }
  }
  rule.by_day[n] = ICAL_RECURRENCE_ARRAY_MAX;
  if (recurrence->until) {
    if (allDay) {
      const QDate d = recurrence->until->toTimeZone(storeZone).date();
      rule.until = icaltime_null_time();
      rule.until.year = d.year();
      rule.until.month = d.month();
      rule.until.day = d.day();
      rule.until.is_date = 1;
    } else {
      rule.until = icaltime_from_timet_with_zone(recurrence->until->toSecsSinceEpoch(), 0,
                                                 icaltimezone_get_utc_timezone());
    }
  } else if (recurrence->count && *recurrence->count > 0) {
    rule.count = *recurrence->count;
  }
  removeAll(c, ICAL_RRULE_PROPERTY);
  icalcomponent_add_property(c, icalproperty_new_rrule(rule));
}

void endRuleBefore(icalcomponent* master, const IcsTime& masterStart, const QDateTime& limit,
                   const QTimeZone& storeZone) {
  icalproperty* p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY);
  if (!p) return;
  icalrecurrencetype rule = icalproperty_get_rrule(p);
  rule.count = 0;
  if (masterStart.isDate()) {
    const QDate last = limit.toTimeZone(storeZone).date().addDays(-1);
    rule.until = icaltime_null_time();
    rule.until.year = last.year();
    rule.until.month = last.month();
    rule.until.day = last.day();
    rule.until.is_date = 1;
  } else {
    rule.until =
        icaltime_from_timet_with_zone(limit.toSecsSinceEpoch() - 1, 0, icaltimezone_get_utc_timezone());
  }
  icalproperty_set_rrule(p, rule);
}

void setRuleCount(icalcomponent* master, qint64 count) {
  icalproperty* p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY);
  if (!p) return;
  icalrecurrencetype rule = icalproperty_get_rrule(p);
  rule.count = int(std::max<qint64>(count, 0));
  icalproperty_set_rrule(p, rule);
}

void moveRuleWeekday(icalcomponent* master, int fromWeekday, int toWeekday) {
  icalproperty* p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY);
  if (!p || fromWeekday == toWeekday) return;
  icalrecurrencetype rule = icalproperty_get_rrule(p);
  if (rule.by_day[0] == ICAL_RECURRENCE_ARRAY_MAX || rule.by_day[1] != ICAL_RECURRENCE_ARRAY_MAX) return;
  if (rule.by_day[0] != short(fromWeekday)) return;
  rule.by_day[0] = short(toWeekday);
  icalproperty_set_rrule(p, rule);
}

void stamp(icalcomponent* c, const QDateTime& now, bool significant) {
  const icaltimetype t = utcNow(now);
  removeAll(c, ICAL_DTSTAMP_PROPERTY);
  icalcomponent_add_property(c, icalproperty_new_dtstamp(t));
  removeAll(c, ICAL_LASTMODIFIED_PROPERTY);
  icalcomponent_add_property(c, icalproperty_new_lastmodified(t));
  if (!significant) return;
  icalproperty* seq = icalcomponent_get_first_property(c, ICAL_SEQUENCE_PROPERTY);
  if (seq) {
    icalproperty_set_sequence(seq, icalproperty_get_sequence(seq) + 1);
  }
}

void setUid(icalcomponent* c, const QString& uid) {
  const QByteArray utf8 = uid.toUtf8();
  icalcomponent_set_uid(c, utf8.constData());
}

}  // namespace IcsWriter
