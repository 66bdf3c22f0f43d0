#pragma once
// The one way the app reads and writes its own files.
//
// Writes go through a temporary file in the same folder that is flushed to
// disk and renamed over the target only when complete: a crash or a kill at
// any moment leaves either the previous good copy or the new one, never a
// truncated or empty file. Files are private to the user (0600) by default.

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

// Empty error = success.
struct FileStatus {
  QString error;
  bool ok() const { return error.isEmpty(); }
};

struct FileRead {
  enum class State { Missing, Read, Failed };
  State state = State::Missing;
  QByteArray bytes;  // when Read
  QString error;     // when Failed
};

namespace Files {

inline constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder and any missing parent with mode 0700, and narrows the
// folder itself to 0700 when it already exists with wider access.
FileStatus ensurePrivateDir(const QString& path);

FileStatus writeAtomically(const QString& path, const QByteArray& bytes,
                           QFileDevice::Permissions permissions = kPrivateFile);

FileRead read(const QString& path);

// Moves a file that could not be decoded out of the way, to
// "<name>.unreadable-<yyyyMMddTHHmmssZ>" beside it ("-2", "-3"... appended
// when that name is taken), so that the next write cannot overwrite what the
// user had. Never replaces an existing file. `keptAs` receives the new path.
FileStatus keepAside(const QString& path, const QDateTime& stamp, QString* keptAs = nullptr);

}  // namespace Files
