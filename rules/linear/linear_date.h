#pragma once
// The dates of Linear's answers, read into UTC instants:
// - the backend's form, read by the backend's date reader: an internet
//   date-time with or without a fraction of a second, else a bare
//   "yyyy-MM-dd" day at local midnight in the given zone (a missing midnight
//   moves to the next existing time);
// - the GraphQL form: the same without the fraction-less date-time (Linear
//   always sends milliseconds, so anything else is a broken answer).
// A non-string is a type mismatch; a text that does not read fails with
// "Invalid Linear date: <text>" at the value's key path. Writing gives UTC
// with three fraction digits, which both readers take back.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QTimeZone>

namespace LinearDate {

QDateTime decodeBackend(const QJsonValue& value, const QString& path, const QTimeZone& zone);
QDateTime decodeGraphQL(const QJsonValue& value, const QString& path, const QTimeZone& zone);

// "2024-05-01T10:34:56.789Z".
QString string(const QDateTime& instant);
QJsonValue encode(const QDateTime& instant);

}  // namespace LinearDate
