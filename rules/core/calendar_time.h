#pragma once
// Gregorian calendar arithmetic in an explicit time zone. Rules never read the
// clock or the system zone: both come in as arguments.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <optional>

namespace CalendarTime {

// "yyyy-MM-dd" of the instant's local date in zone.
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
QDateTime resolveWallClock(const QDate& date, const QTime& time, const QTimeZone& zone);

// Start of the local day (resolved like any wall time).
QDateTime startOfDay(const QDate& date, const QTimeZone& zone);
QDateTime startOfDay(const QDateTime& instant, const QTimeZone& zone);

// Adds calendar days in the zone, keeping the wall-clock time (resolved).
QDateTime addingDays(const QDateTime& instant, qint64 days, const QTimeZone& zone);
// Sets the wall-clock hour and minute on the instant's local day.
QDateTime settingTime(const QDateTime& instant, int hour, int minute, const QTimeZone& zone);

// Swift-style rollover date construction: day 30 of February is 1 March, month
// 13 is January of the next year, day 0 is the last day of the previous month.
// Built from the first of the year and added. nullopt when out of Qt's range.
std::optional<QDate> dateByRollover(qint64 year, qint64 month, qint64 day);

// Whole calendar days from a to b (local dates in zone); negative when b is before a.
qint64 daysBetween(const QDateTime& a, const QDateTime& b, const QTimeZone& zone);
qint64 daysBetween(const QDate& a, const QDate& b);

// Strict ISO 8601 / RFC 3339 date-time: requires date, time and an offset
// ("Z" or "+hh:mm"); fractional seconds allowed. Anything else is nullopt.
std::optional<QDateTime> parseIso8601(const QString& text);
// "2025-03-30T03:00:00+02:00" in the zone (or "Z" for UTC).
QString formatIso8601(const QDateTime& instant, const QTimeZone& zone);

// A zone from an IANA id; nullopt when unknown.
std::optional<QTimeZone> zoneFromId(const QString& ianaId);

}  // namespace CalendarTime
