/*
 * Turns an action into JSON and back under the same four keys, of which kind and label are
 * required.
 */
#include "rules/calendar/integration_pipeline_action.h"

namespace {
QJsonValue text(const QString& s) { return QJsonValue(s); }
}  // namespace

QJsonValue toJson(const IntegrationPipelineAction& action) {
  return Json::Writer()
      .set(QStringLiteral("kind"), action.kind)
      .setOptional(QStringLiteral("method"), action.method, text)
      .setOptional(QStringLiteral("href"), action.href, text)
      .set(QStringLiteral("label"), action.label)
      .object();
}

template <>
IntegrationPipelineAction fromJson<IntegrationPipelineAction>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Filled by position: method and href have the same type, so their order here must follow the
  // struct's.
  return {r.string(QStringLiteral("kind")), r.optString(QStringLiteral("method")),
          r.optString(QStringLiteral("href")), r.string(QStringLiteral("label"))};
}
