#include "platform/instance/single_instance.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <cerrno>
#include <cstring>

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

// True only when a connection to the socket at `path` is refused: nobody
// listens there (a file left by an instance that is gone). A connection that
// is accepted, or waits because the listener's queue is full, proves a live
// instance; so, for safety, does anything that cannot be told.
bool nobodyListens(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (native.size() >= qsizetype(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  int connected;
  do {
    connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (connected != 0 && errno == EINTR);
  const int error = errno;
  ::close(fd);
  return connected != 0 && (error == ECONNREFUSED || error == ENOENT);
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

SingleInstance::SingleInstance(QString serverName, Scheduler& scheduler, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)), scheduler_(scheduler) {
  // No access option: with one, Qt binds in a folder of its own and renames
  // the socket over whatever holds the name, a live instance's socket too.
  // Bound in place, a taken name fails instead. The folder is the user's
  // own, and each side checks the other's user id.
  server_.setSocketOptions(QLocalServer::NoOptions);
  server_.setMaxPendingConnections(kMaxWaitingConnections);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::takeConnections);
}

SingleInstance::Role SingleInstance::start(const QList<QUrl>& urls, int timeoutMs) {
  if (serverName_.isEmpty()) return Role::failed;
  if (forward(urls, timeoutMs)) return Role::forwarded;
  bool answered = false;
  if (listen(&answered)) return Role::primary;
  // Someone may have started listening in between, or be slow to answer.
  if (forward(urls, timeoutMs)) return Role::forwarded;
  return answered ? Role::unanswered : Role::failed;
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

bool SingleInstance::listen(bool* answered) {
  if (server_.listen(serverName_)) return true;
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
  // A live instance that is slow to answer (or flooded) keeps its socket.
  if (!nobodyListens(serverName_)) {
    *answered = true;
    return false;
  }
  QLocalServer::removeServer(serverName_);
  return server_.listen(serverName_);
}

void SingleInstance::takeConnections() {
  while (open_ < kMaxOpenConnections) {
    QLocalSocket* socket = server_.nextPendingConnection();
    if (!socket) return;
    const auto uid = peerUid(*socket);
    if (!uid || *uid != geteuid()) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    serve(socket);
  }
}

void SingleInstance::serve(QLocalSocket* socket) {
  ++open_;
  // The message ends when the sender hangs up; a message too long for any
  // list of callbacks, or one not over by the deadline, is dropped.
  struct Reading {
    QByteArray buffer;
    bool over = false;
    Scheduler::TaskId deadline = 0;
  };
  auto reading = std::make_shared<Reading>();
  const auto end = [this, socket, reading](bool whole) {
    if (reading->over) return;
    reading->over = true;
    scheduler_.cancel(reading->deadline);
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (whole) reading->buffer += socket->readAll();
    socket->abort();
    socket->deleteLater();
    --open_;
    if (whole && reading->buffer.size() <= InstanceUrls::kMaxMessageBytes)
      emit messageReceived(InstanceUrls::decode(reading->buffer));
    // A place is free for a connection that waits.
    takeConnections();
  };
  connect(socket, &QLocalSocket::readyRead, this, [socket, reading, end] {
    reading->buffer += socket->readAll();
    if (reading->buffer.size() > InstanceUrls::kMaxMessageBytes) end(false);
  });
  connect(socket, &QLocalSocket::disconnected, this, [end] { end(true); });
  reading->deadline = scheduler_.after(kConnectionDeadline, socket, [end] { end(false); });
  if (socket->state() == QLocalSocket::UnconnectedState) end(true);
}
