#pragma once
// The error of every backend client for an answer outside 200-299. The
// message is the backend's error body field "error" (an empty text stays
// empty), else "Backend Kelvara HTTP <status>"; status 0 stands for an answer
// that was not HTTP. what() and description() read "<message> (<status>)".

#include <QString>
#include <stdexcept>

class BackendHttpError : public std::runtime_error {
 public:
  BackendHttpError(int status, const QString& message);

  int status() const { return status_; }
  const QString& message() const { return message_; }
  QString description() const { return QString::fromUtf8(what()); }

  bool operator==(const BackendHttpError& other) const {
    return status_ == other.status_ && message_ == other.message_;
  }

 private:
  int status_;
  QString message_;
};
