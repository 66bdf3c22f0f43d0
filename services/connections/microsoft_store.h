/*
 * Binds the shared provider link flow to Microsoft's status record and row of data, adding Qt
 * properties but no state or logic of its own.
 */
#pragma once
// The Microsoft member of the backend connection family.

#include "services/clients/kelvara_microsoft_backend_client.h"
#include "services/connections/provider_connection_store.h"

// The NOTIFY signals come from ProviderConnectionStore, since moc does not support Q_OBJECT in a
// class template.
class MicrosoftStore final : public ProviderConnectionStoreOf<MicrosoftConnectionStatus> {
  Q_OBJECT
  Q_PROPERTY(std::optional<MicrosoftConnection> connection READ connection NOTIFY connectionChanged)
  Q_PROPERTY(std::optional<MicrosoftConfigStatus> config READ config NOTIFY configChanged)

 public:
  // The backend client behind the store's interface.
  using ClientBackend = ProviderConnectionClientBackend<KelvaraMicrosoftBackendClient, Backend>;

  static constexpr ProviderConnectionMember kMember{"microsoft", "Microsoft"};

  MicrosoftStore(Backend& backend, Services services, IntegrationSources& pipeline, QObject* parent = nullptr)
      : ProviderConnectionStoreOf(backend, services, kMember, pipeline, parent) {}
};
