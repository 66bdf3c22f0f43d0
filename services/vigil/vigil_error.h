#pragma once
// The vigil's failures, each with the text the user reads (what()). A 503 is
// the room sealing whatever it says; otherwise a refused answer's "error"
// code picks its case, any other code is a server error carrying it, and no
// usable code gives "HTTP " and the status.

#include <QByteArray>
#include <QString>
#include <stdexcept>

enum class VigilErr { server, notConfigured, notEnlisted, rateLimited, locked };

class VigilError : public std::runtime_error {
 public:
  explicit VigilError(VigilErr err, QString detail = {});

  // The error a refused answer stands for.
  static VigilError mapError(const QByteArray& body, int status);

  VigilErr err() const { return err_; }
  // What `server` carries; empty for the other cases.
  const QString& detail() const { return detail_; }
  // In the current language.
  static QString text(VigilErr err, const QString& detail = {});

 private:
  VigilErr err_;
  QString detail_;
};
