/*
 * Binds the shared provider-connection client to the name "asana" and forwards to it, adding no
 * logic of its own.
 */
#pragma once
// Asana on the maker's backend: only the provider-connection family, with the
// family's own records.

#include "services/clients/provider_connection_client.h"
#include "services/clients/provider_connection_status.h"

using AsanaConnection = ProviderConnection;
using AsanaConfigStatus = ProviderConfigStatus;
using AsanaConnectionStatus = ProviderConnectionStatus<AsanaConnection, AsanaConfigStatus>;

class KelvaraAsanaBackendClient {
 public:
  // The name selects the service's paths, such as /api/asana/connections. The channel comes in by
  // reference and isn't owned here.
  explicit KelvaraAsanaBackendClient(BackendChannel& channel) : family_(channel, QStringLiteral("asana")) {}

  QCoro::Task<QUrl> beginOAuth() const { return family_.beginOAuth(); }
  QCoro::Task<AsanaConnectionStatus> connectionStatus() const {
    // The template argument picks the record the answer is decoded into.
    return family_.connectionStatus<AsanaConnectionStatus>();
  }
  QCoro::Task<> disconnect() const { return family_.disconnect(); }

 private:
  ProviderConnectionClient family_;
};
