/*
 * Translates the backend's records between JSON and C++ values. Both decoders wrap the value and
 * its key path in a Json::Reader and fill the struct by aggregate initialisation, in the order its
 * fields are declared; toJson writes a connection back under the keys its decoder reads.
 */
#include "services/clients/provider_connection_status.h"

#include "rules/calendar/google_date_format.h"

ProviderConnection ProviderConnection::decode(const QJsonValue& value, const QString& path,
                                              const BackendDateReader& dates) {
  const Json::Reader r(value, path);
  // Braced initialisers run left to right, so when several members are bad the error names the
  // first of them, id before connectedAt.
  return {r.string(QStringLiteral("id")), r.optString(QStringLiteral("accountLabel")),
          dates.optional(r, QStringLiteral("connectedAt"))};
}

QJsonValue toJson(const ProviderConnection& connection) {
  Json::Writer w;
  w.set(QStringLiteral("id"), connection.id);
  w.setOptional(QStringLiteral("accountLabel"), connection.accountLabel,
                [](const QString& label) { return QJsonValue(label); });
  w.setOptional(QStringLiteral("connectedAt"), connection.connectedAt,
                [](const QDateTime& at) { return QJsonValue(GoogleDateFormat::string(at)); });
  return w.object();
}

ProviderConfigStatus ProviderConfigStatus::decode(const QJsonValue& value, const QString& path,
                                                  const BackendDateReader&) {
  const Json::Reader r(value, path);
  // The list is required even when configured is true; a backend that misses nothing has to send
  // an empty one.
  return {r.boolean(QStringLiteral("configured")),
          r.list(QStringLiteral("missing"),
                 [](const QJsonValue& v, const QString& p) { return Json::toString(v, p); })};
}
