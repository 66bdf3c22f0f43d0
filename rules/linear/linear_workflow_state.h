#pragma once
// One workflow state of a Linear team: where an issue can be moved.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct LinearWorkflowState {
  QString id;
  QString name;
  std::optional<QString> type;     // Linear's category of the state ("completed", "canceled", ...)
  std::optional<double> position;  // the state's place in its team's workflow

  bool operator==(const LinearWorkflowState&) const = default;

  // Ascending by position, a state without one counting as 0 (it keeps its
  // absent position); equal positions keep the given order.
  static QList<LinearWorkflowState> sortedByPosition(QList<LinearWorkflowState> states);
};

QJsonValue toJson(const LinearWorkflowState& state);
template <>
LinearWorkflowState fromJson<LinearWorkflowState>(const QJsonValue& value, const QString& path);
