#pragma once
// The game dressing the backend gives a pipeline item.

#include <QJsonValue>
#include <QString>

#include "rules/core/json.h"

struct IntegrationPipelineRPG {
  QString realm;
  QString sprite;
  QString threat;  // as text
  qint64 xp = 0;
  qint64 gold = 0;

  bool operator==(const IntegrationPipelineRPG&) const = default;
};

QJsonValue toJson(const IntegrationPipelineRPG& rpg);
template <>
IntegrationPipelineRPG fromJson<IntegrationPipelineRPG>(const QJsonValue& value, const QString& path);
