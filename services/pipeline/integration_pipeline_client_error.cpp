/*
 * Builds the error with one fixed message, whatever the kind.
 */
#include "services/pipeline/integration_pipeline_client_error.h"

IntegrationPipelineClientError::IntegrationPipelineClientError(Kind kind)
    : std::runtime_error("Action pipeline sans endpoint"), kind_(kind) {}
