/*
 * Decodes Google's configuration by reading one JSON value twice, first for the shared provider
 * fields and then for Google's own.
 */
#include "services/clients/google_calendar_connection_status.h"

GoogleCalendarConfigStatus GoogleCalendarConfigStatus::decode(const QJsonValue& value, const QString& path,
                                                              const BackendDateReader& dates) {
  // Runs first, so a bad shared field is reported before missing scopes.
  const ProviderConfigStatus family = ProviderConfigStatus::decode(value, path, dates);
  const Json::Reader r(value, path);
  return {family.configured, family.missing, r.list(QStringLiteral("scopes"), Json::toString),
          r.optBoolean(QStringLiteral("publicEnabled"))};
}
