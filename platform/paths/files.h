#pragma once
// The one way the app reads and writes its own files.
//
// Reads open only a regular file that lies under its root once its links are
// followed, and only up to a size limit: a FIFO would block the reader for
// good, a device such as /dev/zero never ends, and a link out of the folder
// would show (and later overwrite) a file the app does not own.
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
  enum class State {
    Missing,      // nothing at the path, not even a link
    Read,         // `bytes` holds the whole file
    Failed,       // it could not be opened or read (access, I/O, a link that points nowhere)
    OutsideRoot,  // once its links are followed it is not under the root: never opened
    NotRegular,   // a folder, FIFO, device or socket: never opened
    TooLarge,     // over the size limit: never read
  };
  State state = State::Missing;
  QByteArray bytes;  // when Read
  QString error;     // the path and what went wrong, unless Read or Missing
};

namespace Files {

inline constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder and any missing parent with mode 0700, and narrows the
// folder itself to 0700 when it already exists with wider access.
FileStatus ensurePrivateDir(const QString& path);

// Succeeds only when `path` is a folder that no other user can enter or
// replace: a real folder (not a link) owned by the user, mode 0700. Unlike
// ensurePrivateDir it never changes an existing folder, which may belong to
// someone else (a shared temporary folder); with `createMissing` a missing
// one is made, with mode 0700.
FileStatus checkOwnPrivateDir(const QString& path, bool createMissing);

FileStatus writeAtomically(const QString& path, const QByteArray& bytes,
                           QFileDevice::Permissions permissions = kPrivateFile);

// The JSON stores, the preferences and the key-value file are far below this.
inline constexpr qint64 kLargestStoreFile = 16 * 1024 * 1024;

// The whole file at `path` (absolute, or relative to `root`) when it is a
// regular file of at most `maxBytes` bytes under `root` after its links are
// followed. Nothing is opened before those checks, and the open neither
// waits (O_NONBLOCK) nor follows a link swapped in meanwhile; the checks are
// made again on what was opened.
FileRead read(const QString& root, const QString& path, qint64 maxBytes);

// Moves a file that could not be decoded out of the way, to
// "<name>.unreadable-<yyyyMMddTHHmmssZ>" beside it ("-2", "-3"... appended
// when that name is taken), so that the next write cannot overwrite what the
// user had. Never replaces an existing file. `keptAs` receives the new path.
FileStatus keepAside(const QString& path, const QDateTime& stamp, QString* keptAs = nullptr);

}  // namespace Files
