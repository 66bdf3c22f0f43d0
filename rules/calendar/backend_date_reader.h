#pragma once
// Reads the dates of the backend's answers: a JSON text in one of
// GoogleDateFormat's three forms (fractional ISO-8601, plain ISO-8601, bare
// "yyyy-MM-dd" day). A bare day is local midnight in the reader's zone, the
// zone of whoever decodes the answer.
//
// A value that is not a text fails with the reader's type-mismatch error; a
// text in none of the forms fails with "<label>: <text>"; both throw
// DecodingError at the value's key path. Each backend family keeps its own
// label, so a failure tells which decoder read it.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/core/json.h"

struct BackendDateReader {
  QTimeZone zone;
  QString failureLabel;

  // "Invalid integration date": the pipeline and the provider connections.
  static BackendDateReader integration(const QTimeZone& zone);
  // "Invalid Linear date".
  static BackendDateReader linear(const QTimeZone& zone);
  // "Invalid Todoist date".
  static BackendDateReader todoist(const QTimeZone& zone);

  // A required date; fits Json::Reader::decode and Json::Reader::list.
  QDateTime operator()(const QJsonValue& value, const QString& path) const;
  // A missing or null member is absent; any other value is read as required.
  std::optional<QDateTime> optional(const Json::Reader& reader, const QString& key) const;
};
