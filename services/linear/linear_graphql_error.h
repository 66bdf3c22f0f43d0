#pragma once
// The error of Linear's GraphQL endpoint: a refused status, described
// "Linear HTTP <status>", or a message (the first GraphQL error of an answer,
// with its code when Linear gave one, or the app's own text when Linear does
// not confirm a change), described as itself. what() and description() hold
// the description.

#include <QString>
#include <optional>
#include <stdexcept>

class LinearGraphQLError : public std::runtime_error {
 public:
  enum class Kind { http, graphQL };

  static LinearGraphQLError http(int status);
  static LinearGraphQLError graphQL(const QString& message, std::optional<QString> code = std::nullopt);

  Kind kind() const { return kind_; }
  int status() const { return status_; }  // 0 for a message
  // The error's `extensions.code` ("AUTHENTICATION_ERROR"…), when Linear sent one.
  const std::optional<QString>& code() const { return code_; }
  QString description() const { return QString::fromUtf8(what()); }
  // Linear refused the credential itself: status 401 or 403, or an
  // authentication or permission error. Other failures say nothing of it.
  bool refusesCredential() const;

 private:
  LinearGraphQLError(Kind kind, int status, const QString& description, std::optional<QString> code);

  Kind kind_;
  int status_;
  std::optional<QString> code_;
};
