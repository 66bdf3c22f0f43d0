/*
 * Binds the shared store template to Asana's status type; the class itself adds just the backend
 * adapter alias, the member's names and a constructor that forwards to the base.
 */
#pragma once
// The Asana member of the backend connection family.

#include "services/clients/kelvara_asana_backend_client.h"
#include "services/connections/provider_connection_store.h"

class AsanaStore final : public ProviderConnectionStoreOf<AsanaConnectionStatus> {
  Q_OBJECT
  Q_PROPERTY(std::optional<AsanaConnection> connection READ connection NOTIFY connectionChanged)
  Q_PROPERTY(std::optional<AsanaConfigStatus> config READ config NOTIFY configChanged)

 public:
  // The backend client behind the store's interface.
  using ClientBackend = ProviderConnectionClientBackend<KelvaraAsanaBackendClient, Backend>;

  // Static, so it exists before any store does and can be handed to the base constructor.
  static constexpr ProviderConnectionMember kMember{"asana", "Asana"};

  AsanaStore(Backend& backend, Services services, IntegrationSources& pipeline, QObject* parent = nullptr)
      : ProviderConnectionStoreOf(backend, services, kMember, pipeline, parent) {}
};
