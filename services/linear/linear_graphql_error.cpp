#include "services/linear/linear_graphql_error.h"

LinearGraphQLError::LinearGraphQLError(Kind kind, int status, const QString& description)
    : std::runtime_error(description.toStdString()), kind_(kind), status_(status) {}

LinearGraphQLError LinearGraphQLError::http(int status) {
  return {Kind::http, status, QStringLiteral("Linear HTTP %1").arg(status)};
}

LinearGraphQLError LinearGraphQLError::graphQL(const QString& message) { return {Kind::graphQL, 0, message}; }
