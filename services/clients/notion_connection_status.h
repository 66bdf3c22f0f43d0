#pragma once
// What the backend says about the Notion link: the linked workspace, whether
// the backend is set up for Notion, and, when asked for, what it found in the
// pages the user shared with it. Decoded strictly as the family's records.

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "rules/calendar/backend_date_reader.h"

struct NotionConnection {
  QString id;
  std::optional<QString> workspaceName;
  std::optional<QString> ownerName;
  std::optional<QDateTime> connectedAt;

  bool operator==(const NotionConnection&) const = default;
  static NotionConnection decode(const QJsonValue& value, const QString& path,
                                 const BackendDateReader& dates);
};
// The same keys; absent members are left out, the date in GoogleDateFormat.
QJsonValue toJson(const NotionConnection& connection);

// When present, all three members are required.
struct NotionConfigStatus {
  bool configured = false;
  QStringList missing;
  QString apiVersion;

  bool operator==(const NotionConfigStatus&) const = default;
  static NotionConfigStatus decode(const QJsonValue& value, const QString& path,
                                   const BackendDateReader& dates);
};

struct NotionDiagnosticTask {
  QString id;

  bool operator==(const NotionDiagnosticTask&) const = default;
};

// One Notion data source (database) the backend can see.
struct NotionDiagnosticDataSource {
  QString id;
  QString title;
  std::optional<QUrl> url;  // kept as sent; opened only through the URL opener
  std::optional<qint64> pageCount;
  std::optional<qint64> taskCount;

  bool operator==(const NotionDiagnosticDataSource&) const = default;
};

struct NotionDiagnostics {
  std::optional<QList<NotionDiagnosticTask>> tasks;
  QList<NotionDiagnosticDataSource> dataSources;  // required, may be empty
  std::optional<qint64> searchedPageCount;
  std::optional<qint64> dataSourcePageCount;  // the rows read
  std::optional<QDateTime> syncedAt;

  bool operator==(const NotionDiagnostics&) const = default;
  static NotionDiagnostics decode(const QJsonValue& value, const QString& path,
                                  const BackendDateReader& dates);
};

struct NotionConnectionStatus {
  std::optional<NotionConnection> connection;  // absent: no workspace is linked
  std::optional<NotionConfigStatus> config;
  std::optional<NotionDiagnostics> diagnostics;  // only when asked for

  bool operator==(const NotionConnectionStatus&) const = default;
  static NotionConnectionStatus decode(const QJsonValue& value, const QString& path,
                                       const BackendDateReader& dates);
};
