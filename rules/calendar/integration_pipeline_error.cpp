/*
 * Turns a provider's failure into JSON and back; both texts are required, and they fill the struct
 * by position, provider first.
 */
#include "rules/calendar/integration_pipeline_error.h"

QJsonValue toJson(const IntegrationPipelineError& error) {
  return Json::Writer()
      .set(QStringLiteral("provider"), error.provider)
      .set(QStringLiteral("error"), error.error)
      .object();
}

template <>
IntegrationPipelineError fromJson<IntegrationPipelineError>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("provider")), r.string(QStringLiteral("error"))};
}
