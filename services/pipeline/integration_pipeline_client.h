#pragma once
// How the pipeline store reads the backend's normalised items and performs
// the actions the backend attaches to them: over the backend, or a fake in
// tests.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/calendar/integration_pipeline_action.h"
#include "rules/calendar/integration_pipeline_response.h"

class IntegrationPipelineClient {
 public:
  virtual ~IntegrationPipelineClient() = default;

  // The answer for the given providers (every linked one when empty), read
  // again by the backend first when forced, in the Linear workspace given.
  virtual QCoro::Task<IntegrationPipelineResponse> pipeline(bool force, QStringList providers,
                                                            std::optional<QString> workspaceID) = 0;
  // Sends the one request the action describes; the answer's body is not read.
  virtual QCoro::Task<> perform(IntegrationPipelineAction action) = 0;
  // A backend is configured to read: without one there is no pipeline.
  virtual bool isConfigured() const = 0;
};
