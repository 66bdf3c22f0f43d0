#pragma once
// The error of Linear's GraphQL endpoint: a refused status, described
// "Linear HTTP <status>", or a message (the first GraphQL error of an answer,
// or the app's own text when Linear does not confirm a change), described as
// itself. what() and description() hold the description.

#include <QString>
#include <stdexcept>

class LinearGraphQLError : public std::runtime_error {
 public:
  enum class Kind { http, graphQL };

  static LinearGraphQLError http(int status);
  static LinearGraphQLError graphQL(const QString& message);

  Kind kind() const { return kind_; }
  int status() const { return status_; }  // 0 for a message
  QString description() const { return QString::fromUtf8(what()); }

 private:
  LinearGraphQLError(Kind kind, int status, const QString& description);

  Kind kind_;
  int status_;
};
