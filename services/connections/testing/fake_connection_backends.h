#pragma once
// Backends for the connection stores' tests: each answers what the test
// set (read when the call ends, so a test may change it while a call is
// held), keeps every call, and can hold its status reads, syncs or closes.

#include <QList>
#include <QStringList>
#include <exception>

#include "services/connections/google_calendar_backend.h"
#include "services/connections/provider_connection_backend.h"
#include "services/connections/todoist_backend.h"
#include "services/testing/held_calls.h"

namespace fake_backend {

inline void failWith(const std::exception_ptr& failure) {
  if (failure) std::rethrow_exception(failure);
}

// The authorization page and the unlinking every service's fake answers.
struct Link {
  QUrl authorizationUrl{QStringLiteral("https://backend.example/oauth/start-page")};
  std::exception_ptr oauthFailure;
  std::exception_ptr disconnectFailure;
  int oauthCalls = 0;
  int disconnectCalls = 0;

  QCoro::Task<QUrl> opened() {
    ++oauthCalls;
    failWith(oauthFailure);
    co_return QUrl(authorizationUrl);
  }
  QCoro::Task<> unlinked() {
    ++disconnectCalls;
    failWith(disconnectFailure);
    co_return;
  }
};

}  // namespace fake_backend

// Over a ProviderConnectionBackend, or an interface that extends one.
template <class Interface>
class FakeProviderConnectionBackend : public Interface, public fake_backend::Link {
 public:
  using Status = typename Interface::StatusRecord;

  Status status;
  std::exception_ptr statusFailure;
  HeldCalls heldStatusCalls;
  QList<bool> statusCalls;  // includeDiagnostics of each

  QCoro::Task<QUrl> beginOAuth() override { return opened(); }
  QCoro::Task<Status> connectionStatus(bool includeDiagnostics) override {
    statusCalls.append(includeDiagnostics);
    co_await heldStatusCalls.wait();
    fake_backend::failWith(statusFailure);
    co_return Status(status);
  }
  QCoro::Task<> disconnect() override { return unlinked(); }
};

class FakeGoogleCalendarBackend : public FakeProviderConnectionBackend<GoogleCalendarBackend> {
 public:
  GoogleCalendarCache cache;
  std::exception_ptr syncFailure;
  HeldCalls heldSyncCalls;
  int syncCalls = 0;

  QCoro::Task<GoogleCalendarCache> sync() override {
    ++syncCalls;
    co_await heldSyncCalls.wait();
    fake_backend::failWith(syncFailure);
    co_return GoogleCalendarCache(cache);
  }
};

class FakeTodoistBackend : public TodoistBackend, public fake_backend::Link {
 public:
  TodoistCache cache;  // what a read or a sync answers
  TodoistCloseResult closeResult;
  std::exception_ptr readFailure;
  std::exception_ptr syncFailure;
  std::exception_ptr closeFailure;
  HeldCalls heldReads;  // reads and syncs
  HeldCalls heldCloses;

  QList<bool> reads;  // force of each
  int syncCalls = 0;
  QStringList closed;

  QCoro::Task<QUrl> beginOAuth() override { return opened(); }
  QCoro::Task<TodoistCache> tasks(bool force) override {
    reads.append(force);
    co_await heldReads.wait();
    fake_backend::failWith(readFailure);
    co_return TodoistCache(cache);
  }
  QCoro::Task<TodoistCache> sync() override {
    ++syncCalls;
    co_await heldReads.wait();
    fake_backend::failWith(syncFailure);
    co_return TodoistCache(cache);
  }
  QCoro::Task<TodoistCloseResult> close(QString taskID) override {
    closed.append(taskID);
    co_await heldCloses.wait();
    fake_backend::failWith(closeFailure);
    co_return TodoistCloseResult(closeResult);
  }
  QCoro::Task<> disconnect() override { return unlinked(); }
};
