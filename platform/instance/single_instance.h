#pragma once
// One running Kelvara per user. The first launch listens on a local socket
// private to the user; a later launch hands its callback URLs (possibly none:
// then it only asks to be shown) to the first and ends. Each side checks the
// other's user id: a connection from another user is refused, URLs are sent
// only to an instance of the same user, and only "kelvara:" URLs are taken
// from a message.

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QUrl>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Role { primary, forwarded, failed };

  // In the user's runtime folder ($XDG_RUNTIME_DIR) when it is private to the
  // user, else in a private folder "kelvara-<uid>" of the system's temporary
  // folder, made 0700 when missing. A socket in a shared folder would let
  // another user take the name first and receive the launches' URLs, so when
  // neither folder is private (owned by the user, 0700, not a link) the name
  // is empty, `problem` says why, and start() answers `failed`.
  static QString defaultServerName(QString* problem = nullptr);

  explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);

  // Listens when no instance answers (removing the socket a crashed instance
  // left behind); otherwise sends `urls` to the running one and returns
  // `forwarded`. `failed` when neither worked.
  Role start(const QList<QUrl>& urls, int timeoutMs = 2000);
  // Stops listening and removes the socket: a launch from now on becomes
  // the running instance instead of handing itself to this one.
  void close();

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
