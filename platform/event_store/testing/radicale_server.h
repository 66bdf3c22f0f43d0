#pragma once
// A Radicale CalDAV server of one test: loopback only, a port the system
// picks, a storage folder of its own, no authentication. Stopped when the
// object goes, and with the test process if that one dies first.

#include <QProcess>
#include <QString>
#include <QUrl>

class RadicaleServer {
 public:
  // Configuration, storage and log all live in `folder`.
  explicit RadicaleServer(const QString& folder);
  ~RadicaleServer();
  RadicaleServer(const RadicaleServer&) = delete;
  RadicaleServer& operator=(const RadicaleServer&) = delete;

  static QString program();

  // Starts the server and waits until it listens. Empty on success,
  // otherwise what went wrong with the server's log.
  QString start(int timeoutMs);
  // True when the server has ended (or never started).
  bool stop();

  QUrl url(const QString& path) const;
  QString log() const;

 private:
  QString folder_;
  QProcess process_;
  int port_ = 0;
};
