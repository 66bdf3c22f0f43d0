#pragma once
// Sets when a file was last changed, as a test dates a temporary left behind
// by a write long ago (a link itself, not what it names).

#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>

inline bool setLastChanged(const QString& path, const QDateTime& when) {
  const struct timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
  return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
