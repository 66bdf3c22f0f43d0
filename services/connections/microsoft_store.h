#pragma once
// The Microsoft member of the backend connection family.

#include "services/clients/kelvara_microsoft_backend_client.h"
#include "services/connections/provider_connection_store.h"

class MicrosoftStore final : public ProviderConnectionStoreOf<MicrosoftConnectionStatus> {
 public:
  // The backend client behind the store's interface.
  using ClientBackend = ProviderConnectionClientBackend<KelvaraMicrosoftBackendClient, Backend>;

  static constexpr ProviderConnectionMember kMember{"microsoft", "Microsoft"};

  MicrosoftStore(Backend& backend, Services services, IntegrationSources& pipeline, QObject* parent = nullptr)
      : ProviderConnectionStoreOf(backend, services, kMember, pipeline, parent) {}
};
