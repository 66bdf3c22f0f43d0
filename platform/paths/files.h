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
// The temporary is hidden and ends in ".part" (".<name>.kelvara-XXXXXX.part"),
// a name that sync tools skip and a calendar folder's readers never take for
// an event; one a kill left behind is removed at the next start. A write
// holds a lock on its temporary from its creation to its rename, which tells
// a write in progress (of this process or of another) from one cut short.
//
// A link in the place of a file is replaced by the file, never written
// through: the app's own files are never links, and one planted there would
// otherwise lead the write to whatever it names (another user's file, a
// device).
//
// A folder or a file the user made read-only stays read-only: nothing is
// written into or over it, and the failure says so.

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <optional>

struct stat;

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

// What tells one version of a file from the next without reading it: a write
// in place changes its size or its last change, an atomic replace its inode.
struct FileStamp {
  qint64 size = -1;
  qint64 modifiedNs = 0;
  quint64 inode = 0;
  bool operator==(const FileStamp&) const = default;
};

namespace Files {

inline constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder and any missing parent with mode 0700. An existing
// folder is only ever narrowed (group and others lose their access), never
// widened. Fails when the folder cannot be made, is not a folder, or may not
// be written into (checkWritableFolder).
FileStatus ensurePrivateDir(const QString& path);

// Succeeds when the app may write into the folder. Root passes every
// permission check, so for a folder of the user's own the owner's write bit
// tells what the user meant: without it the folder is read-only.
FileStatus checkWritableFolder(const QString& path);

// Succeeds when the file at `path` may be replaced: nothing there yet, a
// link (replaced itself, what it names left alone), or a file that is not
// marked read-only. As for a folder, the mode tells what the user meant
// (root passes every permission check): a file of the user's own without
// the owner's write bit, or one without any write bit, is read-only.
FileStatus checkWritableFile(const QString& path);

// Succeeds only when `path` is a folder that no other user can enter or
// replace: a real folder (not a link) owned by the user, mode 0700. Unlike
// ensurePrivateDir it never changes an existing folder, which may belong to
// someone else (a shared temporary folder); with `createMissing` a missing
// one is made, with mode 0700.
FileStatus checkOwnPrivateDir(const QString& path, bool createMissing);

// Replaces the file at `path` (a link there is replaced, not followed) with
// `bytes`, or leaves it as it was and says why. Refused when the existing
// file or its folder may not be written (checkWritableFile,
// checkWritableFolder).
FileStatus writeAtomically(const QString& path, const QByteArray& bytes,
                           QFileDevice::Permissions permissions = kPrivateFile);

// A writer that merged its changes into the file as it read it replaces the
// file only if nobody wrote it since: the file must still have the stamp
// `expected` it was read with (none: there must still be no file), looked at
// just before the rename; a new file never replaces one that appeared
// meanwhile. Otherwise nothing changes and `changedMeanwhile` is set, for the
// writer to read the file again. The stamp is taken as stampOf(path, root).
struct GuardedWrite {
  FileStatus status;
  bool changedMeanwhile = false;
};
GuardedWrite writeAtomicallyIfUnchanged(const QString& path, const QString& root, const QByteArray& bytes,
                                        const std::optional<FileStamp>& expected,
                                        QFileDevice::Permissions permissions = kPrivateFile);

// Hands a piece of a file being written to it; false once a write failed.
using PieceWriter = std::function<bool(const QByteArray&)>;

// The same for content made piece by piece, too large to hold whole twice:
// `fill` hands each piece to the writer it is given and says whether the
// content is complete. The file replaces `path` only then, and only when
// every piece was written.
FileStatus writeAtomicallyInPieces(const QString& path, const std::function<bool(const PieceWriter&)>& fill,
                                   QFileDevice::Permissions permissions = kPrivateFile);

// A temporary beside the file it is to replace, held (open, and locked)
// from its creation until it is put in place: no sweep removes it
// meanwhile. One let go without being put in place is removed.
class Temporary {
 public:
  Temporary() = default;
  Temporary(Temporary&& other) noexcept;
  Temporary& operator=(Temporary&& other) noexcept;
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary();

