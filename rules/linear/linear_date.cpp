#include "rules/linear/linear_date.h"

#include "rules/calendar/google_date_format.h"
#include "rules/core/json.h"

namespace {

// "yyyy-MM-dd" is 10 characters; anything longer is a date-time, and
// "yyyy-MM-ddTHH:mm:ss" is 19: a fraction starts right after.
constexpr qsizetype kDayLength = 10;
constexpr qsizetype kFractionAt = 19;

bool hasFraction(const QString& text) {
  return text.size() > kFractionAt && text.at(kFractionAt) == QLatin1Char('.');
}

template <class Parse>
QDateTime decodeWith(const QJsonValue& value, const QString& path, Parse&& parse) {
  const QString text = Json::toString(value, path);
  if (auto instant = parse(text)) return *instant;
  throw DecodingError(path, QStringLiteral("Invalid Linear date: %1").arg(text));
}

}  // namespace

namespace LinearDate {

std::optional<QDateTime> parseBackend(const QString& text, const QTimeZone& zone) {
  return GoogleDateFormat::parse(text, zone);
}

std::optional<QDateTime> parseGraphQL(const QString& text, const QTimeZone& zone) {
  if (text.size() > kDayLength && !hasFraction(text)) return std::nullopt;
  return parseBackend(text, zone);
}

QDateTime decodeBackend(const QJsonValue& value, const QString& path, const QTimeZone& zone) {
  return decodeWith(value, path, [&](const QString& text) { return parseBackend(text, zone); });
}

QDateTime decodeGraphQL(const QJsonValue& value, const QString& path, const QTimeZone& zone) {
  return decodeWith(value, path, [&](const QString& text) { return parseGraphQL(text, zone); });
}

QString string(const QDateTime& instant) { return GoogleDateFormat::string(instant); }

QJsonValue encode(const QDateTime& instant) { return QJsonValue(string(instant)); }

}  // namespace LinearDate
