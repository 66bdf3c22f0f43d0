#pragma once
// The guild's failures, each with the text the user reads (what()). A refused
// call's "error" code picks its case; any other code, or none, is a server
// error that carries the code, or "HTTP " and the status.

#include <QByteArray>
#include <QString>
#include <stdexcept>

// `noSignupSecret`: a server is named but not the sign-up secret joining
// needs, which only the installation's settings can give.
enum class GuildErr {
  server,
  notConfigured,
  noSignupSecret,
  notMember,
  publicDomain,
  invalidEmail,
  badCode,
  rateLimited,
  founderOnly
};

class GuildError : public std::runtime_error {
 public:
  explicit GuildError(GuildErr err, QString detail = {});

  // The error a refused answer stands for.
  static GuildError fromAnswer(const QByteArray& body, int status);
  // "Erreur serveur (HTTP <status>)." whatever the body says.
  static GuildError httpStatus(int status);

  GuildErr err() const { return err_; }
  // What `server` carries; empty for the other cases.
  const QString& detail() const { return detail_; }
  // In the current language.
  static QString text(GuildErr err, const QString& detail = {});

 private:
  GuildErr err_;
  QString detail_;
};
