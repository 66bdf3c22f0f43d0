/*
 * Keeps the status beside the text, so callers need not parse what().
 */
#include "services/linear/linear_oauth_error.h"

#include <string>

LinearOAuthError::LinearOAuthError(int status)
    : std::runtime_error("OAuth HTTP " + std::to_string(status)), status_(status) {}
