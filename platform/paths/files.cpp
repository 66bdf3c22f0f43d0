#include "platform/paths/files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

FileStatus failure(const QString& path, const QString& reason) {
  return {QStringLiteral("%1: %2").arg(path, reason)};
}

QString errnoText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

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

FileRead read(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return {FileRead::State::Missing, {}, {}};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {FileRead::State::Failed, {}, failure(path, file.errorString()).error};
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return {FileRead::State::Failed, {}, failure(path, file.errorString()).error};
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
