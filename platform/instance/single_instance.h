#pragma once
// One running Kelvara per user. The first launch listens on a local socket
// private to the user; a later launch hands its callback URLs (possibly none:
// then it only asks to be shown) to the first and ends. Each side checks the
// other's user id: a connection from another user is refused, URLs are sent
// only to an instance of the same user, and only "kelvara:" URLs are taken
// from a message.
//
// The running instance gives each connection a short deadline and holds at
// most kMaxOpenConnections at once (later ones wait, in the system's queue
// rather than in the app's files), so that a flood of connections that never
// end cannot use up what the app may open. A launch takes a socket over only
// when a connection to it is refused: one that is merely slow belongs to a
// live instance, whose data a second instance would share.

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QUrl>
#include <chrono>

#include "platform/clock/scheduler.h"

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `unanswered`: an instance holds the socket but did not take the message
  // in time; this launch must not start a second one.
  enum class Role { primary, forwarded, unanswered, failed };

  static constexpr int kMaxOpenConnections = 16;
  // Accepted by the system but not yet taken up; also counts against the files.
  static constexpr int kMaxWaitingConnections = 4;
  static constexpr std::chrono::milliseconds kConnectionDeadline{2000};

  // In the user's runtime folder ($XDG_RUNTIME_DIR) when it is private to the
  // user, else in a private folder "kelvara-<uid>" of the system's temporary
  // folder, made 0700 when missing. A socket in a shared folder would let
  // another user take the name first and receive the launches' URLs, so when
  // neither folder is private (owned by the user, 0700, not a link) the name
  // is empty, `problem` says why, and start() answers `failed`.
  static QString defaultServerName(QString* problem = nullptr);

  // The scheduler times the connections' deadlines.
  SingleInstance(QString serverName, Scheduler& scheduler, QObject* parent = nullptr);

  // Sends `urls` to the running instance and returns `forwarded`; when no
  // instance runs, listens (removing the socket a crashed instance left
  // behind) and returns `primary`. `unanswered` when an instance is there
  // but took nothing, `failed` when there is no socket to use.
  Role start(const QList<QUrl>& urls, int timeoutMs = 2000);
  // Stops listening and removes the socket: a launch from now on becomes
  // the running instance instead of handing itself to this one.
  void close();

  // The connections being read now.
  int openConnections() const { return open_; }

  const QString& serverName() const { return serverName_; }

 signals:
  // A later launch's message arrived: its callback URLs, in order (maybe none).
  void messageReceived(const QList<QUrl>& urls);

 private:
  bool forward(const QList<QUrl>& urls, int timeoutMs);
  // False with `answered` set when someone is listening there.
  bool listen(bool* answered);
  void takeConnections();
  void serve(QLocalSocket* socket);

  QString serverName_;
  Scheduler& scheduler_;
  QLocalServer server_;
  int open_ = 0;
};
