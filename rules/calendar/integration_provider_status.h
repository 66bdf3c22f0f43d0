#pragma once
// One service the integration pipeline knows, linked or not.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QTimeZone>
#include <optional>

struct IntegrationProviderStatus {
  QString id;  // the same values as an item's provider
  QString label;
  QString kind;  // "task" for a task service; no other value means anything here
  bool connected = false;
  std::optional<QString> accountLabel;
  std::optional<qint64> connectionCount;
  std::optional<QDateTime> syncedAt;

  bool operator==(const IntegrationProviderStatus&) const = default;

  // Decodes strictly; a bare day is local midnight in `zone`.
  static IntegrationProviderStatus decode(const QJsonValue& value, const QString& path,
                                          const QTimeZone& zone);
};

QJsonValue toJson(const IntegrationProviderStatus& status);
