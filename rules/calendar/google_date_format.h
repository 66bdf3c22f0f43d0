#pragma once
// The date forms of the backend's payloads: an internet date-time with or
// without fractional seconds, else a bare "yyyy-MM-dd" day.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace GoogleDateFormat {

// A date-time with an offset ("Z" or "+hh:mm"), fractional seconds or not.
std::optional<QDateTime> parseDateTime(const QString& text);
// parseDateTime, else a bare day read as local midnight in the zone.
std::optional<QDateTime> parse(const QString& text, const QTimeZone& zone);
// "2025-03-04T07:30:00.250Z": always UTC, always three digits of milliseconds.
QString string(const QDateTime& instant);

}  // namespace GoogleDateFormat
