/*
 * Makes both kinds of error through one private constructor, then lets the kind decide whether the
 * status or the code answers for the credential.
 */
#include "services/linear/linear_graphql_error.h"

LinearGraphQLError::LinearGraphQLError(Kind kind, int status, const QString& description,
                                       std::optional<QString> code)
    : std::runtime_error(description.toStdString()), kind_(kind), status_(status), code_(std::move(code)) {}

LinearGraphQLError LinearGraphQLError::http(int status) {
  return {Kind::http, status, QStringLiteral("Linear HTTP %1").arg(status), std::nullopt};
}

LinearGraphQLError LinearGraphQLError::graphQL(const QString& message, std::optional<QString> code) {
  return {Kind::graphQL, 0, message, std::move(code)};
}

bool LinearGraphQLError::refusesCredential() const {
  if (kind_ == Kind::http) return status_ == 401 || status_ == 403;
  // An absent code equals neither string, so a message without a code does not count as a refusal
  // of the credential.
  return code_ == QStringLiteral("AUTHENTICATION_ERROR") || code_ == QStringLiteral("FORBIDDEN");
}
