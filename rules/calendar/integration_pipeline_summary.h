#pragma once
// The counts the backend computed over the items of one pipeline answer.

#include <QJsonValue>

#include "rules/core/json.h"

struct IntegrationPipelineSummary {
  qint64 total = 0;
  qint64 open = 0;
  qint64 dueSoon = 0;
  qint64 overdue = 0;
  qint64 highThreat = 0;

  bool operator==(const IntegrationPipelineSummary&) const = default;
};

QJsonValue toJson(const IntegrationPipelineSummary& summary);
template <>
IntegrationPipelineSummary fromJson<IntegrationPipelineSummary>(const QJsonValue& value, const QString& path);
