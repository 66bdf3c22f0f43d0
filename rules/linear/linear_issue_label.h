#pragma once
// One Linear label, of an issue or of a team.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct LinearIssueLabel {
  QString id;
  QString name;
  std::optional<QString> color;  // as Linear writes it ("#5e6ad2")

  bool operator==(const LinearIssueLabel&) const = default;
};

QJsonValue toJson(const LinearIssueLabel& label);
template <>
LinearIssueLabel fromJson<LinearIssueLabel>(const QJsonValue& value, const QString& path);
