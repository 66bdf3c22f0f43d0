/*
 * Writes the events and to-dos of one calendar file to a QDataStream and reads them back. A record
 * is a bare run of fields, with no tags or version, so each reader must take them in the order and
 * types its writer used; changing one side alone shifts everything after it. The file operators go
 * through the lists, then each element's operator, then the optional helpers. None of these
 * operators tests the stream's status, which is left to the caller.
 */
#include "platform/event_store/ics_model.h"

#include "platform/event_store/ics_stream.h"

#include <algorithm>

namespace {

// An absent value costs one false byte; a present one follows its flag through T's own operator,
// found at instantiation, so the operators defined further down serve too.
template <class T>
void writeOpt(QDataStream& out, const std::optional<T>& v) {
  out << bool(v);
  if (v) out << *v;
}

template <class T>
void readOpt(QDataStream& in, std::optional<T>& v) {
  bool present = false;
  in >> present;
  // A stream that has run out yields false here, so the field ends empty and keeps no earlier
  // value.
  if (!present) {
    v.reset();
    return;
  }
  T value{};
  in >> value;
  v = value;
}

// Preferred over the template for strings, so they take the IcsStream format; the reading overload
// must stay paired with it. The flag keeps a present but empty text apart from an absent one.
void writeOpt(QDataStream& out, const std::optional<QString>& v) {
  out << bool(v);
  if (v) IcsStream::writeText(out, *v);
}

void readOpt(QDataStream& in, std::optional<QString>& v) {
  bool present = false;
  in >> present;
  v.reset();
  if (!present) return;
  QString value;
  IcsStream::readText(in, value);
  v = value;
}

}  // namespace

// Element operators live at namespace scope so that QList's streaming finds them.
static QDataStream& operator<<(QDataStream& out, const IcsParticipant& p) {
  for (const QString* text : {&p.address, &p.commonName, &p.role, &p.partstat})
    IcsStream::writeText(out, *text);
  return out;
}
static QDataStream& operator>>(QDataStream& in, IcsParticipant& p) {
  for (QString* text : {&p.address, &p.commonName, &p.role, &p.partstat}) IcsStream::readText(in, *text);
  return in;
}
static QDataStream& operator<<(QDataStream& out, const IcsDuration& d) {
  return out << d.days << d.seconds << d.negative;
}
static QDataStream& operator>>(QDataStream& in, IcsDuration& d) {
  in >> d.days >> d.seconds >> d.negative;
  // What libical reads stays far below these; a damaged index may not.
  d.days = std::clamp<qint64>(d.days, -1'000'000'000, 1'000'000'000);
  // Both limits together stay near 1.9e14 seconds (1e9 days are 8.64e13), so even in milliseconds
  // the sum fits a qint64.
  d.seconds = std::clamp<qint64>(d.seconds, -100'000'000'000'000, 100'000'000'000'000);
  return in;
}

static QDataStream& operator<<(QDataStream& out, const IcsAlarm& a) {
  out << a.fromEnd << a.seconds;
  writeOpt(out, a.moment);
  return out;
}
static QDataStream& operator>>(QDataStream& in, IcsAlarm& a) {
  in >> a.fromEnd >> a.seconds;
  readOpt(in, a.moment);
  return in;
}

static QDataStream& operator<<(QDataStream& out, const IcsRdate& r) {
  out << r.time;
  writeOpt(out, r.end);
  writeOpt(out, r.duration);
  return out;
}
static QDataStream& operator>>(QDataStream& in, IcsRdate& r) {
  in >> r.time;
  readOpt(in, r.end);
  readOpt(in, r.duration);
  return in;
}

static QDataStream& operator<<(QDataStream& out, const IcsEvent& e) {
  IcsStream::writeText(out, e.uid);
  writeOpt(out, e.recurrenceId);
  out << e.start;
  writeOpt(out, e.end);
  writeOpt(out, e.duration);
  IcsStream::writeText(out, e.summary);
  writeOpt(out, e.location);
  writeOpt(out, e.description);
  writeOpt(out, e.url);
  IcsStream::writeText(out, e.rrule);
  // The parsed rule is stored beside its text, so loading needs no call to libical.
  out << e.rule << e.rruleCount << e.rdates << e.exdates << e.attendees;
  writeOpt(out, e.organizer);
  out << e.transparent;
  writeOpt(out, e.latitude);
  writeOpt(out, e.longitude);
  return out << e.alarms;
}

static QDataStream& operator>>(QDataStream& in, IcsEvent& e) {
  IcsStream::readText(in, e.uid);
  readOpt(in, e.recurrenceId);
  in >> e.start;
  readOpt(in, e.end);
  readOpt(in, e.duration);
  IcsStream::readText(in, e.summary);
  readOpt(in, e.location);
  readOpt(in, e.description);
  readOpt(in, e.url);
  IcsStream::readText(in, e.rrule);
  in >> e.rule >> e.rruleCount;
  // QList's own operator wrote these lists, a count and then the elements, so readList must accept
  // that layout.
  IcsStream::readList(in, e.rdates);
  IcsStream::readList(in, e.exdates);
  IcsStream::readList(in, e.attendees);
  readOpt(in, e.organizer);
  in >> e.transparent;
  readOpt(in, e.latitude);
  readOpt(in, e.longitude);
  IcsStream::readList(in, e.alarms);
  return in;
}

static QDataStream& operator<<(QDataStream& out, const IcsTodo& t) {
  IcsStream::writeText(out, t.uid);
  IcsStream::writeText(out, t.summary);
  writeOpt(out, t.location);
  writeOpt(out, t.description);
  writeOpt(out, t.url);
  writeOpt(out, t.start);
  writeOpt(out, t.due);
  IcsStream::writeText(out, t.status);
  writeOpt(out, t.completed);
  // Unlike an event's alarm list, this count includes ACTION:NONE alarms: a to-do with just one
  // such placeholder stores 1.
  out << t.priority << t.alarmCount << t.rruleCount;
  writeOpt(out, t.created);
  writeOpt(out, t.lastModified);
  return out;
}

static QDataStream& operator>>(QDataStream& in, IcsTodo& t) {
  IcsStream::readText(in, t.uid);
  IcsStream::readText(in, t.summary);
  readOpt(in, t.location);
  readOpt(in, t.description);
  readOpt(in, t.url);
  readOpt(in, t.start);
  readOpt(in, t.due);
  IcsStream::readText(in, t.status);
  readOpt(in, t.completed);
  in >> t.priority >> t.alarmCount >> t.rruleCount;
  readOpt(in, t.created);
  readOpt(in, t.lastModified);
  return in;
}

// The zones are left to the index, which writes each definition once.
QDataStream& operator<<(QDataStream& out, const IcsFile& file) { return out << file.events << file.todos; }
QDataStream& operator>>(QDataStream& in, IcsFile& file) {
  IcsStream::readList(in, file.events);
  IcsStream::readList(in, file.todos);
  // Drops zones left from an earlier use of the object, so the caller must fill them in after this
  // read, not before.
  file.zones.clear();
  return in;
}
