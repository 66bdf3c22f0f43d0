#pragma once
// An action the backend offers on a pipeline item, performed by sending one
// request it describes.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct IntegrationPipelineAction {
  QString kind;                   // "complete" and "delete" are the kinds the app uses
  std::optional<QString> method;  // the HTTP method, as written
  std::optional<QString> href;    // an absolute URL or a path on the backend
  QString label;

  bool operator==(const IntegrationPipelineAction&) const = default;
};

QJsonValue toJson(const IntegrationPipelineAction& action);
template <>
IntegrationPipelineAction fromJson<IntegrationPipelineAction>(const QJsonValue& value, const QString& path);
