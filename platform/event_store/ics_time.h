#pragma once
// Times as iCalendar files write them, and their meaning as instants.
//
// A local time in a zone follows the iCalendar reading: a time that falls in
// a spring-forward gap takes the offset in force before the gap (02:30 on
// 2025-03-30 in Europe/Paris is 03:30+02:00); a repeated time is its first
// occurrence. Dates and floating times are read in the store's zone.
//
// A TZID is read by the VTIMEZONE the file gives for it: by the IANA zone
// whose offsets that definition matches when there is one, else by the
// definition's own rules ("My Tokyo", "(UTC-05:00) Eastern Time (US &
// Canada)"). A TZID the file does not define is looked up by name.

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <memory>

struct IcsTime {
  enum class Kind : quint8 { date, floating, utc, zoned };
  Kind kind = Kind::floating;
  QDate date;
  QTime time;    // invalid for a date
  QString tzid;  // for a zoned time, as written in the file

  bool isDate() const { return kind == Kind::date; }
  bool operator==(const IcsTime&) const = default;
};

QDataStream& operator<<(QDataStream& out, const IcsTime& t);
QDataStream& operator>>(QDataStream& in, IcsTime& t);

// The offsets a VTIMEZONE defines, as a table of transitions.
struct IcsZoneRules {
  QString tzid;
  qint32 initialOffset = 0;   // seconds east of UTC before the first transition
  QList<qint64> transitions;  // UTC seconds since 1970, ascending
  QList<qint32> offsets;      // the offset from each transition on
  QByteArray ianaId;          // the IANA zone with the same offsets, when one was found

  int offsetAt(qint64 utcSeconds) const;
  bool operator==(const IcsZoneRules&) const = default;
};

QDataStream& operator<<(QDataStream& out, const IcsZoneRules& z);
QDataStream& operator>>(QDataStream& in, IcsZoneRules& z);

// A zone times are read in: a QTimeZone, or the rules of a VTIMEZONE.
class IcsZone {
 public:
  IcsZone() = default;
  IcsZone(const QTimeZone& zone);  // NOLINT(google-explicit-constructor): a QTimeZone is a zone
  explicit IcsZone(std::shared_ptr<const IcsZoneRules> rules) : rules_(std::move(rules)) {}

  bool isValid() const { return rules_ || zone_.isValid(); }
  bool hasOwnRules() const { return bool(rules_); }
  int offsetFromUtc(const QDateTime& instant) const;
  // The UTC instant of a wall-clock time (iCalendar reading of gaps and repeats).
  QDateTime wallToUtc(const QDate& date, const QTime& time) const;
  // The instant at this zone's offset: date() and time() give the wall clock.
  QDateTime local(const QDateTime& instant) const;
  // The zone as callers know zones: the QTimeZone, or for own rules (that
  // match no IANA zone) one fixed offset standing for them.
  QTimeZone timeZone() const;

 private:
  QTimeZone zone_;
  std::shared_ptr<const IcsZoneRules> rules_;
};

// The zones the times of one file are read in.
struct IcsZones {
  QTimeZone store;                  // for dates, floating times and unknown TZIDs
  QHash<QString, IcsZone> defined;  // the file's VTIMEZONEs, by TZID

  // The zones of the rules: the matching IANA zone, else the rules themselves.
  static QHash<QString, IcsZone> fromRules(const QList<IcsZoneRules>& rules);

  IcsZone zoneOf(const IcsTime& t) const;
  QDateTime toInstant(const IcsTime& t) const;
  // The same kind of time (date, floating, UTC or in the same zone) at another
  // instant: how a new EXDATE, RECURRENCE-ID or UNTIL matches the series' start.
  IcsTime sameKindAt(const IcsTime& model, const QDateTime& instant) const;
  // The zone a start is given in, for callers: UTC, the TZID's zone, or
  // invalid for a date or a floating time.
  QTimeZone eventZone(const IcsTime& start) const;
};

namespace IcsTimes {

// The UTC instant of a wall-clock time in the zone (iCalendar reading).
QDateTime wallToUtc(const QDate& date, const QTime& time, const QTimeZone& zone);

// The longest TZID looked up: the longest real ones (a vendor prefix before
// an IANA id) take under a hundred characters, and a lookup costs more the
// longer the name. A longer one names no zone.
inline constexpr qsizetype kLongestTzid = 256;

// The zone a TZID names: an IANA id, an IANA id behind a vendor prefix
// ("/freeassociation.sourceforge.net/Europe/Paris"), or a Windows name.
// Invalid when none of these is known. Results are cached; thread-safe.
QTimeZone zoneForTzid(const QString& tzid);

// The IANA zone whose offsets the rules give from 2008 (or their start) to
// 2037, preferring
// the zone the TZID names, then one whose city the TZID names; empty when
// none. Cached; thread-safe.
QByteArray matchingIanaZone(const IcsZoneRules& rules);

}  // namespace IcsTimes
