#pragma once
// One comment of a Linear issue.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QTimeZone>
#include <optional>

struct LinearIssueComment {
  QString id;
  QString body;  // Markdown, as Linear stores it
  std::optional<QString> authorName;
  std::optional<QDateTime> createdAt;  // UTC

  bool operator==(const LinearIssueComment&) const = default;

  // Strict; dates in the backend's forms, a bare day at midnight in zone.
  static LinearIssueComment decode(const QJsonValue& value, const QString& path, const QTimeZone& zone);
};

QJsonValue toJson(const LinearIssueComment& comment);
