#pragma once
// One Linear workspace connected on the maker's backend.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QTimeZone>
#include <optional>

struct LinearWorkspace {
  QString id;  // the backend's id of the connection
  std::optional<QString> name;
  std::optional<QString> viewerName;
  std::optional<QDateTime> connectedAt;  // UTC
  std::optional<bool> selected;

  bool operator==(const LinearWorkspace&) const = default;

  // The name trimmed of white space and line breaks, or the id when that leaves nothing.
  QString label() const;

  // Strict; dates in the backend's forms, a bare day at midnight in zone.
  static LinearWorkspace decode(const QJsonValue& value, const QString& path, const QTimeZone& zone);
};

QJsonValue toJson(const LinearWorkspace& workspace);