  const QString& path() const { return path_; }
  bool isHeld() const { return fd_ >= 0; }
  // It was renamed or linked into place: let go, not removed.
  void placed();
  // Removed now, and let go.
  void discard();

 private:
  friend struct TemporaryMaker;
  QString path_;
  int fd_ = -1;
};

// Marks the temporary open as `fd` (of our pattern, made some other way: a
// download's) as a write in progress for as long as it stays open, so that
// no sweep removes it. False when a sweep removed it before: make another.
bool holdTemporary(int fd);

// The first half of an atomic write, for a writer that checks the target
// once more before it renames: `bytes` in a new temporary beside `path`, with
// `permissions` set before any byte is written, flushed to disk, and held in
// `temporary`. Refused when the folder may not be written.
FileStatus writeTemporary(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions,
                          Temporary* temporary);

// The second half: renames `temporary` (made by writeTemporary beside
// `path`) over `path` and makes the rename reach the disk. On failure the
// temporary is removed and the file left as it was.
FileStatus replaceWithTemporary(const QString& path, Temporary& temporary);

// Whether a file name is one of our temporaries.
bool isTemporaryName(const QByteArray& name);

// Where the file system keeps no locks, a temporary older than this is
// taken for one a kill cut short rather than a write in progress.
inline constexpr qint64 kStaleTemporarySeconds = 60;

// Removes from `folder` (not below) the temporaries of writes that were cut
// short: names of our own pattern only, regular files of the user, that no
// write holds (see Temporary), whatever their age; a write in progress, of
// this process or another (a second instance, the command-line tool), is
// never touched. Where the file system keeps no locks, only those last
// changed more than kStaleTemporarySeconds before `now`. Gives how many went.
int removeStaleTemporaries(const QString& folder, const QDateTime& now);

// The JSON stores, the preferences and the key-value file are far below this.
inline constexpr qint64 kLargestStoreFile = 16 * 1024 * 1024;

// The whole file at `path` (absolute, or relative to `root`) when it is a
// regular file of at most `maxBytes` bytes under `root` after its links are
// followed. Nothing is opened before those checks, and the open neither
// waits (O_NONBLOCK) nor follows a link swapped in meanwhile; the checks are
// made again on what was opened.
FileRead read(const QString& root, const QString& path, qint64 maxBytes);
// The first `firstBytes` bytes (fewer when the file is shorter) of the file
// read() would read whole, after the same checks: a file over `maxBytes`
// is refused though only its start is wanted.
FileRead readStart(const QString& root, const QString& path, qint64 maxBytes, qsizetype firstBytes);
// The rest of the file open as `fd`, about `expectedSize` bytes, never more
// than `maxBytes`: Read, Failed or TooLarge, the error naming `path`.
FileRead readOpen(int fd, const QString& path, qint64 expectedSize, qint64 maxBytes);

// The stamp of a regular file; none for anything else, and for a link that
// leads out of `root` (a canonical path).
std::optional<FileStamp> stampOf(const QString& path, const QString& root);
// The stamp of what a stat describes.
FileStamp stampFrom(const struct stat& info);

// Moves a file that could not be decoded out of the way, to
// "<name>.unreadable-<yyyyMMddTHHmmssZ>" beside it ("-2", "-3"... appended
// when that name is taken), so that the next write cannot overwrite what the
// user had. Never replaces an existing file. `keptAs` receives the new path,
// or that of a copy kept aside earlier with the very same bytes: the file is
// then removed, not kept a second time (a regular file only; a link, FIFO or
// device is always moved as it is).
FileStatus keepAside(const QString& path, const QDateTime& stamp, QString* keptAs = nullptr);

}  // namespace Files
