#pragma once
// A backend stand-in on loopback, the one transport (recording what it
// sends), a fixed account and a channel over them: what a client test needs.

#include <QCoroTask>
#include <QTimeZone>
#include <exception>
#include <optional>
#include <type_traits>

#include "platform/clock/manual_clock.h"
#include "services/backend/backend_channel.h"
#include "services/backend/fake_backend_account.h"
#include "services/testing/recording_transport.h"
#include "tools/backend_standin/backend_standin.h"

struct StandinTestBed {
  static constexpr const char* kKey = "key-3b9f1c";

  StandinTestBed() {
    standin.listen();
    account.setAuth({standin.root(), QString::fromLatin1(kKey)});
  }

  BackendStandin standin;
  RecordingTransport transport;  // the real one, keeping what it sent
  FakeBackendAccount account;
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  BackendChannel channel{account, transport, clock};
};

namespace standin_test {

template <class T>
QCoro::Task<> settle(QCoro::Task<T> task, std::optional<T>* value, std::exception_ptr* failure) {
  try {
    value->emplace(co_await task);
  } catch (...) {
    *failure = std::current_exception();
  }
}

inline QCoro::Task<> settle(QCoro::Task<> task, std::optional<bool>* done, std::exception_ptr* failure) {
  try {
    co_await task;
    done->emplace(true);
  } catch (...) {
    *failure = std::current_exception();
  }
}

}  // namespace standin_test

// Runs a task to its end in a nested event loop and gives its value or throws
// its exception (QCoro::waitFor never returns from a task that throws).
template <class T>
T finish(QCoro::Task<T> task) {
  using Slot = std::conditional_t<std::is_void_v<T>, bool, T>;
  std::optional<Slot> value;
  std::exception_ptr failure;
  QCoro::waitFor(standin_test::settle(std::move(task), &value, &failure));
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<T>) return std::move(*value);
}

// The what() of a task's failure, or "" when it succeeded.
template <class T>
QString failureText(QCoro::Task<T> task) {
  try {
    finish(std::move(task));
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}
