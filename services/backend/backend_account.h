#pragma once
// What every backend client asks before each request: the backend root and
// the installation's bearer key. The account registers the installation on
// first need; clients never keep what it returns between operations.
//
// A trap of QCoro 0.8 for implementers: `co_return member_;` moves from the
// member (its return_value takes a non-const lvalue as U&& and moves it), so
// return a copy.

#include <QCoroTask>
#include <QString>
#include <QUrl>

struct BackendAuth {
  QUrl root;
  QString apiKey;  // may be empty when the backend handed out an empty key
};

class BackendAccount {
 public:
  virtual ~BackendAccount() = default;

  // Throws OpeningsError (notConfigured, server) or the registration's
  // HttpTransportError. Runs on the main thread; the account must outlive
  // the task.
  virtual QCoro::Task<BackendAuth> backendAuth() = 0;
  // The settings name a usable backend root: without one, every call fails
  // as not configured, and nothing on the backend is the user's to read.
  virtual bool isConfigured() const = 0;
};
