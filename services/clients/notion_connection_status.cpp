/*
 * Turns the backend's JSON about the Notion link into plain records, and writes the connection
 * record back to JSON. Decoding runs top down: the status hands each optional part to its own
 * decoder together with the JSON path so far, so an error names the full place, such as
 * "diagnostics.tasks[0].id". The date reader is passed along the same way, which has every date
 * read by one rule.
 */
#include "services/clients/notion_connection_status.h"

#include "rules/calendar/google_date_format.h"
#include "rules/core/json_url.h"
#include "services/clients/provider_connection_status.h"

namespace {

// Stands in for the QJsonValue constructor, which cannot itself be passed as a function.
QJsonValue text(const QString& value) { return QJsonValue(value); }

NotionDiagnosticTask decodeTask(const QJsonValue& value, const QString& path) {
  return {Json::Reader(value, path).string(QStringLiteral("id"))};
}

NotionDiagnosticDataSource decodeDataSource(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // The values fill the struct by position, in the order its fields are declared. The two counts
  // have the same type, so swapping them would still compile. Braces evaluate left to right:
  // {"id":"d1"} passes the id and fails at "title".
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("title")),
          r.optDecode(QStringLiteral("url"), Json::toUrl), r.optInteger(QStringLiteral("pageCount")),
          r.optInteger(QStringLiteral("taskCount"))};
}

}  // namespace

NotionConnection NotionConnection::decode(const QJsonValue& value, const QString& path,
                                          const BackendDateReader& dates) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.optString(QStringLiteral("workspaceName")),
          r.optString(QStringLiteral("ownerName")), dates.optional(r, QStringLiteral("connectedAt"))};
}

QJsonValue toJson(const NotionConnection& connection) {
  return Json::Writer()
      .set(QStringLiteral("id"), connection.id)
      .setOptional(QStringLiteral("workspaceName"), connection.workspaceName, text)
      .setOptional(QStringLiteral("ownerName"), connection.ownerName, text)
      .setOptional(QStringLiteral("connectedAt"), connection.connectedAt,
                   [](const QDateTime& at) { return QJsonValue(GoogleDateFormat::string(at)); })
      .object();
}

NotionConfigStatus NotionConfigStatus::decode(const QJsonValue& value, const QString& path,
                                              const BackendDateReader& dates) {
  // The family decoder checks the two shared members first; the same object is then read again for
  // the version alone.
  const ProviderConfigStatus family = ProviderConfigStatus::decode(value, path, dates);
  return {family.configured, family.missing, Json::Reader(value, path).string(QStringLiteral("apiVersion"))};
}

NotionDiagnostics NotionDiagnostics::decode(const QJsonValue& value, const QString& path,
                                            const BackendDateReader& dates) {
  const Json::Reader r(value, path);
  // A missing "tasks" gives an unset list, but a missing "dataSources" fails the whole record.
  return {r.optList(QStringLiteral("tasks"), decodeTask),
          r.list(QStringLiteral("dataSources"), decodeDataSource),
          r.optInteger(QStringLiteral("searchedPageCount")),
          r.optInteger(QStringLiteral("dataSourcePageCount")), dates.optional(r, QStringLiteral("syncedAt"))};
}

NotionConnectionStatus NotionConnectionStatus::decode(const QJsonValue& value, const QString& path,
                                                      const BackendDateReader& dates) {
  const Json::Reader r(value, path);
  // Fits a three-argument decoder to the value-and-path call that optDecode makes. The decoder is
  // copied into the inner lambda because the parameter ends with the outer call; the date reader
  // is held by reference, which is enough as the lambdas are used only within this function.
  const auto with = [&dates](auto decoder) {
    return [&dates, decoder](const QJsonValue& v, const QString& p) { return decoder(v, p, dates); };
  };
  return {r.optDecode(QStringLiteral("connection"), with(NotionConnection::decode)),
          r.optDecode(QStringLiteral("config"), with(NotionConfigStatus::decode)),
          r.optDecode(QStringLiteral("diagnostics"), with(NotionDiagnostics::decode))};
}
