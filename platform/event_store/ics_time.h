#pragma once
// Times as iCalendar files write them, and their meaning as instants.
//
// A local time in a zone follows the iCalendar reading: a time that falls in
// a spring-forward gap takes the offset in force before the gap (02:30 on
// 2025-03-30 in Europe/Paris is 03:30+02:00); a repeated time is its first
// occurrence. Dates and floating times are read in the store's zone.

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>
#include <QTimeZone>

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

namespace IcsTimes {

// The UTC instant of a wall-clock time in the zone (iCalendar reading).
QDateTime wallToUtc(const QDate& date, const QTime& time, const QTimeZone& zone);

// The zone a TZID names: an IANA id, an IANA id behind a vendor prefix
// ("/freeassociation.sourceforge.net/Europe/Paris"), or a Windows name.
// Invalid when none of these is known. Results are cached; thread-safe.
QTimeZone zoneForTzid(const QString& tzid);

// The zone a time is read in: its own for a zoned time whose TZID is known,
// UTC for a UTC time, the store's zone otherwise.
QTimeZone readingZone(const IcsTime& t, const QTimeZone& storeZone);

QDateTime toInstant(const IcsTime& t, const QTimeZone& storeZone);

// The same kind of time (date, floating, UTC or in the same zone) at another
// instant: how a new EXDATE, RECURRENCE-ID or UNTIL matches the series' start.
IcsTime sameKindAt(const IcsTime& model, const QDateTime& instant, const QTimeZone& storeZone);

}  // namespace IcsTimes
