#pragma once
// The dates of Linear's answers. Two readers, both giving UTC instants:
// - the backend's form: an internet date-time with or without a fraction of a
//   second, else a bare "yyyy-MM-dd" day at local midnight in the given zone;
// - the GraphQL form: the same without the fraction-less date-time (Linear
//   always sends milliseconds, so anything else is a broken answer).
// A missing midnight (a day starting in a daylight-saving gap) moves to the
// next existing time. Writing always gives UTC with three fraction digits,
// which both readers take back.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace LinearDate {

std::optional<QDateTime> parseBackend(const QString& text, const QTimeZone& zone);
std::optional<QDateTime> parseGraphQL(const QString& text, const QTimeZone& zone);

// Strict readers of a JSON value: a non-string is a type mismatch; a text
// that does not read fails with "Invalid Linear date: <text>" at path.
QDateTime decodeBackend(const QJsonValue& value, const QString& path, const QTimeZone& zone);
QDateTime decodeGraphQL(const QJsonValue& value, const QString& path, const QTimeZone& zone);

// "2024-05-01T10:34:56.789Z".
QString string(const QDateTime& instant);
QJsonValue encode(const QDateTime& instant);

}  // namespace LinearDate
