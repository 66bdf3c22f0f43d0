#include "platform/event_store/ics_reader.h"

#include <QMutexLocker>

#include "platform/event_store/ics_library.h"

namespace IcsLibrary {
QRecursiveMutex& mutex() {
  static QRecursiveMutex lock;
  return lock;
}
}  // namespace IcsLibrary

namespace IcsReader {
namespace {

QString text(const char* raw) { return raw ? QString::fromUtf8(raw) : QString(); }

std::optional<QString> optText(icalcomponent* c, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(c, kind);
  if (!p) return std::nullopt;
  icalvalue* v = icalproperty_get_value(p);
  if (!v) return QString();
  if (icalvalue_isa(v) == ICAL_URI_VALUE) return text(icalvalue_get_uri(v));
  if (icalvalue_isa(v) == ICAL_TEXT_VALUE) return text(icalvalue_get_text(v));
  return text(icalproperty_get_value_as_string(p));
}

QString parameter(icalproperty* p, const char* name) {
  const char* raw = icalproperty_get_parameter_as_string(p, name);
  return raw ? QString::fromUtf8(raw) : QString();
}

std::optional<QDateTime> utcOf(icalcomponent* c, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(c, kind);
  if (!p) return std::nullopt;
  const icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
  if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) return std::nullopt;
  const IcsTime ics = timeOf(p, t);
  if (ics.kind != IcsTime::Kind::utc) return IcsTimes::toInstant(ics, QTimeZone::utc());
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
  out.address = v && icalvalue_isa(v) == ICAL_CALADDRESS_VALUE ? text(icalvalue_get_caladdress(v))
                                                               : text(icalproperty_get_value_as_string(p));
  out.commonName = parameter(p, "CN");
  out.role = parameter(p, "ROLE").toUpper();
  out.partstat = parameter(p, "PARTSTAT").toUpper();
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

IcsEvent eventOf(icalcomponent* c) {
  IcsEvent e;
  e.uid = text(icalcomponent_get_uid(c));
  e.recurrenceId = timeProperty(c, ICAL_RECURRENCEID_PROPERTY);
  if (auto s = timeProperty(c, ICAL_DTSTART_PROPERTY)) e.start = *s;
  e.end = timeProperty(c, ICAL_DTEND_PROPERTY);
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
    const icaldurationtype d = icalproperty_get_duration(p);
    e.duration = IcsDuration{qint64(d.days) + 7 * qint64(d.weeks),
                             qint64(d.hours) * 3600 + qint64(d.minutes) * 60 + d.seconds, d.is_neg != 0};
  }
  e.summary = text(icalcomponent_get_summary(c));
  e.location = optText(c, ICAL_LOCATION_PROPERTY);
  e.description = optText(c, ICAL_DESCRIPTION_PROPERTY);
  e.url = optText(c, ICAL_URL_PROPERTY);
  e.rruleCount = countOf(c, ICAL_RRULE_PROPERTY);
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
    e.rrule = text(icalproperty_get_value_as_string(p));
  }
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
    const icaltimetype t = icaltime_is_null_time(v.time) ? v.period.start : v.time;
    if (!icaltime_is_null_time(t)) e.rdates.append(timeOf(p, t));
  }
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
    const icaltimetype t = icalproperty_get_exdate(p);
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
    icalproperty* p = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
    if (!p) continue;
    const icaltriggertype trigger = icalproperty_get_trigger(p);
    if (icaltime_is_null_time(trigger.time)) e.alarmOffsets.append(icaldurationtype_as_int(trigger.duration));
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
    t.status = text(icalproperty_get_value_as_string(p)).toUpper();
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

IcsFile parse(const QByteArray& text) {
  QMutexLocker lock(&IcsLibrary::mutex());
  IcsFile out;
  icalcomponent* root = icalparser_parse_string(text.constData());
  if (!root) return out;
  auto take = [&](icalcomponent* c) {
    switch (icalcomponent_isa(c)) {
      case ICAL_VEVENT_COMPONENT:
        out.events.append(eventOf(c));
        break;
      case ICAL_VTODO_COMPONENT:
        out.todos.append(todoOf(c));
        break;
      default:
        break;
    }
  };
  if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_ANY_COMPONENT)) {
      take(c);
    }
  } else {
    take(root);
  }
  icalcomponent_free(root);
  return out;
}

}  // namespace IcsReader
