#pragma once
// The family of stores of the services the user links through the maker's
// backend and whose items reach the app only through the integration
// pipeline: Notion, Asana and Microsoft. Each holds what the backend says of
// its link (the account, the backend's own configuration, for Notion what it
// sees in the shared pages), starts the link in the browser, ends it from
// the callback, reads the status and unlinks. The members differ only in
// their row of data (ProviderConnectionMember), their records and how the
// account is labelled.
//
// Texts, for the member's name N: "N non connecté", "N connecté via Backend
// Kelvara" (at launch, from the flag), "N connecté via Backend Kelvara." (the
// callback), "N connecté : <account>", "Backend N non configuré.", "OAuth N
// ouvert via Backend Kelvara.", "Backend N impossible : <failure>", "OAuth N
// refusé : <message>", "N : <failure>", "N déconnecté".

#include <QPointer>
#include <concepts>

#include "data/integration_sources.h"
#include "services/clients/notion_connection_status.h"
#include "services/clients/provider_connection_status.h"
#include "services/connections/backend_connection_store.h"
#include "services/connections/provider_connection_backend.h"

// One member's row.
struct ProviderConnectionMember {
  const char* key;   // "notion": its callback host and its flag's prefix
  const char* name;  // "Notion"
};

class ProviderConnectionStore : public BackendConnectionStore {
  Q_OBJECT

 public:
  // Refused at once ("Backend N non configuré.") when the last status said
  // the backend lacks the service; otherwise opens the authorization page.
  QCoro::Task<> beginOAuth() override;
  // For the member's own callback while its flow waits: on success the
  // status is read again, then the pipeline is refreshed (forced).
  QCoro::Task<> handleOAuthCallback(QUrl url) override;
  // Reads the status; a call while one runs is dropped. Success takes the
  // records and stores whether an account is linked; a failure forgets the
  // account but keeps the configuration and the flag.
  QCoro::Task<> refresh();
  // Unlinks on the backend and forgets the link here whatever it answered
  // (the flag is removed), then refreshes the pipeline (forced).
  QCoro::Task<> disconnect() override;

 signals:
  void connectionChanged();
  void configChanged();
  void diagnosticsChanged();

 protected:
  ProviderConnectionStore(Services services, const ProviderConnectionMember& member,
                          IntegrationSources& pipeline, QObject* parent);

  struct StatusRead {
    bool connected = false;
    bool unconfigured = false;  // the backend sent a configuration without the service
    QString accountLabel;
  };

  virtual bool backendUnconfigured() const = 0;
  virtual QCoro::Task<QUrl> authorizationPage() = 0;
  // Reads the status and takes its records whole; throws the backend's failure.
  virtual QCoro::Task<StatusRead> readStatus(bool includeDiagnostics) = 0;
  // The account and the diagnostics forgotten; the configuration stays.
  virtual void forgetConnection() = 0;
  virtual QCoro::Task<> unlink() = 0;

 private:
  QString key_;
  IntegrationSources& pipeline_;
};

// How the status line names the linked account.
QString providerAccountLabel(const ProviderConnection& connection, const QString& memberName);
// The workspace, else its owner, else "Notion".
QString providerAccountLabel(const NotionConnection& connection, const QString& memberName);

template <class Status>
concept HasDiagnostics = requires(const Status& status) {
  status.diagnostics;
};

// A member over its own status record.
template <class Status>
class ProviderConnectionStoreOf : public ProviderConnectionStore {
 public:
  using Backend = ProviderConnectionBackend<Status>;

  // Absent while no account is known.
  const auto& connection() const { return status_.connection; }
  // Absent until a status was read.
  const auto& config() const { return status_.config; }
  const auto& diagnostics() const requires HasDiagnostics<Status> { return status_.diagnostics; }

 protected:
  // The backend and the pipeline must outlive the store.
  ProviderConnectionStoreOf(Backend& backend, Services services, const ProviderConnectionMember& member,
                            IntegrationSources& pipeline, QObject* parent)
      : ProviderConnectionStore(services, member, pipeline, parent), backend_(backend) {}

  bool backendUnconfigured() const override { return status_.config && !status_.config->configured; }

  QCoro::Task<QUrl> authorizationPage() override { return backend_.beginOAuth(); }

  QCoro::Task<StatusRead> readStatus(bool includeDiagnostics) override {
    QPointer<QObject> self(this);
    Backend& backend = backend_;
    Status status = co_await backend.connectionStatus(includeDiagnostics);
    if (!self) co_return StatusRead();
    const bool connectionMoved = status.connection != status_.connection;
    const bool configMoved = status.config != status_.config;
    bool diagnosticsMoved = false;
    if constexpr (HasDiagnostics<Status>) diagnosticsMoved = status.diagnostics != status_.diagnostics;
    status_ = std::move(status);
    if (connectionMoved) emit connectionChanged();
    if (configMoved) emit configChanged();
    if (diagnosticsMoved) emit diagnosticsChanged();
    StatusRead read;
    read.connected = status_.connection.has_value();
    read.unconfigured = backendUnconfigured();
    if (status_.connection) read.accountLabel = providerAccountLabel(*status_.connection, name());
    co_return read;
  }

  void forgetConnection() override {
    if (status_.connection) {
      status_.connection.reset();
      emit connectionChanged();
    }
    if constexpr (HasDiagnostics<Status>) {
      if (status_.diagnostics) {
        status_.diagnostics.reset();
        emit diagnosticsChanged();
      }
    }
  }

  QCoro::Task<> unlink() override { return backend_.disconnect(); }

 private:
  Backend& backend_;
  Status status_;
};
