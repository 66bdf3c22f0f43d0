#pragma once
// The installation's settings for the maker's backend.
//
// Both defaults are build settings (the CMake cache variables
// KELVARA_BACKEND_ROOT and KELVARA_BACKEND_SIGNUP_SECRET), empty unless the
// build names them: a plain build runs fully local, with every backend call
// failing as not configured. The preference "openings.baseURL" overrides the
// root. The sign-up value is a secret: its only override is the secret-store
// item "openings.signupSecret", never a preference, and it is read only when
// the installation registers.

#include <QString>
#include <QUrl>
#include <optional>

#include "platform/keychain/keychain.h"
#include "platform/preferences/preferences.h"

struct BackendSettings {
  static constexpr const char* kBaseURLPreference = "openings.baseURL";
  static constexpr const char* kSignupSecretItem = "openings.signupSecret";

  QString defaultRoot;
  QString defaultSignupSecret;  // 64 lowercase hexadecimal characters, or empty

  // The defaults this build was made with.
  static BackendSettings fromBuild();

  // The preference when it holds a text, else the default root.
  QString baseURL(const Preferences& preferences) const;
  // The secret-store item when present, else the default.
  QString signupSecret(Keychain& keychain) const;

  // The root a base URL text names, or absent when it is blank (spaces and
  // tabs), not a URL, or breaks the transport's address rule (https, or http
  // to a loopback host).
  static std::optional<QUrl> usableRoot(const QString& baseURL);
  // 64 hexadecimal characters.
  static bool isSignupSecretShape(const QString& value);
  // What a screen says beside a control that needs the backend while none
  // is configured: one plain line, pointing at the README.
  static QString requiredLine();
};
