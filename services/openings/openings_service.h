#pragma once
// The installation's account with the maker's backend, held once for the
// whole app (the booking links join it later). The account is a root, from
// the installation's settings, and a bearer key the backend hands out when
// the installation registers; the key lives in the secret store under
// "openings.apiKey" and, once known, in memory for the rest of the run.
//
// Traps:
// - The root is read once, at construction: a changed "openings.baseURL"
//   takes effect at the next start. The system never writes it.
// - Registration is single-flight: backendAuth() calls that arrive while one
//   is in flight wait for it and share its outcome.
// - A key the secret store refuses to keep is used from memory for the run
//   and never written anywhere else; the next start registers again.
// - An older version kept the key in the preference "openings.apiKey": it is
//   moved into the secret store on first read and removed once stored there,
//   left in place when the store fails, and never written back.
// - The key is never cleared or rotated: a key the backend stops accepting
//   shows as the calling client's HTTP error.
// Main thread only.

#include <QObject>
#include <QString>
#include <QUrl>
#include <exception>
#include <memory>
#include <optional>

#include "platform/keychain/keychain.h"
#include "platform/preferences/preferences.h"
#include "services/backend/backend_account.h"
#include "services/backend/backend_settings.h"
#include "services/backend/openings_error.h"
#include "services/http/http_transport.h"

class OpeningsService : public QObject, public BackendAccount {
  Q_OBJECT
  Q_PROPERTY(QString baseURL READ baseURL CONSTANT)

 public:
  using Err = OpeningsErr;

  static constexpr const char* kApiKeyItem = "openings.apiKey";  // secret store; also the legacy preference
  static constexpr const char* kUserIdPreference = "openings.userId";

  OpeningsService(Preferences& preferences, Keychain& keychain, HttpTransport& transport,
                  BackendSettings settings, QObject* parent = nullptr);

  QString baseURL() const { return baseURL_; }
  // True when the base URL names a usable root (BackendSettings::usableRoot).
  bool isConfigured() const;

  // Registers on first need (POST <root>/api/register with the sign-up value),
  // then gives the root and the key. Throws OpeningsError::notConfigured when
  // the root is unusable or, with no key yet, the sign-up value is empty
  // (nothing sent); OpeningsError::server for an answer other than 200 with
  // {"userId": text, "apiKey": text}; the transport's error unchanged.
  QCoro::Task<BackendAuth> backendAuth() override;

 signals:
  // A registration ended, well or not; its waiters read the outcome.
  void registrationSettled();

 private:
  struct Flight {
    std::exception_ptr failure;
  };

  QString apiKey();
  QCoro::Task<> ensureRegistered(QUrl root);
  QCoro::Task<> registerInstallation(QUrl root, QString signupSecret);

  Preferences& preferences_;
  Keychain& keychain_;
  HttpTransport& transport_;
  BackendSettings settings_;
  QString baseURL_;
  std::optional<QString> cachedApiKey_;
  std::shared_ptr<Flight> flight_;  // the registration in flight, if any
};
