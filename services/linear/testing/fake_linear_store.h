#pragma once
// A Linear store linked through the app's backend whose backend is a fake:
// tickets without a network, for benchmarks and screenshots. Set the
// backend's answers, then refresh.

#include <memory>

#include "platform/keychain/memory_keychain.h"
#include "services/http/fake_public_web_fetch.h"
#include "services/linear/linear_auth_store.h"
#include "services/linear/linear_graphql_client.h"
#include "services/linear/testing/fake_linear_backend.h"
#include "services/testing/recording_transport.h"

struct FakeLinearStore {
  FakeLinearStore(Preferences& preferences, const Clock& clock, UrlOpener& opener)
      : graphQL(transport, clock) {
    preferences.set(QString::fromLatin1(LinearAuthStore::kBackendConnectedKey), true);
    store = std::make_unique<LinearAuthStore>(
        LinearAuthStore::Services{.preferences = preferences,
                                  .keychain = keychain,
                                  .clock = clock,
                                  .urlOpener = opener,
                                  .transport = transport,
                                  .graphQL = graphQL,
                                  .backend = backend,
                                  .publicWeb = pictures,
                                  .keychainCalls = SecretCalls::Run::inPlace});
  }

  MemoryKeychain keychain;
  RecordingTransport transport;
  LinearGraphQLClient graphQL;
  FakeLinearBackend backend;
  FakePublicWebFetch pictures;
  std::unique_ptr<LinearAuthStore> store;
};
