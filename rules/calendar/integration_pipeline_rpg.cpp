#include "rules/calendar/integration_pipeline_rpg.h"

QJsonValue toJson(const IntegrationPipelineRPG& rpg) {
  return Json::Writer()
      .set(QStringLiteral("realm"), rpg.realm)
      .set(QStringLiteral("sprite"), rpg.sprite)
      .set(QStringLiteral("threat"), rpg.threat)
      .set(QStringLiteral("xp"), rpg.xp)
      .set(QStringLiteral("gold"), rpg.gold)
      .object();
}

template <>
IntegrationPipelineRPG fromJson<IntegrationPipelineRPG>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("realm")), r.string(QStringLiteral("sprite")),
          r.string(QStringLiteral("threat")), r.integer(QStringLiteral("xp")),
          r.integer(QStringLiteral("gold"))};
}
