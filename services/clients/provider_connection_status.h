#pragma once
// What the backend says about one linked service: the account linked there
// (if any) and whether the backend itself is set up for the service. The
// members of the family share these records or extend them.
//
// Decoding is strict: "connection" and "config" may be missing or null; inside
// them a required member that is missing, null or of another type fails the
// whole answer with DecodingError at its key path; unknown keys are ignored;
// dates follow the backend date rule (BackendDateReader).

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/calendar/backend_date_reader.h"
#include "rules/core/json.h"

// The account linked on the backend.
struct ProviderConnection {
  QString id;
  std::optional<QString> accountLabel;  // as the backend words it
  std::optional<QDateTime> connectedAt;

  bool operator==(const ProviderConnection&) const = default;
  static ProviderConnection decode(const QJsonValue& value, const QString& path,
                                   const BackendDateReader& dates);
};
// The same keys; absent members are left out, the date in GoogleDateFormat.
QJsonValue toJson(const ProviderConnection& connection);

// Whether the backend has the service configured, and the names of the
// settings it misses, in its order.
struct ProviderConfigStatus {
  bool configured = false;
  QStringList missing;

  bool operator==(const ProviderConfigStatus&) const = default;
  static ProviderConfigStatus decode(const QJsonValue& value, const QString& path,
                                     const BackendDateReader& dates);
};

template <class Connection, class Config>
struct ProviderConnectionStatus {
  std::optional<Connection> connection;  // absent: no account is linked
  std::optional<Config> config;

  bool operator==(const ProviderConnectionStatus&) const = default;

  static ProviderConnectionStatus decode(const QJsonValue& value, const QString& path,
                                         const BackendDateReader& dates) {
    const Json::Reader r(value, path);
    ProviderConnectionStatus status;
    status.connection = r.optDecode(QStringLiteral("connection"), [&](const QJsonValue& v, const QString& p) {
      return Connection::decode(v, p, dates);
    });
    status.config = r.optDecode(QStringLiteral("config"), [&](const QJsonValue& v, const QString& p) {
      return Config::decode(v, p, dates);
    });
    return status;
  }
};
