#include "rules/calendar/integration_provider_status.h"

#include "rules/calendar/backend_date_reader.h"
#include "rules/calendar/google_date_format.h"

IntegrationProviderStatus IntegrationProviderStatus::decode(const QJsonValue& value, const QString& path,
                                                            const QTimeZone& zone) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")),
          r.string(QStringLiteral("label")),
          r.string(QStringLiteral("kind")),
          r.boolean(QStringLiteral("connected")),
          r.optString(QStringLiteral("accountLabel")),
          r.optInteger(QStringLiteral("connectionCount")),
          BackendDateReader::integration(zone).optional(r, QStringLiteral("syncedAt"))};
}

QJsonValue toJson(const IntegrationProviderStatus& status) {
  return Json::Writer()
      .set(QStringLiteral("id"), status.id)
      .set(QStringLiteral("label"), status.label)
      .set(QStringLiteral("kind"), status.kind)
      .set(QStringLiteral("connected"), status.connected)
      .setOptional(QStringLiteral("accountLabel"), status.accountLabel,
                   [](const QString& s) { return QJsonValue(s); })
      .setOptional(QStringLiteral("connectionCount"), status.connectionCount,
                   [](qint64 n) { return QJsonValue(n); })
      .setOptional(QStringLiteral("syncedAt"), status.syncedAt,
                   [](const QDateTime& d) { return QJsonValue(GoogleDateFormat::string(d)); })
      .object();
}
