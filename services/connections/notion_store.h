/*
 * Binds the shared provider link flow to Notion's status record and row of data, and exposes the
 * diagnostics that come with that record.
 */
#pragma once
// The Notion member of the backend connection family.

#include "services/clients/kelvara_notion_backend_client.h"
#include "services/connections/provider_connection_store.h"

// diagnostics() exists in the base only for a status record with a diagnostics member, so that
// property depends on NotionConnectionStatus having one.
class NotionStore final : public ProviderConnectionStoreOf<NotionConnectionStatus> {
  Q_OBJECT
  Q_PROPERTY(std::optional<NotionConnection> connection READ connection NOTIFY connectionChanged)
  Q_PROPERTY(std::optional<NotionConfigStatus> config READ config NOTIFY configChanged)
  Q_PROPERTY(std::optional<NotionDiagnostics> diagnostics READ diagnostics NOTIFY diagnosticsChanged)

 public:
  // The backend client behind the store's interface.
  using ClientBackend = ProviderConnectionClientBackend<KelvaraNotionBackendClient, Backend>;

  // The name also labels an account without workspace or owner.
  static constexpr ProviderConnectionMember kMember{"notion", "Notion"};

  NotionStore(Backend& backend, Services services, IntegrationSources& pipeline, QObject* parent = nullptr)
      : ProviderConnectionStoreOf(backend, services, kMember, pipeline, parent) {}
};
