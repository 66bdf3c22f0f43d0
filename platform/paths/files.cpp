#include "platform/paths/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/paths/path_safety.h"

namespace {

FileStatus failure(const QString& path, const QString& reason) {
  return {QStringLiteral("%1: %2").arg(path, reason)};
}

QString errnoText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

FileRead refused(FileRead::State state, const QString& path, const QString& reason) {
  return {state, {}, failure(path, reason).error};
}

FileRead readFailed(const QString& path, int code) {
  return refused(FileRead::State::Failed, path, errnoText(code));
}

// Why a file that is not a regular one is not read, or nothing when it is regular.
std::optional<QString> notRegular(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return QStringLiteral("a folder, not a file");
  if (S_ISFIFO(mode)) return QStringLiteral("a FIFO, not a regular file: not read");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket, not a regular file: not read");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device, not a regular file: not read");
  return QStringLiteral("not a regular file: not read");
}

QString tooLarge(qint64 maxBytes) { return QStringLiteral("larger than %1 bytes: not read").arg(maxBytes); }

// Refuses what must not be read, from a stat of the file; nothing when it may be.
std::optional<FileRead> refusal(const QString& path, const struct stat& info, qint64 maxBytes) {
  if (const auto reason = notRegular(info.st_mode))
    return refused(FileRead::State::NotRegular, path, *reason);
  if (info.st_size > maxBytes) return refused(FileRead::State::TooLarge, path, tooLarge(maxBytes));
  return std::nullopt;
}

}  // namespace

namespace Files {

FileStatus ensurePrivateDir(const QString& path) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  QStringList missing;
  QString probe = clean;
  while (!QFileInfo(probe).exists()) {
    missing.prepend(probe);
    const QString parent = QFileInfo(probe).path();
    if (parent == probe) break;
    probe = parent;
  }
  for (const QString& dir : missing) {
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && errno != EEXIST) {
      return failure(dir, errnoText(errno));
    }
  }
  struct stat info {};
  const QByteArray native = QFile::encodeName(clean);
  if (::stat(native.constData(), &info) != 0) return failure(clean, errnoText(errno));
  if (!S_ISDIR(info.st_mode)) return failure(clean, QStringLiteral("not a folder"));
  if ((info.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
    return failure(clean, errnoText(errno));
  }
  return {};
}

FileStatus checkOwnPrivateDir(const QString& path, bool createMissing) {
  const QByteArray native = QFile::encodeName(path);
  if (createMissing && ::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
    return failure(path, errnoText(errno));
  struct stat info {};
  if (::lstat(native.constData(), &info) != 0) return failure(path, errnoText(errno));
  if (S_ISLNK(info.st_mode)) return failure(path, QStringLiteral("a link, not a folder of the user's own"));
  if (!S_ISDIR(info.st_mode)) return failure(path, QStringLiteral("not a folder"));
  if (info.st_uid != ::geteuid()) return failure(path, QStringLiteral("owned by another user"));
  if ((info.st_mode & 07777) != 0700) {
    return failure(
        path, QStringLiteral("mode %1, not 0700").arg(uint(info.st_mode & 07777), 4, 8, QLatin1Char('0')));
  }
  return {};
}

FileStatus writeAtomically(const QString& path, const QByteArray& bytes,
                           QFileDevice::Permissions permissions) {
  QSaveFile file(path);
  // Writing in place would defeat the point: refuse rather than risk a torn file.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return failure(path, file.errorString());
  // Before any byte is written, so the data is never readable with wider access.
  if (!file.setPermissions(permissions)) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return failure(path, reason);
  }
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return failure(path, reason);
  }
  if (!file.commit()) return failure(path, file.errorString());
  return {};
}

FileRead read(const QString& root, const QString& path, qint64 maxBytes) {
  const QString absolute = QDir::isAbsolutePath(path) ? path : QDir(root).filePath(path);
  struct stat info {};
  if (::lstat(QFile::encodeName(absolute).constData(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return readFailed(absolute, errno);
  }
  const auto resolved = PathSafety::resolveUnder(root, absolute);
  if (!resolved) {
    if (::stat(QFile::encodeName(absolute).constData(), &info) != 0) return readFailed(absolute, errno);
    return refused(FileRead::State::OutsideRoot, absolute,
                   QStringLiteral("leads outside %1 once its links are followed: not read").arg(root));
  }
  // The resolved path has no link left: what it names is what would be opened.
  const QByteArray native = QFile::encodeName(*resolved);
  if (::lstat(native.constData(), &info) != 0) return readFailed(absolute, errno);
  if (auto refusedRead = refusal(absolute, info, maxBytes)) return *refusedRead;

  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return readFailed(absolute, errno);
  const auto closeFd = qScopeGuard([fd] { ::close(fd); });
  if (::fstat(fd, &info) != 0) return readFailed(absolute, errno);
  if (auto refusedRead = refusal(absolute, info, maxBytes)) return *refusedRead;

  // The file may grow while it is read: never more than the limit.
  QByteArray bytes;
  bytes.reserve(qsizetype(info.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return readFailed(absolute, errno);
    if (got == 0) break;
    if (bytes.size() + got > maxBytes)
      return refused(FileRead::State::TooLarge, absolute, tooLarge(maxBytes));
    bytes.append(chunk, got);
  }
  return {FileRead::State::Read, bytes, {}};
}

FileStatus keepAside(const QString& path, const QDateTime& stamp, QString* keptAs) {
  const QString base =
      path + QStringLiteral(".unreadable-") + stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const QString target = attempt == 1 ? base : base + u'-' + QString::number(attempt);
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) continue;
    // QFile::rename refuses to replace a file that appeared meanwhile.
    QFile file(path);
    if (file.rename(target)) {
      if (keptAs) *keptAs = target;
      return {};
    }
    if (QFileInfo(target).exists()) continue;
    return failure(path, file.errorString());
  }
  return failure(path, QStringLiteral("no free name to keep the file aside"));
}

}  // namespace Files
