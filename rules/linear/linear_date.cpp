/*
 * Reads and writes Linear dates on top of the shared backend reader and the Google date format.
 * The GraphQL form first rejects date-times that lack a fraction, then hands over to the same
 * reader.
 */
#include "rules/linear/linear_date.h"

#include "rules/calendar/backend_date_reader.h"
#include "rules/calendar/google_date_format.h"
#include "rules/core/json.h"

namespace {

// "yyyy-MM-dd" is 10 characters; anything longer is a date-time, and
// "yyyy-MM-ddTHH:mm:ss" is 19: a fraction starts right after.
constexpr qsizetype kDayLength = 10;
constexpr qsizetype kFractionAt = 19;

// The size is tested before the character, as at() needs a valid index. In "2024-05-01T12:34:56Z"
// index 19 is "Z", so it is refused; a 10-character text passes on to the reader.
bool isDateTimeWithoutFraction(const QString& text) {
  return text.size() > kDayLength && !(text.size() > kFractionAt && text.at(kFractionAt) == QLatin1Char('.'));
}

}  // namespace

namespace LinearDate {

QDateTime decodeBackend(const QJsonValue& value, const QString& path, const QTimeZone& zone) {
  return BackendDateReader::linear(zone)(value, path);
}

QDateTime decodeGraphQL(const QJsonValue& value, const QString& path, const QTimeZone& zone) {
  const BackendDateReader reader = BackendDateReader::linear(zone);
  const QString text = Json::toString(value, path);
  if (isDateTimeWithoutFraction(text)) {
    // Uses the reader's own label, so both kinds of refusal read alike.
    throw DecodingError(path, QStringLiteral("%1: %2").arg(reader.failureLabel, text));
  }
  return reader(value, path);
}

QString string(const QDateTime& instant) { return GoogleDateFormat::string(instant); }

QJsonValue encode(const QDateTime& instant) { return QJsonValue(string(instant)); }

}  // namespace LinearDate
