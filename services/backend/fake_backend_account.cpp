#include "services/backend/fake_backend_account.h"

QCoro::Task<BackendAuth> FakeBackendAccount::backendAuth() {
  ++calls_;
  if (failure_) std::rethrow_exception(failure_);
  // QCoro 0.8 moves from a non-const lvalue given to co_return: hand it a copy.
  co_return BackendAuth(auth_);
}
