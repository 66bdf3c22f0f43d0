#include "rules/calendar/integration_pipeline_summary.h"

QJsonValue toJson(const IntegrationPipelineSummary& summary) {
  return Json::Writer()
      .set(QStringLiteral("total"), summary.total)
      .set(QStringLiteral("open"), summary.open)
      .set(QStringLiteral("dueSoon"), summary.dueSoon)
      .set(QStringLiteral("overdue"), summary.overdue)
      .set(QStringLiteral("highThreat"), summary.highThreat)
      .object();
}

template <>
IntegrationPipelineSummary fromJson<IntegrationPipelineSummary>(const QJsonValue& value,
                                                                const QString& path) {
  const Json::Reader r(value, path);
  return {r.integer(QStringLiteral("total")), r.integer(QStringLiteral("open")),
          r.integer(QStringLiteral("dueSoon")), r.integer(QStringLiteral("overdue")),
          r.integer(QStringLiteral("highThreat"))};
}
