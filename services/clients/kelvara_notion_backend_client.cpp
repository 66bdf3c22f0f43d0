/*
 * Adds the optional diagnostics query to the family's status read; without it the query stays
 * empty.
 */
#include "services/clients/kelvara_notion_backend_client.h"

QCoro::Task<NotionConnectionStatus> KelvaraNotionBackendClient::connectionStatus(
    bool includeDiagnostics) const {
  QUrlQuery query;
  if (includeDiagnostics) query.addQueryItem(QStringLiteral("diagnostics"), QStringLiteral("1"));
  return family_.connectionStatus<NotionConnectionStatus>(std::move(query));
}
