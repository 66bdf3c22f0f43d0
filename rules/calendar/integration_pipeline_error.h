#pragma once
// A provider whose items the backend failed to read while it built one
// pipeline answer; the message is shown as the backend wrote it.

#include <QJsonValue>
#include <QString>

#include "rules/core/json.h"

struct IntegrationPipelineError {
  QString provider;
  QString error;

  bool operator==(const IntegrationPipelineError&) const = default;
};

QJsonValue toJson(const IntegrationPipelineError& error);
template <>
IntegrationPipelineError fromJson<IntegrationPipelineError>(const QJsonValue& value, const QString& path);
