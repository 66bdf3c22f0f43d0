#pragma once
// What a connection store asks of its service on the backend: the
// authorization page, the status record and the unlinking. The members'
// backend clients stand behind it in the app, fakes in tests.

#include <QCoroTask>
#include <QUrl>

template <class Status>
class ProviderConnectionBackend {
 public:
  using StatusRecord = Status;

  virtual ~ProviderConnectionBackend() = default;

  virtual QCoro::Task<QUrl> beginOAuth() = 0;
  // `includeDiagnostics` matters only to a member that has diagnostics.
  virtual QCoro::Task<Status> connectionStatus(bool includeDiagnostics) = 0;
  virtual QCoro::Task<> disconnect() = 0;
};

// A member's backend client behind its interface (a ProviderConnectionBackend
// or one that extends it); the client must outlive it.
template <class Client, class Interface>
class ProviderConnectionClientBackend : public Interface {
 public:
  explicit ProviderConnectionClientBackend(const Client& client) : client_(client) {}

  QCoro::Task<QUrl> beginOAuth() override { return client_.beginOAuth(); }
  QCoro::Task<typename Interface::StatusRecord> connectionStatus(bool includeDiagnostics) override {
    if constexpr (requires { client_.connectionStatus(includeDiagnostics); }) {
      return client_.connectionStatus(includeDiagnostics);
    } else {
      return client_.connectionStatus();
    }
  }
  QCoro::Task<> disconnect() override { return client_.disconnect(); }

 protected:
  const Client& client() const { return client_; }

 private:
  const Client& client_;
};
