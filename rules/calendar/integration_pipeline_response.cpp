#include "rules/calendar/integration_pipeline_response.h"

#include "rules/calendar/backend_date_reader.h"
#include "rules/calendar/google_date_format.h"

IntegrationPipelineResponse IntegrationPipelineResponse::decode(const QJsonValue& value, const QString& path,
                                                                const QTimeZone& zone) {
  const Json::Reader r(value, path);
  IntegrationPipelineResponse response;
  response.providers = r.list(QStringLiteral("providers"), [&](const QJsonValue& v, const QString& p) {
    return IntegrationProviderStatus::decode(v, p, zone);
  });
  response.items = r.list(QStringLiteral("items"), [&](const QJsonValue& v, const QString& p) {
    return IntegrationPipelineItem::decode(v, p, zone);
  });
  response.errors = r.listOf<IntegrationPipelineError>(QStringLiteral("errors"));
  response.summary = r.get<IntegrationPipelineSummary>(QStringLiteral("summary"));
  response.syncedAt = r.decode(QStringLiteral("syncedAt"), BackendDateReader::integration(zone));
  return response;
}

IntegrationPipelineResponse IntegrationPipelineResponse::decode(const QByteArray& json,
                                                                const QTimeZone& zone) {
  return decode(Json::parse(json), QString(), zone);
}

QJsonValue toJson(const IntegrationPipelineResponse& response) {
  return Json::Writer()
      .setList(QStringLiteral("providers"), response.providers,
               [](const IntegrationProviderStatus& p) { return toJson(p); })
      .setList(QStringLiteral("items"), response.items,
               [](const IntegrationPipelineItem& i) { return toJson(i); })
      .setList(QStringLiteral("errors"), response.errors,
               [](const IntegrationPipelineError& e) { return toJson(e); })
      .set(QStringLiteral("summary"), toJson(response.summary))
      .set(QStringLiteral("syncedAt"), GoogleDateFormat::string(response.syncedAt))
      .object();
}
