/*
 * Turns edits of calendar events into changes to a parsed iCalendar document, line by line, so
 * that parameters and lines the app does not model stay as written. An instant becomes an IcsTime
 * in timeFor, text in timeText, and a property line in setTime or addDate, which also see to it
 * that a newly named zone gets its VTIMEZONE. Rule edits share editFirstRule, and most date-list
 * edits share editDates; both hand back the untouched line when nothing changed. Components are
 * found by UID, and an override is matched by the instant of its RECURRENCE-ID rather than by its
 * text.
 */
#include "platform/event_store/ics_writer.h"

#include <libical/ical.h>

#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/event_store/event_mapping.h"
#include "platform/event_store/ics_library.h"

namespace IcsWriter {
namespace {

// --- VTIMEZONE for a zone the file does not define yet ---

QString offsetText(int seconds) {
  // The sign is read before the value is made positive, so the divisions below work on the
  // magnitude: -12600 gives "-0330" (3 hours, then 210 minutes modulo 60).
  const QChar sign = seconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
  seconds = std::abs(seconds);
  QString out = QStringLiteral("%1%2%3")
                    .arg(sign)
                    .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                    .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
  // Seconds appear only when there are some, which keeps ordinary offsets at four digits; 1172
  // seconds gives "+001932".
  if (seconds % 60) out += QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
  return out;
}

// The quotes make the T a literal in Qt's format syntax. The text carries no zone, so the caller
// has to pass a value whose clock already shows the wanted wall time.
QString wallText(const QDateTime& local) { return local.toString(QStringLiteral("yyyyMMdd'T'HHmmss")); }

// One observance repeating every year on the same weekday of the month as the
// transition: the usual shape of today's daylight-saving rules.
QString observance(const QTimeZone::OffsetData& transition, int previousOffset, bool repeatsYearly) {
  // iCalendar gives an observance's start as wall time in the offset that is ending. A change to
  // summer time at 01:00 UTC from an offset of 3600 is therefore written as 02:00, not 03:00.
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
    // A date in the last seven days of its month counts as the last such weekday, be it the fourth
    // or the fifth: 30 March gives -1 since 30 + 7 exceeds 31. Otherwise the place is counted from
    // the start: 9 March gives (9 - 1) / 7 + 1 = 2.
    const int nth = date.day() + 7 > date.daysInMonth() ? -1 : (date.day() - 1) / 7 + 1;
    out += QStringLiteral("RRULE:FREQ=YEARLY;BYMONTH=%1;BYDAY=%2%3\r\n")
               .arg(date.month())
               .arg(nth)
               .arg(QLatin1String(days[date.dayOfWeek() - 1]));
  }
  out += daylight ? QStringLiteral("END:DAYLIGHT\r\n") : QStringLiteral("END:STANDARD\r\n");
  return out;
}

// Describes the zone by its changes during the year before `year`, so that the definition is
// already in force when an event of `year` starts. Exactly two changes are taken for a spring and
// autumn pair and repeat yearly; any other number is written as single changes without a rule.
QByteArray vtimezoneText(const QString& tzid, const QTimeZone& zone, int year) {
  QString out = QStringLiteral("BEGIN:VTIMEZONE\r\n");
  out += QString::fromUtf8(IcsProperty::make("TZID", IcsValue::escapeText(tzid)).text()) +
         QStringLiteral("\r\n");
  const QDateTime from(QDate(year - 1, 1, 1), QTime(0, 0), Qt::UTC);
  const QDateTime to(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
  const QTimeZone::OffsetDataList transitions = zone.transitions(from, to);
  if (transitions.isEmpty()) {
    // A year without a change becomes one STANDARD observance with equal FROM and TO offsets,
    // which holds for every time after 1970.
    const int offset = zone.offsetFromUtc(to);
    QTimeZone::OffsetData fixed;
    // Taking the offset off here cancels the one observance() adds, so DTSTART reads
    // 19700101T000000 in any zone: for +9 hours the instant is 15:00 UTC of the day before.
    fixed.atUtc = QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC).addSecs(-offset);
    fixed.offsetFromUtc = offset;
    fixed.daylightTimeOffset = 0;
    fixed.abbreviation = zone.abbreviation(to);
    out += observance(fixed, offset, false);
  } else {
    // Each observance needs the offset it replaces. The first takes the one in force at the start
    // of the span, and each later one the offset its predecessor set.
    int previous = zone.offsetFromUtc(from);
    for (const QTimeZone::OffsetData& t : transitions) {
      out += observance(t, previous, transitions.size() == 2);
      previous = t.offsetFromUtc;
    }
  }
  out += QStringLiteral("END:VTIMEZONE\r\n");
  return out.toUtf8();
}

// The TZID of a VTIMEZONE is an escaped text value, as vtimezoneText writes it, so it is unescaped
// before it is compared with the plain name.
bool definesZone(const IcsText& doc, const QString& tzid) {
  for (const Component* z : doc.items("VTIMEZONE")) {
    if (const auto p = z->property("TZID"); p && IcsValue::unescapeText(p->value) == tzid) return true;
  }
  return false;
}

// Whether a line of the component, or of one inside it, names the zone.
bool namesZone(const Component& c, const QString& tzid) {
  // The byte search spares parsing most lines. It is not proof in itself, since a title can
  // contain "Europe/Paris" too, so a hit is parsed and its TZID parameter compared as a whole.
  const QByteArray name = tzid.toUtf8();
  for (const IcsText::Node& n : c.nodes) {
    if (n.component) {
      if (namesZone(*n.component, tzid)) return true;
    } else if (n.line.content.contains(name)) {
      const auto p = IcsProperty::parse(n.line.content);
      if (p && p->parameter("TZID") == name) return true;
    }
  }
  return false;
}

// Whether the file already has what it takes to read the zone: its
// definition, or lines that name it without one (the way of programs that
// write zone names alone, which a definition of ours would only clutter).
bool knowsZone(const IcsText& doc, const IcsTime& time) {
  return time.kind != IcsTime::Kind::zoned || definesZone(doc, time.tzid) || namesZone(doc.root(), time.tzid);
}

// Adds a VTIMEZONE for the time's TZID when the file has none; zones go
// before the events that name them.
void ensureZone(IcsText& doc, const Component* c, const IcsTime& time, const IcsZones& zones) {
  if (time.kind != IcsTime::Kind::zoned || definesZone(doc, time.tzid)) return;
  // A TZID nobody knows stays as the file has it, without a made-up definition.
  const QTimeZone zone = zones.eventZone(time);
  if (!zone.isValid()) return;
  // Parsing the generated text yields a component built of the same nodes as those of the
  // document. The year is that of the time itself: an event in 2031 gets the changes of 2030.
  IcsText parsed = IcsText::parse(vtimezoneText(time.tzid, zone, time.date.year()));
  const QList<Component*> made = parsed.root().children("VTIMEZONE");
  Component* calendar = doc.parentOf(c);
  if (made.isEmpty() || !calendar) return;
  // Ownership leaves the temporary document here, which is destroyed on return and would otherwise
  // take the component with it.
  std::unique_ptr<Component> vtimezone = parsed.root().take(made.first());
  // The first component that is not a VTIMEZONE marks the place: behind the calendar's own
  // properties and the zones it already has, ahead of its events.
  auto at = std::find_if(calendar->nodes.begin(), calendar->nodes.end(), [](const IcsText::Node& n) {
    return n.component && n.component->name != "VTIMEZONE";
  });
  calendar->nodes.emplace(at, std::move(vtimezone));
}

// --- lines ---

void setText(Component* c, const QByteArray& name, const std::optional<QString>& value, bool isUri = false) {
  // No value removes the line, whereas an empty string still writes one with an empty value.
  if (!value) {
    c->removeAll(name);
    return;
  }
  const auto existing = c->property(name);
  // Starting from the existing line keeps its parameters, such as a LANGUAGE; only the value is
  // replaced.
  IcsProperty p = existing ? *existing : IcsProperty::make(name, {});
  if (isUri) {
    // A URI is not a text value, so escaping would put backslashes before its commas and
    // semicolons. Line breaks are still taken out, because one would end the property and start
    // another line.
    QString uri = *value;
    uri.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    p.value = uri.toUtf8();
  } else {
    p.value = IcsValue::escapeText(*value);
  }
  c->set(p);
}

// Reads a line into the app's own terms, which lets participantLine compare what is written with
// what is wanted. ROLE and PARTSTAT are put in upper case first because their values ignore case.
EventParticipant participantOf(const IcsProperty& p) {
  IcsParticipant read;
  read.address = QString::fromUtf8(p.value);
  read.commonName = QString::fromUtf8(p.parameter("CN").value_or(QByteArray()));
  read.role = QString::fromUtf8(p.parameter("ROLE").value_or(QByteArray())).toUpper();
  read.partstat = QString::fromUtf8(p.parameter("PARTSTAT").value_or(QByteArray())).toUpper();
  return EventMapping::participant(read);
}

// The line of a participant: what the app knows of it set, every other
// parameter (RSVP, CUTYPE, DELEGATED-TO, ...) kept as written.
IcsProperty participantLine(IcsProperty p, const EventParticipant& wanted, bool attendee) {
  // Comparing the mapped values, not the text, leaves a parameter alone when the app sees no
  // difference in it, even if the app would spell it differently.
  const EventParticipant read = participantOf(p);
  if (wanted.name != read.name) {
    if (wanted.name.isEmpty()) {
      p.removeParameter("CN");
    } else {
      p.setParameter("CN", wanted.name);
    }
  }
  // A role or status that has no iCalendar text leaves the parameter as it is. For an organizer,
  // passed with `attendee` false, neither is touched.
  if (attendee && wanted.role != read.role && !EventMapping::roleText(wanted.role).isEmpty())
    p.setParameter("ROLE", EventMapping::roleText(wanted.role));
  if (attendee && wanted.status != read.status && !EventMapping::statusText(wanted.status).isEmpty())
    p.setParameter("PARTSTAT", EventMapping::statusText(wanted.status));
  if (QString::fromUtf8(p.value) != wanted.url) p.value = wanted.url.toUtf8();
  return p;
}

// Each existing line claims one wanted participant by address, ignoring case; a line that finds
// none is dropped, and whoever is left unclaimed is appended. Since a claim uses up its entry, two
// lines with one address need two entries to both stay.
void setParticipants(Component* c, const QList<EventParticipant>& wanted) {
  QList<EventParticipant> remaining = wanted;
  c->rewrite("ATTENDEE", [&](const IcsProperty& p) -> std::optional<IcsProperty> {
    const QString address = QString::fromUtf8(p.value);
    const auto match = std::find_if(remaining.begin(), remaining.end(), [&](const EventParticipant& w) {
      return w.url.compare(address, Qt::CaseInsensitive) == 0;
    });
    if (match == remaining.end()) return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    const EventParticipant w = *match;
    remaining.erase(match);
    return participantLine(p, w, true);
  });
  for (const EventParticipant& w : remaining)
    c->add(participantLine(IcsProperty::make("ATTENDEE", w.url.toUtf8()), w, true));
}

void setOrganizer(Component* c, const std::optional<EventParticipant>& wanted) {
  if (!wanted) {
    c->removeAll("ORGANIZER");
    return;
  }
  const auto existing = c->property("ORGANIZER");
  c->set(participantLine(existing ? *existing : IcsProperty::make("ORGANIZER", wanted->url.toUtf8()), *wanted,
                         false));
}

// Declared ahead of its definition because setAlarms uses it.
QByteArray utcText(const QDateTime& instant);

// What an alarm's trigger sets, as the reader reads it; none for an alarm
// that does nothing (ACTION:NONE) or a trigger that cannot be read.
std::optional<EventAlarm> alarmOf(const Component& alarm, const IcsZones& zones) {
  if (const auto action = alarm.property("ACTION");
      action && action->value.trimmed().compare("NONE", Qt::CaseInsensitive) == 0)
    return std::nullopt;
  const auto trigger = alarm.property("TRIGGER");
  if (!trigger) return std::nullopt;
  // An absolute trigger goes through timeOf and the file's zones like any other time. Every other
  // trigger is read as a duration.
  if (trigger->parameter("VALUE").value_or(QByteArray()).toUpper() == "DATE-TIME") {
    const auto moment = timeOf(*trigger);
    if (!moment) return std::nullopt;
    return EventAlarm::at(zones.toInstant(*moment));
  }
  const auto seconds = durationSeconds(trigger->value);
  if (!seconds) return std::nullopt;
  // A duration counts from the start unless RELATED says END, so a plain -PT15M is 900 seconds
  // before the start.
  if (trigger->parameter("RELATED").value_or(QByteArray()).trimmed().toUpper() == "END")
    return EventAlarm::fromEnd(*seconds);
  return EventAlarm::fromStart(*seconds);
}

// Alarms that set one of the wanted triggers stay as they are; the others
// go, and each missing one gets a display alarm of its own. An alarm that
// does nothing, or whose trigger cannot be read, is left alone.
void setAlarms(Component* c, const QList<EventAlarm>& wanted, const QString& title, const IcsZones& zones) {
  QList<EventAlarm> missing = wanted;
  for (Component* alarm : c->children("VALARM")) {
    const auto read = alarmOf(*alarm, zones);
    // A match is taken out of `missing`, so what is left after the loop is exactly what has to be
    // added. It also means that two equal alarms both stay only if the trigger is wanted twice.
    if (!read || missing.removeOne(*read)) continue;
    // The returned owner is discarded, which destroys the alarm. The loop walks a list of pointers
    // separate from the component's nodes, so removing one does not disturb it.
    c->take(alarm);
  }
  for (const EventAlarm& a : missing) {
    IcsProperty trigger = IcsProperty::make("TRIGGER", {});
    if (a.anchor == EventAlarm::Anchor::moment) {
      trigger.setParameter("VALUE", QStringLiteral("DATE-TIME"));
      trigger.value = utcText(a.moment);
    } else {
      // START is the default relation and is left unwritten.
      if (a.anchor == EventAlarm::Anchor::end) trigger.setParameter("RELATED", QStringLiteral("END"));
      trigger.value = durationText(a.seconds);
    }
    auto alarm = Component::make("VALARM");
    alarm->add(IcsProperty::make("ACTION", "DISPLAY"));
    alarm->add(trigger);
    // A DISPLAY alarm must have a DESCRIPTION, hence the fallback when the event has no title.
    alarm->add(IcsProperty::make("DESCRIPTION",
                                 IcsValue::escapeText(title.isEmpty() ? QStringLiteral("Reminder") : title)));
    c->insert(std::move(alarm));
  }
}

QByteArray utcText(const QDateTime& instant) {
  // The conversion to UTC has to come first, since the format appends the Z whatever zone the
  // value is in. Fractions of a second are dropped.
  return instant.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

// The parts of a rule, "FREQ=WEEKLY;COUNT=3" → {"FREQ=WEEKLY", "COUNT=3"}.
QList<QByteArray> ruleParts(const QByteArray& rule) {
  QList<QByteArray> parts = rule.split(';');
  // Doubled or trailing semicolons would leave empty parts: "FREQ=DAILY;" yields just
  // "FREQ=DAILY".
  parts.removeAll(QByteArray());
  return parts;
}

// The name must be followed directly by '=', so BYMONTH does not match "BYMONTHDAY=7", whose next
// character is D. Case is ignored, and the size test guards the access at n.
bool isPart(const QByteArray& part, const char* name) {
  const qsizetype n = qsizetype(qstrlen(name));
  return part.size() > n && part.at(n) == '=' && qstrnicmp(part.constData(), name, n) == 0;
}

// Whether the calendar reader takes the text as a rule: it passes over a
// line it cannot read, and the next one is the series' rule.
bool readsAsRule(const QByteArray& value) {
  (void)IcsLibrary::prepared();
  // libical's parser returns a structure in any case; a frequency outside the range from secondly
  // to yearly tells that the text was not taken as a rule.
  const icalrecurrencetype r = icalrecurrencetype_from_string(value.constData());
  const bool read = r.freq >= ICAL_SECONDLY_RECURRENCE && r.freq <= ICAL_YEARLY_RECURRENCE;
  // libical keeps its error number until it is cleared, so a failed attempt here would otherwise
  // show up in a later check.
  if (!read) icalerror_clear_errno();
  return read;
}

// Rewrites the parts of the series' rule (the first RRULE the reader takes)
// through `edit`.
void editFirstRule(Component* master, const std::function<void(QList<QByteArray>&)>& edit) {
  // Stays true past lines the reader would pass over, so these are returned unchanged and the
  // search goes on. Once a readable rule was met, all later ones are left alone as well.
  bool first = true;
  master->rewrite("RRULE", [&](const IcsProperty& p) -> std::optional<IcsProperty> {
    if (!first || !readsAsRule(p.value)) return p;
    first = false;
    QList<QByteArray> parts = ruleParts(p.value);
    const QList<QByteArray> before = parts;
    edit(parts);
    // When the edit made no difference the original line goes back, not the rejoined parts, which
    // could lack an empty part the file had.
    if (parts == before) return p;
    IcsProperty out = p;
    out.value = parts.join(';');
    return out;
  });
}

// Sunday comes first, unlike in the table in observance(). The index is a weekday number minus one
// in setRecurrence, and Qt's dayOfWeek() modulo 7 in movedWeekdays.
const char* kDayCodes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// --- date lists ---

struct DateValue {
  // The list entry exactly as written, which for a period includes the part after the slash;
  // `start` holds just the time before it.
  QByteArray text;
  IcsTime start;
};

std::optional<DateValue> dateValue(const IcsProperty& p, const QByteArray& text) {
  const qsizetype slash = text.indexOf('/');
  const auto start = timeOf(p, slash < 0 ? text : text.left(slash));
  if (!start) return std::nullopt;
  return DateValue{text, *start};
}

// Moves the instant by `shift` seconds and writes it back in the kind and zone it had. The period
// 20250317T083000Z/PT1H moved by 3600 becomes 20250317T093000Z/PT1H.
QByteArray shifted(const IcsProperty& p, const DateValue& v, qint64 shift, const IcsZones& zones) {
  QByteArray out = timeText(zones.sameKindAt(v.start, zones.toInstant(v.start).addSecs(shift)));
  const qsizetype slash = v.text.indexOf('/');
  if (slash < 0) return out;
  const QByteArray rest = v.text.mid(slash + 1);
  // A period's end moves with its start; its duration stays.
  if (const auto end = timeOf(p, rest);
      end && !rest.startsWith('P') && !rest.startsWith('+') && !rest.startsWith('-')) {
    // Both ends are read with the parameters of the same line, so a TZID applies to the two alike.
    return out + '/' + timeText(zones.sameKindAt(*end, zones.toInstant(*end).addSecs(shift)));
  }
  return out + '/' + rest;
}

// Rewrites each value of the lines of that name: `edit` returns the new
// text, or none to drop the value; a line left without values goes.
void editDates(Component* c, const QByteArray& name,
               const std::function<std::optional<QByteArray>(const IcsProperty&, const DateValue&)>& edit) {
  c->rewrite(name, [&](const IcsProperty& p) -> std::optional<IcsProperty> {
    QList<QByteArray> kept;
    bool changed = false;
    for (const QByteArray& text : IcsValue::splitList(p.value)) {
      const auto v = dateValue(p, text);
      // A value that cannot be read never reaches `edit` and is kept by its own text, so an edit
      // cannot lose what it does not understand.
      const auto out = v ? edit(p, *v) : std::optional<QByteArray>(text);
      // An empty optional differs from any text, so a dropped value counts as a change too.
      changed |= out != text;
      if (out) kept.append(*out);
    }
    if (!changed) return p;
    if (kept.isEmpty()) return std::nullopt;
    IcsProperty out = p;
    out.value = kept.join(',');
    return out;
  });
}

}  // namespace

// --- values ---

std::optional<IcsTime> timeOf(const IcsProperty& p, const QByteArray& raw) {
  const QByteArray value = raw.trimmed();
  // Digits where the calendar reader wants them, or the value is none: a
  // time it passes over is never read (and then written anew) as another.
  const auto digits = [&](qsizetype from, qsizetype count) {
    // The length is tested first, so the iterators below never run past the end of a short value.
    return value.size() >= from + count && std::all_of(value.begin() + from, value.begin() + from + count,
                                                       [](char c) { return c >= '0' && c <= '9'; });
  };
  IcsTime out;
  if (!digits(0, 8)) return std::nullopt;
  out.date = QDate::fromString(QString::fromLatin1(value.left(8)), QStringLiteral("yyyyMMdd"));
  if (!out.date.isValid()) return std::nullopt;
  // Eight characters make a date even without VALUE=DATE. With that parameter, only the first
  // eight digits count and whatever follows is ignored.
  const bool isDate = p.parameter("VALUE").value_or(QByteArray()).toUpper() == "DATE" || value.size() == 8;
  if (isDate) {
    out.kind = IcsTime::Kind::date;
    return out;
  }
  // The shortest date-time is 15 characters: eight digits, a T and six digits. A sixteenth may
  // only be Z, and anything longer is refused.
  if (value.size() < 15 || (value.at(8) != 'T' && value.at(8) != 't') || !digits(9, 6)) return std::nullopt;
  if (value.size() > 16 || (value.size() == 16 && value.at(15) != 'Z' && value.at(15) != 'z'))
    return std::nullopt;
  const QByteArray clock = value.mid(9, 6);
  const int h = clock.left(2).toInt(), m = clock.mid(2, 2).toInt(), s = clock.mid(4, 2).toInt();
  // iCalendar allows second 60 for a leap second, which QTime rejects; it is held at 59, so 235960
  // reads as 23:59:59.
  out.time = QTime(h, m, std::min(s, 59));
  if (!out.time.isValid()) return std::nullopt;
  // The Z outranks a TZID on the same line. Without either, the time is floating.
  if (value.size() > 15 && (value.at(15) == 'Z' || value.at(15) == 'z')) {
    out.kind = IcsTime::Kind::utc;
  } else if (const auto tzid = p.parameter("TZID"); tzid && !tzid->isEmpty()) {
    out.kind = IcsTime::Kind::zoned;
    out.tzid = QString::fromUtf8(*tzid);
  } else {
    out.kind = IcsTime::Kind::floating;
  }
  return out;
}

// Reads the first value of a list, and of a period only its start. An empty value gives an empty
// text, which the other overload answers with none.
std::optional<IcsTime> timeOf(const IcsProperty& p) {
  QByteArray first = IcsValue::splitList(p.value).value(0);
  const qsizetype slash = first.indexOf('/');
  if (slash >= 0) first.truncate(slash);
  return timeOf(p, first);
}

// Zoned and floating times give the same text, so the zone is lost unless the caller also puts the
// TZID on the line, as setTime and addDate do.
QByteArray timeText(const IcsTime& t) {
  QByteArray out = t.date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
  if (t.isDate()) return out;
  out += 'T';
  out += t.time.toString(QStringLiteral("HHmmss")).toLatin1();
  if (t.kind == IcsTime::Kind::utc) out += 'Z';
  return out;
}

// Weeks are used only when they divide the duration evenly, as iCalendar does not mix them with
// other units: 1209600 gives P2W, 90000 gives P1DT1H, and -900 gives -PT15M.
QByteArray durationText(qint64 seconds) {
  QByteArray out = seconds < 0 ? "-P" : "P";
  qint64 rest = std::abs(seconds);
  if (rest == 0) return "PT0S";
  if (const qint64 days = rest / 86400; days > 0) {
    if (rest % (7 * 86400) == 0) return out + QByteArray::number(days / 7) + 'W';
    out += QByteArray::number(days) + 'D';
    rest %= 86400;
  }
  if (rest == 0) return out;
  out += 'T';
  if (rest >= 3600) out += QByteArray::number(rest / 3600) + 'H';
  if (rest % 3600 >= 60) out += QByteArray::number(rest % 3600 / 60) + 'M';
  if (rest % 60) out += QByteArray::number(rest % 60) + 'S';
  return out;
}

// Adds up number and unit pairs and applies the sign at the end: "-P1DT2H" is -(86400 + 7200) =
// -93600. Anything out of form gives none rather than a partial sum.
std::optional<qint64> durationSeconds(const QByteArray& raw) {
  QByteArray text = raw.trimmed().toUpper();
  qint64 sign = 1;
  if (text.startsWith('-') || text.startsWith('+')) {
    if (text.startsWith('-')) sign = -1;
    text.remove(0, 1);
  }
  if (!text.startsWith('P')) return std::nullopt;
  qint64 total = 0;
  qint64 number = 0;
  bool digits = false;
  bool inTime = false;
  for (qsizetype i = 1; i < text.size(); ++i) {
    const char ch = text.at(i);
    if (ch >= '0' && ch <= '9') {
      // Checked before the next digit is added, so a number stays near ten thousand million at
      // most; even times the seconds of a week that fits a qint64 with ease.
      if (number > 1'000'000'000) return std::nullopt;
      number = number * 10 + (ch - '0');
      digits = true;
      continue;
    }
    if (ch == 'T') {
      inTime = true;
      continue;
    }
    if (!digits) return std::nullopt;
    // Which letters count depends on the side of the T: M means minutes after it and nothing
    // before it, so "P1M" leaves the unit at 0 and is refused.
    qint64 unit = 0;
    if (ch == 'W' && !inTime) unit = 7 * 86400;
    if (ch == 'D' && !inTime) unit = 86400;
    if (ch == 'H' && inTime) unit = 3600;
    if (ch == 'M' && inTime) unit = 60;
    if (ch == 'S' && inTime) unit = 1;
    if (unit == 0) return std::nullopt;
    total += number * unit;
    number = 0;
    digits = false;
  }
  // Digits left without a unit, as in "PT15", make the whole text invalid.
  if (digits) return std::nullopt;
  return sign * total;
}

// --- finding components ---

Component* master(const IcsText& doc, const QString& uid) {
  // The first event of the UID without a RECURRENCE-ID. The result is null when the document holds
  // only overrides of the series, so callers have to allow for that.
  for (Component* c : doc.items("VEVENT", uid)) {
    if (!c->property("RECURRENCE-ID")) return c;
  }
  return nullptr;
}

QList<Component*> overrides(const IcsText& doc, const QString& uid) {
  QList<Component*> out;
  for (Component* c : doc.items("VEVENT", uid)) {
    if (c->property("RECURRENCE-ID")) out.append(c);
  }
  return out;
}

// Gives an instant, so that a RECURRENCE-ID in UTC and one in a zone compare equal when they mean
// the same moment.
std::optional<QDateTime> recurrenceInstant(const Component* c, const IcsZones& zones) {
  const auto p = c->property("RECURRENCE-ID");
  if (!p) return std::nullopt;
  const auto t = timeOf(*p);
  if (!t) return std::nullopt;
  return zones.toInstant(*t);
}

Component* overrideAt(const IcsText& doc, const QString& uid, const QDateTime& occurrenceDate,
                      const IcsZones& zones) {
  for (Component* c : overrides(doc, uid)) {
    // An override whose RECURRENCE-ID cannot be read yields an empty optional, which equals no
    // date and is passed over.
    if (recurrenceInstant(c, zones) == occurrenceDate) return c;
  }
  return nullptr;
}

// --- times ---

IcsTime timeFor(const QDateTime& instant, bool allDay, const QTimeZone& eventZone,
                const std::optional<IcsTime>& existing, const IcsZones& zones) {
  // First settles the kind and the zone to write in, then reads the wall clock there. `existing`
  // is the time now on the line, whose TZID is kept where it still fits.
  IcsTime out;
  if (allDay) {
    out.kind = IcsTime::Kind::date;
    // An all-day event has no zone of its own; its day is the one the instant falls on in the
    // store's zone, the same zone toInstant reads dates in.
    out.date = instant.toTimeZone(zones.store).date();
    return out;
  }
  IcsZone zone = eventZone;
  const bool existingZoned = existing && existing->kind == IcsTime::Kind::zoned;
  if (!eventZone.isValid() && existingZoned && !zones.eventZone(*existing).isValid()) {
    // A TZID the store cannot name was read in the store's zone: written
    // back the same way, under the file's own TZID.
    out.kind = IcsTime::Kind::zoned;
    out.tzid = existing->tzid;
    zone = zones.zoneOf(*existing);
  } else if (!eventZone.isValid()) {
    out.kind = IcsTime::Kind::floating;
    zone = zones.store;
  } else if (eventZone == QTimeZone::utc() || eventZone.id() == "UTC") {
    out.kind = IcsTime::Kind::utc;
    zone = QTimeZone::utc();
  } else {
    out.kind = IcsTime::Kind::zoned;
    // Keeps the file's name for the zone when it already means the event's zone: "Romance Standard
    // Time" is not replaced by Europe/Paris.
    const bool keep = existingZoned && zones.eventZone(*existing) == eventZone;
    out.tzid = keep ? existing->tzid : QString::fromUtf8(eventZone.id());
    // For a zone known only by the file's own rules, eventZone is one fixed offset standing for
    // all seasons. The wall clock has to come from the rules themselves, or times in the other
    // season would be written an hour off.
    if (keep) zone = zones.zoneOf(*existing);
  }
  const QDateTime local = zone.local(instant);
  out.date = local.date();
  // Milliseconds cannot be written, and leaving them in would make the result differ from the same
  // time read back, which setTime compares.
  out.time = QTime(local.time().hour(), local.time().minute(), local.time().second());
  return out;
}

void setTime(IcsText& doc, Component* c, const QByteArray& name, const IcsTime& time, const IcsZones& zones) {
  const auto existing = c->property(name);
  // Compares the parsed times, so a line that already means this time keeps its exact spelling and
  // parameters.
  if (existing && timeOf(*existing) == time) return;
  // Has to be asked before the line is set. Afterwards the new line itself names the zone,
  // namesZone would find it, and no definition would ever be added.
  const bool known = knowsZone(doc, time);
  IcsProperty p = existing ? *existing : IcsProperty::make(name, {});
  // DATE-TIME is the default type, so VALUE is written only for dates and must go when an all-day
  // event becomes a timed one.
  p.removeParameter("VALUE");
  if (time.isDate()) p.setParameter("VALUE", QStringLiteral("DATE"));
  if (time.kind == IcsTime::Kind::zoned) {
    p.setParameter("TZID", time.tzid);
  } else {
    // A TZID left over from a zoned time would turn a floating time back into a zoned one when it
    // is read.
    p.removeParameter("TZID");
  }
  p.value = timeText(time);
  c->set(p);
  if (!known) ensureZone(doc, c, time, zones);
}

// --- events ---

bool applyChanges(IcsText& doc, Component* c, const StoreEvent& wanted, const StoreEvent& current,
                  const IcsZones& zones) {
  // Set by a change of place or time, not by one of title, notes, participants or alarms. It has
  // the meaning of the flag that stamp() takes.
  bool significant = false;
  if (wanted.title != current.title) setText(c, "SUMMARY", wanted.title);
  if (wanted.location != current.location) {
    setText(c, "LOCATION", wanted.location);
    significant = true;
  }
  if (wanted.notes != current.notes) setText(c, "DESCRIPTION", wanted.notes);
  if (wanted.url != current.url) setText(c, "URL", wanted.url, true);

  // The zone matters only for timed events, since a date is written without one. A new zone alone,
  // with both instants unchanged, still rewrites the lines.
  const bool timesChanged = wanted.start != current.start || wanted.end != current.end ||
                            wanted.allDay != current.allDay ||
                            (!wanted.allDay && wanted.timeZone != current.timeZone);
  if (timesChanged) {
    const auto startLine = c->property("DTSTART");
    // Read before DTSTART is overwritten, since both the start and the end take their form and
    // TZID from the old start.
    const std::optional<IcsTime> before = startLine ? timeOf(*startLine) : std::nullopt;
    const IcsTime start = timeFor(wanted.start, wanted.allDay, wanted.timeZone, before, zones);
    // An end before the start is raised to the start, so no negative duration is written.
    QDateTime endInstant = std::max(wanted.end, wanted.start);
    // The end of an all-day event is exclusive, so it has to lie at least one day on: a start and
    // end both on 2025-07-01 are written with 20250702 as the end.
    if (wanted.allDay && endInstant.toTimeZone(zones.store).date() <= start.date) {
      endInstant = IcsTimes::wallToUtc(start.date.addDays(1), QTime(0, 0), zones.store);
    }
    const IcsTime end = timeFor(endInstant, wanted.allDay, wanted.timeZone, before, zones);
    setTime(doc, c, "DTSTART", start, zones);
    // An event given by its duration keeps that form.
    if (const auto duration = c->property("DURATION"); duration && !c->property("DTEND")) {
      // All-day lengths are counted in calendar days of 86400 seconds, so a day shortened to 23
      // hours by a clock change is still P1D. Timed events use the time that really passes.
      const qint64 seconds =
          wanted.allDay ? qint64(start.date.daysTo(end.date)) * 86400 : wanted.start.secsTo(endInstant);
      // Comparing seconds leaves "PT60M" as it is instead of rewriting it to "PT1H".
      if (durationSeconds(duration->value) != seconds) {
        IcsProperty p = *duration;
        p.value = durationText(seconds);
        c->set(p);
      }
    } else {
      // DTEND and DURATION exclude each other in iCalendar, so the one goes before the other is
      // set.
      c->removeAll("DURATION");
      setTime(doc, c, "DTEND", end, zones);
    }
    significant = true;
  }

  if (wanted.attendees != current.attendees) setParticipants(c, wanted.attendees);
  if (wanted.organizer != current.organizer) setOrganizer(c, wanted.organizer);
  if (wanted.alarms != current.alarms) setAlarms(c, wanted.alarms, wanted.title, zones);
  if (wanted.availability != current.availability) {
    c->set(IcsProperty::make("TRANSP",
                             wanted.availability == EventAvailability::free ? "TRANSPARENT" : "OPAQUE"));
  }
  if (wanted.geo != current.geo) {
    if (wanted.geo) {
      // Latitude comes first, then longitude, each with up to ten significant digits.
      c->set(IcsProperty::make("GEO", QByteArray::number(wanted.geo->latitude, 'g', 10) + ';' +
                                          QByteArray::number(wanted.geo->longitude, 'g', 10)));
    } else {
      c->removeAll("GEO");
    }
  }
  return significant;
}

namespace {

// A component's lines, the first level without the lines named, each nested
// component as one text; sorted, since other programs reorder lines.
QList<QByteArray> linesApartFrom(const Component& c, const QSet<QByteArray>& setAside) {
  // Only the lines of the component itself are filtered: a DURATION inside an alarm still counts.
  // A line that cannot be parsed is kept, so it shows up as a difference.
  QList<QByteArray> out;
  const std::function<void(const Component&, QByteArray&)> flatten = [&](const Component& n,
                                                                         QByteArray& into) {
    into += n.begin.content + '\n';
    for (const IcsText::Node& node : n.nodes) {
      if (node.component)
        flatten(*node.component, into);
      else
        into += node.line.content + '\n';
    }
    if (n.end) into += n.end->content + '\n';
  };
  for (const IcsText::Node& node : c.nodes) {
    if (node.component) {
      QByteArray nested;
      flatten(*node.component, nested);
      out.append(nested);
    } else if (const auto p = IcsProperty::parse(node.line.content); !p || !setAside.contains(p->name)) {
      out.append(node.line.content);
    }
  }
  // Sorting makes the order at the first level irrelevant. Inside a nested component the order
  // still matters, because it was joined into one text as it stood.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// Lines are compared byte by byte after leaving out times, recurrence and bookkeeping such as
// DTSTAMP and SEQUENCE. The result is also true when nothing differs at all.
bool differsOnlyInTime(const Component& own, const Component& master) {
  static const QSet<QByteArray> kSetAside = {
      "DTSTART", "DTEND",   "DURATION",      "RECURRENCE-ID", "RRULE",    "RDATE",      "EXDATE",
      "EXRULE",  "DTSTAMP", "LAST-MODIFIED", "CREATED",       "SEQUENCE", "X-LIC-ERROR"};
  return linesApartFrom(own, kSetAside) == linesApartFrom(master, kSetAside);
}

void stamp(Component* c, const QDateTime& now, bool significant) {
  const QByteArray t = utcText(now);
  c->set(IcsProperty::make("DTSTAMP", t));
  c->set(IcsProperty::make("LAST-MODIFIED", t));
  // What an earlier version of this app let libical's printer leave behind.
  c->removeAll("X-LIC-ERROR");
  // The sequence number tells participants that a revision matters to them, so it stays put for
  // minor changes and for events without attendees.
  if (!significant || !c->property("ATTENDEE")) return;
  const auto sequence = c->property("SEQUENCE");
  // A missing, unreadable or negative number counts as 0 and becomes 1, while "4" becomes 5.
  const qint64 next = (sequence ? std::max<qint64>(sequence->value.trimmed().toLongLong(), 0) : 0) + 1;
  c->set(IcsProperty::make("SEQUENCE", QByteArray::number(next)));
}

void setUid(Component* c, const QString& uid) { c->set(IcsProperty::make("UID", IcsValue::escapeText(uid))); }

void renewAlarmIds(const QList<Component*>& series) {
  // One table serves the whole series: alarms that shared an id before, say in the master and an
  // override, share the new one too.
  QHash<QByteArray, QByteArray> renewed;
  QList<Component*> alarms;
  for (const Component* event : series) alarms += event->children("VALARM");
  const auto rename = [&](const char* name, bool onlyKnown) {
    for (Component* alarm : alarms) {
      alarm->rewrite(name, [&](const IcsProperty& p) -> std::optional<IcsProperty> {
        IcsProperty out = p;
        if (!renewed.contains(p.value)) {
          // A relation to something other than these alarms has no entry in the table and keeps
          // its value.
          if (onlyKnown) return out;
          renewed.insert(p.value, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8());
        }
        out.value = renewed.value(p.value);
        return out;
      });
    }
  };
  // Order matters: RELATED-TO can point to an alarm further on, so all ids must be in the table
  // before the relations are rewritten.
  rename("UID", false);
  rename("X-WR-ALARMUID", false);
  rename("RELATED-TO", true);
}

// --- recurrence ---

void setRecurrence(Component* c, const std::optional<EventRecurrence>& recurrence, bool allDay,
                   const QTimeZone& storeZone) {
  // The rule is built anew from the app's model, so parts of an old rule that the model does not
  // hold, such as BYMONTHDAY, are not carried over.
  if (!recurrence) {
    c->removeAll("RRULE");
    return;
  }
  QList<QByteArray> parts;
  switch (recurrence->frequency) {
    case RecurrenceFrequency::daily:
      parts.append("FREQ=DAILY");
      break;
    case RecurrenceFrequency::weekly:
      parts.append("FREQ=WEEKLY");
      break;
    case RecurrenceFrequency::monthly:
      parts.append("FREQ=MONTHLY");
      break;
    case RecurrenceFrequency::yearly:
      parts.append("FREQ=YEARLY");
      break;
  }
  // An interval of 0 or less becomes 1, which is the default and so is not written.
  const int interval = std::clamp(recurrence->interval, 1, 32767);
  if (interval > 1) parts.append("INTERVAL=" + QByteArray::number(interval));
  if (recurrence->frequency == RecurrenceFrequency::weekly) {
    QList<QByteArray> days;
    for (int day : recurrence->weekdays) {
      // Days run from 1 for Sunday to 7 for Saturday. Others are skipped and repeats dropped: 2,
      // 5, 2 gives BYDAY=MO,TH.
      if (day >= 1 && day <= 7 && !days.contains(kDayCodes[day - 1])) days.append(kDayCodes[day - 1]);
    }
    if (!days.isEmpty()) parts.append("BYDAY=" + days.join(','));
  }
  // A rule may hold UNTIL or COUNT but not both, so an end date wins over a count. An all-day
  // series needs a plain date here, matching the form of its start.
  if (recurrence->until) {
    parts.append(
        "UNTIL=" +
        (allDay ? recurrence->until->toTimeZone(storeZone).toString(QStringLiteral("yyyyMMdd")).toLatin1()
                : utcText(*recurrence->until)));
  } else if (recurrence->count && *recurrence->count > 0) {
    parts.append("COUNT=" + QByteArray::number(*recurrence->count));
  }
  c->set(IcsProperty::make("RRULE", parts.join(';')));
}

void endRuleBefore(Component* master, const IcsTime& masterStart, const QDateTime& limit,
                   const IcsZones& zones) {
  // UNTIL includes the moment it names, while `limit` must be left out, so the end lies one step
  // earlier: a day for dates, a second for times. A limit of 2025-07-10 08:00:00 UTC gives
  // 20250710T075959Z.
  QByteArray until;
  if (masterStart.isDate()) {
    until = limit.toTimeZone(zones.store).date().addDays(-1).toString(QStringLiteral("yyyyMMdd")).toLatin1();
  } else if (masterStart.kind == IcsTime::Kind::floating) {
    // A floating series ends at a floating time.
    until = timeText(zones.sameKindAt(masterStart, limit.addSecs(-1)));
  } else {
    until = utcText(limit.addSecs(-1));
  }
  editFirstRule(master, [&](QList<QByteArray>& parts) {
    // COUNT goes along with the old UNTIL, since it may not stand beside the new one.
    parts.removeIf([](const QByteArray& part) { return isPart(part, "COUNT") || isPart(part, "UNTIL"); });
    parts.append("UNTIL=" + until);
  });
}

void shiftRuleUntil(Component* master, const IcsTime& masterStart, qint64 shift, qint64 dayShift,
                    const IcsZones& zones) {
  // The two shifts serve different forms: `dayShift` moves an UNTIL given as a date, `shift` the
  // seconds of one with a time.
  if (shift == 0 && dayShift == 0) return;
  editFirstRule(master, [&](QList<QByteArray>& parts) {
    for (QByteArray& part : parts) {
      if (!isPart(part, "UNTIL")) continue;
      // The bare property has no TZID or VALUE, so the form follows from the text alone, and a
      // time without Z comes out as floating. The six characters skipped are "UNTIL=".
      const std::optional<IcsTime> until = timeOf(IcsProperty::make("RRULE", {}), part.mid(6));
      if (!until) return;
      IcsTime moved = *until;
      if (until->isDate()) {
        moved.date = until->date.addDays(dayShift);
      } else if (until->kind == IcsTime::Kind::utc) {
        const QDateTime instant = QDateTime(until->date, until->time, Qt::UTC).addSecs(shift);
        moved.date = instant.date();
        moved.time = instant.time();
      } else {
        // A local UNTIL is read in the zone of the start.
        IcsTime local = *until;
        // The borrowed kind and zone serve the calculation only. `moved` keeps the kind read from
        // the text, so an UNTIL written without Z stays without it.
        if (!masterStart.isDate()) {
          local.kind = masterStart.kind;
          local.tzid = masterStart.tzid;
        }
        const IcsTime there = zones.sameKindAt(local, zones.toInstant(local).addSecs(shift));
        moved.date = there.date;
        moved.time = there.time;
      }
      // A date pushed out of range leaves the rule as it was.
      if (!moved.date.isValid()) return;
      part = "UNTIL=" + timeText(moved);
    }
  });
}

void setRuleCount(Component* master, qint64 count) {
  editFirstRule(master, [&](QList<QByteArray>& parts) {
    for (QByteArray& part : parts) {
      // The count is replaced, never added: a rule without COUNT stays as it is. Values below 1
      // are raised to 1.
      if (isPart(part, "COUNT")) part = "COUNT=" + QByteArray::number(std::max<qint64>(count, 1));
    }
  });
}

namespace {

// The numbers of a rule part ("BYMONTHDAY=7,-1" → 7, -1); none when one is
// not a number.
std::optional<QList<int>> partNumbers(const QByteArray& part) {
  // An empty list also gives none, because an empty text does not convert to a number.
  QList<int> out;
  for (const QByteArray& text : part.mid(part.indexOf('=') + 1).split(',')) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    out.append(n);
  }
  return out;
}

QByteArray numbersPart(const QByteArray& part, const QList<int>& numbers) {
  QList<QByteArray> texts;
  for (int n : numbers) texts.append(QByteArray::number(n));
  // The name is copied from the part up to its '=', so its spelling in the file survives.
  return part.left(part.indexOf('=') + 1) + texts.join(',');
}

// A day's place in a run of `length` days (a month, a year), counted from its
// start (1, 2, …) or, for a negative `like`, from its end (-1 the last).
int placeIn(int day, int length, int like) { return like < 0 ? day - length - 1 : day; }

// A list of days of a month or a year that names the day `from` is in (in
// either form) moved by as many as it takes to name `to` in the same form;
// the list as it was when it does not name `from`, or when a day of it
// would leave the run.
QByteArray movedPlaces(const QByteArray& part, int from, int fromLength, int to, int toLength, int limit) {
  const auto numbers = partNumbers(part);
  if (!numbers) return part;
  const auto named = std::find_if(numbers->cbegin(), numbers->cend(),
                                  [&](int n) { return n != 0 && n == placeIn(from, fromLength, n); });
  if (named == numbers->cend()) return part;
  // The distance is measured in the form of the entry that matched. For "7,21" moved from the 7th
  // to the 9th it is 2, giving "9,23"; for "-1" moved from 31 January to 27 February of a 28-day
  // month it is -1, giving "-2".
  const int shift = placeIn(to, toLength, *named) - *named;
  QList<int> out;
  for (int n : *numbers) {
    const int moved = n + shift;
    // One entry out of bounds gives back the whole list, not a half-moved one: "7,30" moved by 2
    // would reach 32. Reaching zero or changing sign counts as out of bounds too.
    if (moved == 0 || (moved > 0) != (n > 0) || std::abs(moved) > limit) return part;
    out.append(moved);
  }
  return numbersPart(part, out);
}

int dayCodeIndex(const QByteArray& code) {
  for (int i = 0; i < 7; ++i)
    if (qstricmp(code.constData(), kDayCodes[i]) == 0) return i;
  return -1;
}

// The weekdays of a rule moved with a start from one day to another: each by
// the same number of weekdays (Monday and Thursday from a Monday to a
// Tuesday: Tuesday and Friday); the one numbered in the month or the year
// (1MO, -1FR) that names `from` names `to` there in the same form (the
// first Monday moved to a Tuesday is the first or second Tuesday that day
// is). The list as it was when it names neither `from`'s weekday nor `from`.
QByteArray movedWeekdays(const QByteArray& part, const QDate& from, const QDate& to, bool inYear) {
  struct Day {
    int ordinal;  // 0 without
    int weekday;  // 0 = Sunday
  };
  QList<Day> days;
  // The six characters skipped are "BYDAY=". One entry that cannot be read leaves the entire part
  // as it was.
  for (const QByteArray& raw : part.mid(6).split(',')) {
    const QByteArray text = raw.trimmed();
    if (text.size() < 2) return part;
    const int weekday = dayCodeIndex(text.right(2));
    if (weekday < 0) return part;
    int ordinal = 0;
    if (text.size() > 2) {
      bool ok = false;
      ordinal = text.left(text.size() - 2).toInt(&ok);
      if (!ok || ordinal == 0) return part;
    }
    days.append({ordinal, weekday});
  }
  // Qt numbers Sunday 7; the modulo makes it 0, as in kDayCodes.
  const int fromWeekday = from.dayOfWeek() % 7;
  const int toWeekday = to.dayOfWeek() % 7;
  // The place of a day among the same weekdays of its month or year.
  const auto place = [inYear](const QDate& d, int like) {
    // 10 March 2025 is the second Monday, (10 - 1) / 7 + 1, and counted from the end the fourth
    // last, -((31 - 10) / 7 + 1). The sign of `like` picks the form.
    const int day = inYear ? d.dayOfYear() : d.day();
    const int length = inYear ? d.daysInYear() : d.daysInMonth();
    return like < 0 ? -((length - day) / 7 + 1) : (day - 1) / 7 + 1;
  };
  bool names = false;
  for (const Day& d : days)
    if (d.weekday == fromWeekday && (d.ordinal == 0 || d.ordinal == place(from, d.ordinal))) names = true;
  if (!names) return part;
  QList<QByteArray> out;
  for (const Day& d : days) {
    int ordinal = d.ordinal;
    // Only the entry that names the old day gets a new number. "1MO" moved from Monday 3 March
    // 2025 to Tuesday 11 March becomes "2TU"; other numbered entries keep their number and change
    // weekday alone.
    if (ordinal != 0 && d.weekday == fromWeekday && ordinal == place(from, ordinal))
      ordinal = place(to, ordinal);
    // Adding 7 keeps the sum from going negative: Sunday, moved as from a Monday to a Sunday, is
    // (0 + 0 - 1 + 7) % 7 = 6, a Saturday.
    const int weekday = (d.weekday + toWeekday - fromWeekday + 7) % 7;
    out.append((ordinal != 0 ? QByteArray::number(ordinal) : QByteArray()) + kDayCodes[weekday]);
  }
  return "BYDAY=" + out.join(',');
}

}  // namespace

void moveRuleDays(Component* master, const QDate& from, const QDate& to) {
  if (!from.isValid() || !to.isValid() || from == to) return;
  editFirstRule(master, [&](QList<QByteArray>& parts) {
    // Looked up before the loop because the parts of a rule come in any order, and BYDAY may stand
    // ahead of FREQ or BYMONTH.
    const bool yearly = std::any_of(parts.cbegin(), parts.cend(), [](const QByteArray& p) {
      return isPart(p, "FREQ") && qstricmp(p.mid(5).constData(), "YEARLY") == 0;
    });
    const bool inMonths =
        std::any_of(parts.cbegin(), parts.cend(), [](const QByteArray& p) { return isPart(p, "BYMONTH"); });
    for (QByteArray& part : parts) {
      if (isPart(part, "BYDAY")) {
        // In a yearly rule without BYMONTH, a numbered weekday counts within the year; with
        // BYMONTH or in a monthly rule, it counts within the month.
        part = movedWeekdays(part, from, to, yearly && !inMonths);
      } else if (isPart(part, "BYMONTHDAY")) {
        part = movedPlaces(part, from.day(), from.daysInMonth(), to.day(), to.daysInMonth(), 31);
      } else if (isPart(part, "BYYEARDAY")) {
        part = movedPlaces(part, from.dayOfYear(), from.daysInYear(), to.dayOfYear(), to.daysInYear(), 366);
      } else if (isPart(part, "BYMONTH")) {
        const auto months = partNumbers(part);
        if (!months || !months->contains(from.month())) continue;
        QList<int> moved;
        // Every month moves by the same distance, wrapping at the year's end: 3 and 9 moved from
        // March to April give 4 and 10, and 12 moved from December to January gives (11 + 1 - 12 +
        // 12) % 12 + 1 = 1.
        for (int m : *months) moved.append((m - 1 + to.month() - from.month() + 12) % 12 + 1);
        part = numbersPart(part, moved);
      }
    }
  });
}

// --- extra and excluded dates ---

void moveDatesFrom(Component* from, const QByteArray& name, const QDateTime& limit, const IcsZones& zones,
                   Component* into, qint64 shift) {
  QList<IcsProperty> moved;
  from->rewrite(name, [&](const IcsProperty& p) -> std::optional<IcsProperty> {
    QList<QByteArray> kept;
    QList<QByteArray> taken;
    for (const QByteArray& text : IcsValue::splitList(p.value)) {
      const auto v = dateValue(p, text);
      // A value exactly at the limit moves along. One that cannot be read has no instant to
      // compare and stays where it is.
      if (v && zones.toInstant(v->start) >= limit) {
        taken.append(shifted(p, *v, shift, zones));
      } else {
        kept.append(text);
      }
    }
    if (taken.isEmpty()) return p;
    // Without a target the later values are simply dropped. With one, the copied line brings its
    // parameters, so the TZID still fits the moved values.
    if (into) {
      IcsProperty q = p;
      q.value = taken.join(',');
      moved.append(q);
    }
    if (kept.isEmpty()) return std::nullopt;
    IcsProperty out = p;
    out.value = kept.join(',');
    return out;
  });
  // Added after the rewrite is over, so that no line is added while the lines are being walked,
  // even if both pointers name one component.
  for (const IcsProperty& q : moved) into->add(q);
}

void shiftDates(Component* c, const QByteArray& name, qint64 shift, const IcsZones& zones) {
  // A shift of zero would still rewrite each value in the app's own spelling, so the lines are
  // left alone.
  if (shift == 0) return;
  editDates(c, name, [&](const IcsProperty& p, const DateValue& v) -> std::optional<QByteArray> {
    return shifted(p, v, shift, zones);
  });
}

void removeDate(Component* c, const QByteArray& name, const QDateTime& instant, const IcsZones& zones) {
  editDates(c, name, [&](const IcsProperty&, const DateValue& v) -> std::optional<QByteArray> {
    // Instants are compared, so a value in UTC is found by the same moment given in a zone. A
    // period is matched by its start.
    if (zones.toInstant(v.start) == instant) return std::nullopt;
    return v.text;
  });
}

void addDate(IcsText& doc, Component* c, const QByteArray& name, const IcsTime& time, const IcsZones& zones) {
  // Asked before the line is added, as in setTime: the new line would itself count as naming the
  // zone.
  const bool known = knowsZone(doc, time);
  IcsProperty p = IcsProperty::make(name, timeText(time));
  if (time.isDate()) p.setParameter("VALUE", QStringLiteral("DATE"));
  if (time.kind == IcsTime::Kind::zoned) p.setParameter("TZID", time.tzid);
  // A line of its own is added without a look at the existing ones, so a date already listed is
  // listed twice.
  c->add(p);
  if (!known) ensureZone(doc, c, time, zones);
}

}  // namespace IcsWriter
