#pragma once
// One running Kelvara per user. The first launch listens on a local socket
// private to the user; a later launch hands its callback URLs (possibly none:
// then it only asks to be shown) to the first and ends. A connection from
// another user is refused, and only "kelvara:" URLs are taken from a message.

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QUrl>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Role { primary, forwarded, failed };

  // In the user's runtime folder ($XDG_RUNTIME_DIR, private by the desktop's
  // rules) when there is one, else a name carrying the user id in the
  // system's temporary folder.
  static QString defaultServerName();

  explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);

  // Listens when no instance answers (removing the socket a crashed instance
  // left behind); otherwise sends `urls` to the running one and returns
  // `forwarded`. `failed` when neither worked.
  Role start(const QList<QUrl>& urls, int timeoutMs = 2000);

  const QString& serverName() const { return serverName_; }

 signals:
  // A later launch's message arrived: its callback URLs, in order (maybe none).
  void messageReceived(const QList<QUrl>& urls);

 private:
  bool forward(const QList<QUrl>& urls, int timeoutMs);
  bool listen();
  void acceptConnections();

  QString serverName_;
  QLocalServer server_;
};
