#pragma once
// Gregorian calendar arithmetic in an explicit time zone. Rules never read the
// clock or the system zone: both come in as arguments.

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <optional>

namespace CalendarTime {

// "yyyy-MM-dd" of the instant's local date in zone ("" for an invalid instant).
QString dayKey(const QDateTime& instant, const QTimeZone& zone);
QString dayKey(const QDate& date);
// Parses "yyyy-MM-dd" strictly (exactly that shape, a real date).
std::optional<QDate> dateFromDayKey(const QString& key);

// ISO week "%04d-W%02d" (ISO week-numbering year) of the local date in zone.
QString isoWeekKey(const QDateTime& instant, const QTimeZone& zone);
QString isoWeekKey(const QDate& date);

// Weekday numbers of the rules: 1 = Sunday ... 7 = Saturday.
int weekday(const QDate& date);
int weekday(const QDateTime& instant, const QTimeZone& zone);
// Qt's 1 = Monday ... 7 = Sunday from the rules' numbering.
int qtDayOfWeek(int ruleWeekday);

QDate localDate(const QDateTime& instant, const QTimeZone& zone);
int hour(const QDateTime& instant, const QTimeZone& zone);
int minute(const QDateTime& instant, const QTimeZone& zone);

// The wall-clock resolver. A time in a spring-forward gap moves to the next
// existing time (02:30 on 2025-03-30 in Europe/Paris -> 03:00); a repeated time
// takes its first occurrence (02:30 on 2025-10-26 -> 02:30+02:00).
// The result is expressed in zone; an invalid time counts as midnight.
QDateTime resolveWallClock(const QDate& date, const QTime& time, const QTimeZone& zone);

// Start of the local day (resolved like any wall time).
QDateTime startOfDay(const QDate& date, const QTimeZone& zone);
QDateTime startOfDay(const QDateTime& instant, const QTimeZone& zone);

// Adds calendar days in the zone, keeping the wall-clock time (resolved: a
// time that falls in a gap on the new day becomes the end of the gap).
QDateTime addingDays(const QDateTime& instant, qint64 days, const QTimeZone& zone);
// Sets the wall-clock hour and minute on the instant's local day (resolved);
// an hour outside 0...23 or a minute outside 0...59 gives an invalid QDateTime.
QDateTime settingTime(const QDateTime& instant, int hour, int minute, const QTimeZone& zone);

// Rollover date construction: day 30 of February is 1 March, month 13 is
// January of the next year, month 0 is December of the previous year, day 0 is
// the last day of the previous month. Built from the first of the year and
// added. nullopt for years beyond +-1,000,000 and for Qt's missing year 0.
std::optional<QDate> dateByRollover(qint64 year, qint64 month, qint64 day);

// Whole calendar days from a to b (local dates in zone); negative when b is before a.
qint64 daysBetween(const QDateTime& a, const QDateTime& b, const QTimeZone& zone);
qint64 daysBetween(const QDate& a, const QDate& b);

// Strict ISO 8601 / RFC 3339 date-time, "yyyy-MM-ddTHH:mm:ss[.fff...]" then
// "Z" or "+hh:mm"/"-hh:mm", ASCII digits only; fractional seconds are cut to
// the millisecond. Anything else (no time, no offset, "+0200", a lower-case
// "t" or "z", 24:00, a leap second) is nullopt. The result is in UTC.
std::optional<QDateTime> parseIso8601(const QString& text);
// "2025-03-30T03:00:00+02:00" in the zone, whole seconds; "Z" whenever the
// offset is zero.
QString formatIso8601(const QDateTime& instant, const QTimeZone& zone);
// The same at an offset already known (seconds east of UTC): what listings
// use with a ZoneOffsetTable of their zone.
QString formatIso8601(const QDateTime& instant, int offsetSeconds);

// A zone from an IANA id the system lists (or "UTC"); nullopt otherwise.
std::optional<QTimeZone> zoneFromId(const QString& ianaId);

}  // namespace CalendarTime

namespace Json {
// The internet date-time form of the invitation files: written in UTC whole
// seconds ("2024-05-01T08:30:00Z"), read with parseIso8601; DecodingError
// for anything else.
QJsonValue encodeIso8601(const QDateTime& instant);
QDateTime decodeIso8601(const QJsonValue& value, const QString& path);
}  // namespace Json
