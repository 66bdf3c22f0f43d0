#pragma once
// The world boss's failures, each with the text the user reads (what()). A
// refused answer's "error" code picks its case; any other code is a server
// error carrying it; no usable code gives "HTTP " and the status.

#include <QByteArray>
#include <QString>
#include <stdexcept>

// `noSignupSecret`: a server is named but not the sign-up secret enlisting
// needs, which only the installation's settings can give.
enum class WorldBossErr { server, notConfigured, noSignupSecret, notEnlisted, invalidPseudo, rateLimited };

class WorldBossError : public std::runtime_error {
 public:
  explicit WorldBossError(WorldBossErr err, QString detail = {});

  // The error a refused answer stands for, whatever its status.
  static WorldBossError error(const QByteArray& body, int status);

  WorldBossErr err() const { return err_; }
  // What `server` carries; empty for the other cases.
  const QString& detail() const { return detail_; }
  // In the current language.
  static QString text(WorldBossErr err, const QString& detail = {});

 private:
  WorldBossErr err_;
  QString detail_;
};
