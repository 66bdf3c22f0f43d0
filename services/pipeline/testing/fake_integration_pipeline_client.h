#pragma once
// A pipeline client for the store's tests: it answers what the test set,
// keeps every call, and can hold fetches or actions until the test lets
// them go, so that what happens during a fetch is seen without waiting.

#include <QList>
#include <exception>

#include "services/pipeline/integration_pipeline_client.h"
#include "services/testing/held_calls.h"

class FakeIntegrationPipelineClient : public IntegrationPipelineClient {
 public:
  struct Fetch {
    bool force;
    QStringList providers;
    std::optional<QString> workspaceID;
  };

  // What a fetch gives when it ends (read then, so a test may change it
  // while a fetch is held): the failure when set, else the answer.
  IntegrationPipelineResponse answer;
  std::exception_ptr fetchFailure;
  std::exception_ptr actionFailure;
  // While held, each fetch (or action) waits for release (releaseAction).
  HeldCalls heldFetchCalls;
  HeldCalls heldActionCalls;

  // False plays a user with no backend configured.
  bool configured = true;

  QList<Fetch> fetches;
  QList<IntegrationPipelineAction> performed;

  qsizetype heldFetches() const { return heldFetchCalls.held(); }
  qsizetype heldActions() const { return heldActionCalls.held(); }
  // Lets the oldest held fetch (action) go on, at once.
  void release() { heldFetchCalls.release(); }
  void releaseAction() { heldActionCalls.release(); }

  QCoro::Task<IntegrationPipelineResponse> pipeline(bool force, QStringList providers,
                                                    std::optional<QString> workspaceID) override {
    fetches.append({force, providers, workspaceID});
    co_await heldFetchCalls.wait();
    if (fetchFailure) std::rethrow_exception(fetchFailure);
    co_return IntegrationPipelineResponse(answer);
  }

  QCoro::Task<> perform(IntegrationPipelineAction action) override {
    performed.append(action);
    co_await heldActionCalls.wait();
    if (actionFailure) std::rethrow_exception(actionFailure);
  }

  bool isConfigured() const override { return configured; }
};
