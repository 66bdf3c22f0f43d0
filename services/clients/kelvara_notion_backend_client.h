#pragma once
// Notion on the maker's backend: the provider-connection family only, with
// Notion's own status records. The pages that become quests come through the
// integration pipeline.

#include "services/clients/notion_connection_status.h"
#include "services/clients/provider_connection_client.h"

class KelvaraNotionBackendClient {
 public:
  explicit KelvaraNotionBackendClient(BackendChannel& channel) : family_(channel, QStringLiteral("notion")) {}

  QCoro::Task<QUrl> beginOAuth() const { return family_.beginOAuth(); }
  // GET api/notion/connections, with the query "diagnostics=1" only when
  // asked for the data sources the backend sees.
  QCoro::Task<NotionConnectionStatus> connectionStatus(bool includeDiagnostics) const;
  QCoro::Task<> disconnect() const { return family_.disconnect(); }

 private:
  ProviderConnectionClient family_;
};
