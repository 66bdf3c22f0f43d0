#pragma once
// A pipeline client for the store's tests: it answers what the test set,
// keeps every call, and can hold fetches or actions until the test lets
// them go, so that what happens during a fetch is seen without waiting.

#include <QList>
#include <coroutine>
#include <deque>
#include <exception>

#include "services/pipeline/integration_pipeline_client.h"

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
  // While set, each fetch (or action) waits for release (releaseAction).
  bool holdFetches = false;
  bool holdActions = false;

  QList<Fetch> fetches;
  QList<IntegrationPipelineAction> performed;

  qsizetype heldFetches() const { return qsizetype(waitingFetches_.size()); }
  qsizetype heldActions() const { return qsizetype(waitingActions_.size()); }
  // Lets the oldest held fetch (action) go on, at once.
  void release() { resumeFirst(waitingFetches_); }
  void releaseAction() { resumeFirst(waitingActions_); }

  QCoro::Task<IntegrationPipelineResponse> pipeline(bool force, QStringList providers,
                                                    std::optional<QString> workspaceID) override {
    fetches.append({force, providers, workspaceID});
    if (holdFetches) co_await Gate{waitingFetches_};
    if (fetchFailure) std::rethrow_exception(fetchFailure);
    co_return IntegrationPipelineResponse(answer);
  }

  QCoro::Task<> perform(IntegrationPipelineAction action) override {
    performed.append(action);
    if (holdActions) co_await Gate{waitingActions_};
    if (actionFailure) std::rethrow_exception(actionFailure);
  }

 private:
  using Waiting = std::deque<std::coroutine_handle<>>;

  struct Gate {
    Waiting& waiting;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { waiting.push_back(handle); }
    void await_resume() const noexcept {}
  };

  static void resumeFirst(Waiting& waiting) {
    if (waiting.empty()) return;
    const std::coroutine_handle<> next = waiting.front();
    waiting.pop_front();
    next.resume();
  }

  Waiting waitingFetches_;
  Waiting waitingActions_;
};
