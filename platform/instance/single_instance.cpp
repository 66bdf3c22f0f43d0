#include "platform/instance/single_instance.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>

#include "platform/instance/instance_urls.h"
#include "platform/paths/files.h"

namespace {

// The peer's user id, from the kernel; absent when it cannot be told.
std::optional<uid_t> peerUid(const QLocalSocket& socket) {
  const qintptr fd = socket.socketDescriptor();
  if (fd < 0) return std::nullopt;
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return std::nullopt;
  return cred.uid;
}

}  // namespace

QString SingleInstance::defaultServerName(QString* problem) {
  const QString socketName = QStringLiteral("kelvara-instance");
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QStringList refusals;
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) {
    const FileStatus status = Files::checkOwnPrivateDir(runtime, false);
    if (status.ok()) return QDir(runtime).filePath(socketName);
    refusals << status.error;
  }
  const QString fallback = QDir(QDir::tempPath()).filePath(QStringLiteral("kelvara-%1").arg(geteuid()));
  const FileStatus status = Files::checkOwnPrivateDir(fallback, true);
  if (status.ok()) return QDir(fallback).filePath(socketName);
  refusals << status.error;
  if (problem) *problem = refusals.join(QStringLiteral("; "));
  return {};
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::Role SingleInstance::start(const QList<QUrl>& urls, int timeoutMs) {
  if (serverName_.isEmpty()) return Role::failed;
  if (forward(urls, timeoutMs)) return Role::forwarded;
  if (listen()) return Role::primary;
  // Someone may have started listening in between.
  if (forward(urls, timeoutMs)) return Role::forwarded;
  return Role::failed;
}

void SingleInstance::close() { server_.close(); }

bool SingleInstance::forward(const QList<QUrl>& urls, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  // Whoever listens there must be this user: the URLs can carry an
  // authorisation code.
  const auto uid = peerUid(socket);
  if (!uid || *uid != geteuid()) {
    socket.abort();
    return false;
  }
  socket.write(InstanceUrls::encode(urls));
  if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(timeoutMs)) return false;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return true;
}

bool SingleInstance::listen() {
  if (server_.listen(serverName_)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  // Nobody answered on it: the socket file of an instance that is gone.
  QLocalServer::removeServer(serverName_);
  return server_.listen(serverName_);
}

void SingleInstance::acceptConnections() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    const auto uid = peerUid(*socket);
    if (!uid || *uid != geteuid()) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // The message ends when the sender hangs up; a message too long for any
    // list of callbacks is dropped.
    auto buffer = std::make_shared<QByteArray>();
    auto done = std::make_shared<bool>(false);
    const auto finish = [this, socket, buffer, done] {
      if (*done) return;
      *done = true;
      *buffer += socket->readAll();
      socket->deleteLater();
      if (buffer->size() > InstanceUrls::kMaxMessageBytes) return;
      emit messageReceived(InstanceUrls::decode(*buffer));
    };
    connect(socket, &QLocalSocket::readyRead, this, [socket, buffer] {
      *buffer += socket->readAll();
      if (buffer->size() > InstanceUrls::kMaxMessageBytes) socket->abort();
    });
    connect(socket, &QLocalSocket::disconnected, this, finish);
    if (socket->state() == QLocalSocket::UnconnectedState) finish();
  }
}
