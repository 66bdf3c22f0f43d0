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
  if (!reader.has(key)) return std::nullopt;
  return (*this)(reader.value(key), reader.pathOf(key));
}
