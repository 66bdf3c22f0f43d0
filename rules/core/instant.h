#pragma once
// A point in time as the system's files store it: seconds since
// 2001-01-01 00:00:00 UTC, as a double, kept exactly so that equality and
// round-trips compare what was stored.

#include <QDateTime>
#include <QJsonValue>
#include <compare>

struct Instant {
  static constexpr double kUnixOffset = 978307200.0;  // 2001-01-01 in Unix time

  double secondsSinceReference = 0;

  // Millisecond precision; an invalid date-time gives NaN, which no JSON accepts.
  static Instant fromDateTime(const QDateTime& dateTime);
  static Instant fromUnixSeconds(double seconds) { return {seconds - kUnixOffset}; }
  double unixSeconds() const { return secondsSinceReference + kUnixOffset; }
  QDateTime toDateTime() const;  // UTC, rounded to the millisecond; invalid when not finite

  Instant addingSeconds(double seconds) const { return {secondsSinceReference + seconds}; }
  double secondsSince(Instant other) const { return secondsSinceReference - other.secondsSinceReference; }

  auto operator<=>(const Instant&) const = default;
  bool operator==(const Instant&) const = default;
};

namespace Json {
// The number form. Decoding requires a finite JSON number (DecodingError otherwise).
QJsonValue encodeInstant(Instant instant);
Instant decodeInstant(const QJsonValue& value, const QString& path);
}  // namespace Json
