/*
 * Reads a date from JSON as required, through the call operator, or as optional. The optional form
 * parses good texts itself and passes whatever it can't read to the required form, so both fail
 * with the same errors.
 */
#include "rules/calendar/backend_date_reader.h"

#include "rules/calendar/google_date_format.h"

BackendDateReader BackendDateReader::integration(const QTimeZone& zone) {
  return {zone, QStringLiteral("Invalid integration date")};
}

BackendDateReader BackendDateReader::linear(const QTimeZone& zone) {
  return {zone, QStringLiteral("Invalid Linear date")};
}

BackendDateReader BackendDateReader::todoist(const QTimeZone& zone) {
  return {zone, QStringLiteral("Invalid Todoist date")};
}

QDateTime BackendDateReader::operator()(const QJsonValue& value, const QString& path) const {
  const QString text = Json::toString(value, path);
  if (auto date = GoogleDateFormat::parse(text, zone)) return *date;
  throw DecodingError(path, QStringLiteral("%1: %2").arg(failureLabel, text));
}

std::optional<QDateTime> BackendDateReader::optional(const Json::Reader& reader, const QString& key) const {
  const QJsonValue value = reader.object().value(key);
  // QJsonObject::value gives undefined for a missing key. An empty text is neither null nor
  // undefined, so it isn't taken as absent.
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  // The key's path is built only for a failure: an answer holds thousands of dates.
  if (value.isString()) {
    if (auto date = GoogleDateFormat::parse(value.toString(), zone)) return date;
  }
  // Only failures get here: a value that is not a text, or a text already refused above, which is
  // parsed again to raise the error with its path.
  return (*this)(value, reader.pathOf(key));
}
