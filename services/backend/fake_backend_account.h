#pragma once
// An account for tests: answers with a fixed root and key, or fails with the
// error it is given, and counts the calls.

#include <exception>

#include "services/backend/backend_account.h"

class FakeBackendAccount : public BackendAccount {
 public:
  explicit FakeBackendAccount(BackendAuth auth = {}) : auth_(std::move(auth)) {}

  QCoro::Task<BackendAuth> backendAuth() override;
  bool isConfigured() const override { return configured_; }

  // Configured unless told otherwise.
  void setConfigured(bool configured) { configured_ = configured; }

  void setAuth(BackendAuth auth) { auth_ = std::move(auth); }
  // Every later call throws this (none: answer again).
  void setFailure(std::exception_ptr failure) { failure_ = std::move(failure); }
  int calls() const { return calls_; }

 private:
  BackendAuth auth_;
  std::exception_ptr failure_;
  int calls_ = 0;
  bool configured_ = true;
};
