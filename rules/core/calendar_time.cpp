/*
 * Converts between instants and calendar days, clock times, week keys and ISO 8601 text in a given
 * zone. Going from an instant to a day passes through localDate; going back from a wall-clock
 * reading, as startOfDay, addingDays and settingTime do, passes through resolveWallClock, which
 * settles clock changes. Text is read by small helpers that share one moving position. Bad input
 * gives an invalid QDateTime, an empty string or nullopt, and the Json decoder at the end turns a
 * failed parse into a DecodingError.
 */
#include "rules/core/calendar_time.h"

#include <QSet>

#include <limits>

#include "rules/core/json.h"
#include "rules/core/numeric.h"
#include "rules/core/zone_offset_table.h"

namespace CalendarTime {
namespace {

constexpr qint64 kDayMs = 86'400'000;

QDateTime utcFromMs(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); }

qint64 offsetMsAt(const QTimeZone& zone, qint64 utcMs) {
  return qint64(ZoneOffsetTable::near(zone, utcMs)) * 1000;
}

QString dateText(const QDate& date) {
  const int year = date.year();
  // The fast path below has room for four year digits: 12024 would come out as 2024.
  if (year < 0 || year > 9999) return QString::asprintf("%04d-%02d-%02d", year, date.month(), date.day());
  // Written by hand: day keys are made for every quest forged.
  const auto digit = [](int value) { return QChar(u'0' + value % 10); };
  // Each digit call keeps the last decimal digit of its value, so for 2024 the second is 2024 /
  // 100 = 20, giving '0'.
  const QChar text[] = {digit(year / 1000),
                        digit(year / 100),
                        digit(year / 10),
                        digit(year),
                        u'-',
                        digit(date.month() / 10),
                        digit(date.month()),
                        u'-',
                        digit(date.day() / 10),
                        digit(date.day())};
  return QString(text, 10);
}

// Reads `count` ASCII digits at `at`, moving past them; -1 when any is not one.
int digits(QStringView text, qsizetype& at, int count) {
  // Checked for the whole run first, so the loop can't read past the end. After a failure `at` may
  // stand partway, so callers must give up.
  if (at + count > text.size()) return -1;
  int value = 0;
  for (int i = 0; i < count; ++i, ++at) {
    const char16_t c = text[at].unicode();
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// Moves on only when the character matches, which lets a caller try 'Z', '+' and '-' in turn at
// the same place.
bool expect(QStringView text, qsizetype& at, char16_t c) {
  if (at >= text.size() || text[at].unicode() != c) return false;
  ++at;
  return true;
}

// Reads "yyyy-MM-dd" at `at`, moving past it: the date, or an invalid one.
QDate dayDigits(QStringView text, qsizetype& at) {
  const int year = digits(text, at, 4);
  if (year < 0 || !expect(text, at, u'-')) return QDate();
  const int month = digits(text, at, 2);
  if (month < 0 || !expect(text, at, u'-')) return QDate();
  const int day = digits(text, at, 2);
  // Digits of the right shape can still name no day: 2024-02-30 makes an invalid QDate, the same
  // answer as bad text.
  return day < 0 ? QDate() : QDate(year, month, day);
}

}  // namespace

QDate localDate(const QDateTime& instant, const QTimeZone& zone) { return instant.toTimeZone(zone).date(); }

int hour(const QDateTime& instant, const QTimeZone& zone) { return instant.toTimeZone(zone).time().hour(); }

int minute(const QDateTime& instant, const QTimeZone& zone) {
  return instant.toTimeZone(zone).time().minute();
}

QString dayKey(const QDateTime& instant, const QTimeZone& zone) {
  if (!instant.isValid()) return QString();
  return dateText(localDate(instant, zone));
}

QString dayKey(const QDate& date) { return date.isValid() ? dateText(date) : QString(); }

std::optional<QDate> dateFromDayKey(const QString& key) {
  qsizetype at = 0;
  const QDate date = dayDigits(key, at);
  // The key must be used up entirely, so "2024-05-01T" is refused.
  if (!date.isValid() || at != key.size()) return std::nullopt;
  return date;
}

QString isoWeekKey(const QDate& date) {
  if (!date.isValid()) return QString();
  int year = 0;
  // The year comes from the week, not the date: Monday 2024-12-30 belongs to 2025-W01.
  const int week = date.weekNumber(&year);
  return QString::asprintf("%04d-W%02d", year, week);
}

QString isoWeekKey(const QDateTime& instant, const QTimeZone& zone) {
  if (!instant.isValid()) return QString();
  return isoWeekKey(localDate(instant, zone));
}

// Qt counts Monday 1 to Sunday 7; the rules count Sunday 1 to Saturday 7. Sunday: 7 % 7 + 1 = 1.
int weekday(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

int weekday(const QDateTime& instant, const QTimeZone& zone) { return weekday(localDate(instant, zone)); }

// The inverse of weekday: 1 gives 6 + 1 = 7, Sunday, and 2 gives 0 + 1 = 1, Monday.
int qtDayOfWeek(int ruleWeekday) { return int(Numeric::floorMod(qint64(ruleWeekday) + 5, 7)) + 1; }

QDateTime resolveWallClock(const QDate& date, const QTime& time, const QTimeZone& zone) {
  if (!date.isValid() || !zone.isValid()) return QDateTime();
  // An invalid time silently means midnight, so callers with unchecked hours must test them first.
  const QTime wallTime = time.isValid() ? time : QTime(0, 0);
  // The wall-clock reading as if it were UTC; the instant is it minus the
  // offset in force, and around it at most one transition matters.
  const qint64 wall = QDateTime(date, wallTime, Qt::UTC).toMSecsSinceEpoch();
  // A day to each side is far enough to see the offsets before and after a nearby clock change.
  const qint64 before = offsetMsAt(zone, wall - kDayMs);
  const qint64 after = offsetMsAt(zone, wall + kDayMs);
  std::optional<qint64> first;
  for (const qint64 offset : {before, after}) {
    const qint64 candidate = wall - offset;
    // A candidate counts only if its offset is really in force at that instant. In Paris on
    // 2024-10-27, 02:30 happens twice, at 00:30 and 01:30 UTC; both pass and the earlier is kept.
    if (offsetMsAt(zone, candidate) == offset && (!first || candidate < *first)) first = candidate;
    if (before == after) break;
  }
  if (first) return QDateTime::fromMSecsSinceEpoch(*first, zone);
  if (before != after) {
    // A gap: the wall time does not exist, so the next existing time is the
    // transition itself, between the two readings of the wall time.
    qint64 low = wall - std::max(before, after);
    // For 02:30 in Paris on 2024-03-31 the search runs from 00:30 to 01:30 UTC and ends at 01:00
    // UTC, which reads 03:00 local.
    qint64 high = wall - std::min(before, after);
    const qint64 lowOffset = offsetMsAt(zone, low);
    // Throughout, low has the old offset and high does not, so high ends on the first millisecond
    // of the new one.
    while (high - low > 1) {
      const qint64 mid = low + (high - low) / 2;
      if (offsetMsAt(zone, mid) == lowOffset) {
        low = mid;
      } else {
        high = mid;
      }
    }
    return utcFromMs(high).toTimeZone(zone);
  }
  // Reached when the offsets on both sides agree but the candidate's own differs; Qt then resolves
  // the reading.
  return QDateTime(date, wallTime, zone);
}

QDateTime startOfDay(const QDate& date, const QTimeZone& zone) {
  // Where the clocks skip midnight, this gives the first time that exists on that day.
  return resolveWallClock(date, QTime(0, 0), zone);
}

QDateTime startOfDay(const QDateTime& instant, const QTimeZone& zone) {
  if (!instant.isValid()) return QDateTime();
  return startOfDay(localDate(instant, zone), zone);
}

QDateTime addingDays(const QDateTime& instant, qint64 days, const QTimeZone& zone) {
  if (!instant.isValid()) return QDateTime();
  const QDateTime local = instant.toTimeZone(zone);
  // Keeps the clock reading, not the elapsed time: noon on 2024-03-30 in Paris plus one day is
  // noon again, 23 hours later.
  return resolveWallClock(local.date().addDays(days), local.time(), zone);
}

QDateTime settingTime(const QDateTime& instant, int hour, int minute, const QTimeZone& zone) {
  // Without this test hour 25 would make an invalid QTime, which resolveWallClock takes as
  // midnight.
  if (!instant.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59) return QDateTime();
  return resolveWallClock(localDate(instant, zone), QTime(hour, minute), zone);
}

std::optional<QDate> dateByRollover(qint64 year, qint64 month, qint64 day) {
  // Far beyond any calendar a rule could mean, and well inside Qt's range.
  constexpr qint64 kYearLimit = 1'000'000;
  constexpr qint64 kDayLimit = 1'000'000'000;
  if (month < -kYearLimit * 12 || month > kYearLimit * 12 || day < -kDayLimit || day > kDayLimit) {
    return std::nullopt;
  }
  // Months are counted from 0 so that division carries whole years. For 2023, month 14, day 30,
  // index 13 gives February 2024, and 29 days after the 1st is 2024-03-01; day 0 would give 31
  // January.
  const qint64 monthIndex = month - 1;
  const qint64 fullYear = year + Numeric::floorDiv(monthIndex, 12);
  // Both years are bounded, so the narrowing to int below loses nothing.
  if (year < -kYearLimit || year > kYearLimit || fullYear < -kYearLimit || fullYear > kYearLimit) {
    return std::nullopt;
  }
  const QDate first(int(fullYear), int(Numeric::floorMod(monthIndex, 12)) + 1, 1);
  // QDate has no year 0, so a month that rolls into it gives nullopt, whatever the day.
  if (!first.isValid()) return std::nullopt;
  const QDate date = first.addDays(day - 1);
  if (!date.isValid()) return std::nullopt;
  return date;
}

qint64 daysBetween(const QDate& a, const QDate& b) { return a.daysTo(b); }

qint64 daysBetween(const QDateTime& a, const QDateTime& b, const QTimeZone& zone) {
  // Counts local midnights, not spans of 24 hours: 23:59 to 00:01 is one day. Negative when b is
  // earlier.
  return daysBetween(localDate(a, zone), localDate(b, zone));
}

// Read by hand rather than with a regular expression: backend answers hold
// thousands of these.
std::optional<QDateTime> parseIso8601(const QString& text) {
  qsizetype at = 0;
  const QDate date = dayDigits(text, at);
  if (!date.isValid() || !expect(text, at, u'T')) return std::nullopt;
  const int h = digits(text, at, 2);
  if (h < 0 || !expect(text, at, u':')) return std::nullopt;
  const int min = digits(text, at, 2);
  if (min < 0 || !expect(text, at, u':')) return std::nullopt;
  const int s = digits(text, at, 2);
  if (s < 0) return std::nullopt;
  // Milliseconds are what a QDateTime holds; further digits are cut.
  int ms = 0;
  if (expect(text, at, u'.')) {
    int fractionDigits = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at, ++fractionDigits) {
      // ".123456" gives 123, while ".5" gives 5, which the padding loop below makes 500.
      if (fractionDigits < 3) ms = ms * 10 + (text[at].unicode() - u'0');
    }
    if (fractionDigits == 0) return std::nullopt;
    for (; fractionDigits < 3; ++fractionDigits) ms *= 10;
  }
  int offsetSeconds = 0;
  if (!expect(text, at, u'Z')) {
    int sign = 0;
    if (expect(text, at, u'+'))
      sign = 1;
    else if (expect(text, at, u'-'))
      sign = -1;
    // A time without 'Z' or an offset is refused rather than read in some assumed zone.
    if (sign == 0) return std::nullopt;
    const int oh = digits(text, at, 2);
    if (oh < 0 || !expect(text, at, u':')) return std::nullopt;
    const int om = digits(text, at, 2);
    if (om < 0 || oh > 23 || om > 59) return std::nullopt;
    offsetSeconds = sign * (oh * 3600 + om * 60);
  }
  // Ranges are tested before QTime is built; 24:00:00 and a leap second's 60 are refused, as is
  // trailing text.
  if (at != text.size() || h > 23 || min > 59 || s > 59) return std::nullopt;
  // The offset is taken away to reach UTC: 12:00+02:00 is 10:00Z.
  return QDateTime(date, QTime(h, min, s, ms), Qt::UTC).addSecs(-offsetSeconds);
}

QString formatIso8601(const QDateTime& instant, const QTimeZone& zone) {
  if (!instant.isValid()) return QString();
  if (!zone.isValid()) {
    const QDateTime local = instant.toTimeZone(zone);
    const QTime t = local.time();
    return dateText(local.date()) + QString::asprintf("T%02d:%02d:%02dZ", t.hour(), t.minute(), t.second());
  }
  return formatIso8601(instant, zone.offsetFromUtc(instant));
}

QString formatIso8601(const QDateTime& instant, int offset) {
  if (!instant.isValid()) return QString();
  // Written by hand, in one go: listings print thousands.
  const qint64 ms = instant.toMSecsSinceEpoch();
  // Rounds down, also before 1970: -1 ms gives second -1, that is 23:59:59 of the day before,
  // where plain division would give 0. The fraction is not printed.
  const qint64 seconds = (ms >= 0 ? ms / 1000 : (ms - 999) / 1000) + offset;
  const qint64 day = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const int secondOfDay = int(seconds - day * 86400);
  const QDate date = QDate::fromJulianDay(day + 2440588);  // the Julian day of 1970-01-01
  int year = 0, month = 0, dayOfMonth = 0;
  date.getDate(&year, &month, &dayOfMonth);
  // The sign is printed separately, so the digits need a positive value: -5400 seconds gives 1 and
  // 30, written "-01:30".
  const int magnitude = offset < 0 ? -offset : offset;
  const int hours = magnitude / 3600, minutes = magnitude / 60 % 60;
  const auto digit = [](int value) { return QChar(u'0' + value % 10); };
  const int hour = secondOfDay / 3600, minute = secondOfDay / 60 % 60, second = secondOfDay % 60;
  const QChar clock[] = {u'T', digit(hour / 10),   digit(hour),  u':', digit(minute / 10), digit(minute),
                         u':', digit(second / 10), digit(second)};
  // Years past four digits and offsets past 99 hours exist only in forged
  // data: written as before.
  if (year < 0 || year > 9999 || hours > 99) {
    QString text = dateText(date);
    text.append(clock, 9);
    if (offset == 0) return text + QLatin1Char('Z');
    return text + QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', hours, minutes);
  }
  const QChar text[] = {digit(year / 1000),
                        digit(year / 100),
                        digit(year / 10),
                        digit(year),
                        u'-',
                        digit(month / 10),
                        digit(month),
                        u'-',
                        digit(dayOfMonth / 10),
                        digit(dayOfMonth),
                        clock[0],
                        clock[1],
                        clock[2],
                        clock[3],
                        clock[4],
                        clock[5],
                        clock[6],
                        clock[7],
                        clock[8],
                        offset < 0 ? u'-' : u'+',
                        digit(hours / 10),
                        digit(hours),
                        u':',
                        digit(minutes / 10),
                        digit(minutes)};
  // The first 20 characters are the date, the clock and the sign; for UTC the sign's place, index
  // 19, takes the 'Z'.
  if (offset == 0) {
    QString out(text, 20);
    out[19] = QLatin1Char('Z');
    return out;
  }
  return QString(text, 25);
}

std::optional<QTimeZone> zoneFromId(const QString& ianaId) {
  // Only names the system lists: an id is never used to reach a file by itself.
  static const QSet<QByteArray> known = [] {
    // Listed once, on the first call, and kept for the life of the process.
    const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    QSet<QByteArray> set(ids.cbegin(), ids.cend());
    // Makes UTC pass the test below even if the system's list leaves it out.
    set.insert(QByteArrayLiteral("UTC"));
    return set;
  }();
  const QByteArray id = ianaId.toUtf8();
  if (!known.contains(id)) return std::nullopt;
  QTimeZone zone(id);
  if (!zone.isValid()) return std::nullopt;
  return zone;
}

}  // namespace CalendarTime

QJsonValue Json::encodeIso8601(const QDateTime& instant) {
  // Always in UTC and in whole seconds, so milliseconds that decodeIso8601 accepts don't survive a
  // round trip. An invalid instant becomes an empty string.
  return QJsonValue(CalendarTime::formatIso8601(instant, QTimeZone::utc()));
}

QDateTime Json::decodeIso8601(const QJsonValue& value, const QString& path) {
  const auto at = CalendarTime::parseIso8601(toString(value, path));
  // The path goes into the error so that it names the field whose date was refused.
  if (!at) throw DecodingError(path, QStringLiteral("Expected date string to be ISO8601-formatted."));
  return *at;
}
