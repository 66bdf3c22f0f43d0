#pragma once
// The failure the pipeline client finds itself, before anything is sent: an
// action that cannot be turned into a safe request. Answers outside 200-299
// fail with BackendHttpError, as with every backend client.

#include <stdexcept>

class IntegrationPipelineClientError : public std::runtime_error {
 public:
  enum class Kind {
    missingActionEndpoint,  // "Action pipeline sans endpoint"
  };

  explicit IntegrationPipelineClientError(Kind kind);

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};
