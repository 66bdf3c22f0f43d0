#pragma once
// An account for tests: answers with a fixed root and key, or fails with the
// error it is given, and counts the calls.

#include <exception>

#include "services/backend/backend_account.h"

class FakeBackendAccount : public BackendAccount {
 public:
  explicit FakeBackendAccount(BackendAuth auth = {}) : auth_(std::move(auth)) {}

  QCoro::Task<BackendAuth> backendAuth() override;

  void setAuth(BackendAuth auth) { auth_ = std::move(auth); }
  // Every later call throws this (none: answer again).
  void setFailure(std::exception_ptr failure) { failure_ = std::move(failure); }
  int calls() const { return calls_; }

 private:
  BackendAuth auth_;
  std::exception_ptr failure_;
  int calls_ = 0;
};
