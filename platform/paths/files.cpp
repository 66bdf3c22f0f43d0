#include "platform/paths/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// A temporary is ".<name>" + kTag + six random letters or digits + kSuffix.
constexpr char kTemporaryTag[] = ".kelvara-";
constexpr char kTemporarySuffix[] = ".part";
constexpr qsizetype kTagSize = sizeof kTemporaryTag - 1;
constexpr qsizetype kSuffixSize = sizeof kTemporarySuffix - 1;
constexpr qsizetype kRandomSize = 6;

mode_t modeOf(QFileDevice::Permissions p) {
  const struct {
    QFileDevice::Permissions from;
    mode_t to;
  } bits[] = {
      {QFileDevice::ReadOwner | QFileDevice::ReadUser, S_IRUSR},
      {QFileDevice::WriteOwner | QFileDevice::WriteUser, S_IWUSR},
      {QFileDevice::ExeOwner | QFileDevice::ExeUser, S_IXUSR},
      {QFileDevice::ReadGroup, S_IRGRP},
      {QFileDevice::WriteGroup, S_IWGRP},
      {QFileDevice::ExeGroup, S_IXGRP},
      {QFileDevice::ReadOther, S_IROTH},
      {QFileDevice::WriteOther, S_IWOTH},
      {QFileDevice::ExeOther, S_IXOTH},
  };
  mode_t mode = 0;
  for (const auto& bit : bits)
    if (p & bit.from) mode |= bit.to;
  return mode;
}

bool writeAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
  // Narrowed only: a mode the user took the write bit from keeps it off.
  const mode_t narrowed = info.st_mode & 0700;
  if ((info.st_mode & 07777) != narrowed && ::chmod(native.constData(), narrowed) != 0) {
    return failure(clean, errnoText(errno));
  }
  return checkWritableFolder(clean);
}

FileStatus checkWritableFolder(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat info {};
  if (::stat(native.constData(), &info) != 0) return failure(path, errnoText(errno));
  if (!S_ISDIR(info.st_mode)) return failure(path, QStringLiteral("not a folder"));
  const bool ownReadOnly = info.st_uid == ::geteuid() && !(info.st_mode & S_IWUSR);
  if (ownReadOnly || ::access(native.constData(), W_OK | X_OK) != 0)
    return failure(path, QStringLiteral("a folder that cannot be written: nothing is written there"));
  return {};
}

FileStatus checkWritableFile(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat info {};
  if (::lstat(native.constData(), &info) != 0)
    return errno == ENOENT ? FileStatus{} : failure(path, errnoText(errno));
  if (S_ISLNK(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return failure(path, QStringLiteral("a folder, not a file"));
  const bool ownReadOnly = info.st_uid == ::geteuid() && !(info.st_mode & S_IWUSR);
  const bool noWriteBit = !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
  if (ownReadOnly || noWriteBit || ::access(native.constData(), W_OK) != 0)
    return failure(path, QStringLiteral("a read-only file: left as it is"));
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

Temporary::Temporary(Temporary&& other) noexcept
    : path_(std::exchange(other.path_, QString())), fd_(std::exchange(other.fd_, -1)) {}

Temporary& Temporary::operator=(Temporary&& other) noexcept {
  if (this != &other) {
    discard();
    path_ = std::exchange(other.path_, QString());
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Temporary::~Temporary() { discard(); }

void Temporary::placed() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

void Temporary::discard() {
  // Removed before the lock goes: no sweep can take it for a leftover.
  if (fd_ >= 0) ::unlink(QFile::encodeName(path_).constData());
  placed();
}

bool holdTemporary(int fd) {
  // Only a sweep that found it before the lock can hold it, for a moment.
  int lock = 0;
  while ((lock = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  // A file system without locks: the sweep goes by age there.
  if (lock != 0) return true;
  struct stat opened {};
  return ::fstat(fd, &opened) != 0 || opened.st_nlink > 0;
}

struct TemporaryMaker {
  // A new temporary beside `path`, locked before anything is written: a
  // sweep finds it held, or removed it before the lock was taken (then
  // another is made).
  static FileStatus make(const QString& path, Temporary* temporary) {
    const QFileInfo info(path);
    // The whole name must fit in one path element: a long name is cut.
    QByteArray name = QFile::encodeName(info.fileName());
    name.truncate(NAME_MAX - 1 - kTagSize - kRandomSize - kSuffixSize);
    const QByteArray pattern = QFile::encodeName(info.absolutePath()) + "/." + name + kTemporaryTag +
                               QByteArray(kRandomSize, 'X') + kTemporarySuffix;
    for (int attempt = 0; attempt < 8; ++attempt) {
      QByteArray made = pattern;
      const int fd = ::mkostemps(made.data(), int(kSuffixSize), O_CLOEXEC);
      if (fd < 0) return failure(path, errnoText(errno));
      if (!holdTemporary(fd)) {
        ::close(fd);
        continue;
      }
      temporary->discard();
      temporary->path_ = QFile::decodeName(made);
      temporary->fd_ = fd;
      return {};
    }
    return failure(path, QStringLiteral("no temporary could be kept beside it"));
  }
  static int fd(const Temporary& temporary) { return temporary.fd_; }
};

namespace {

// A new temporary beside `path` with `permissions`, filled by `fill` (false:
// the content is not complete, errno may say why), flushed to disk and held.
FileStatus temporaryFilledBy(const QString& path, QFileDevice::Permissions permissions,
                             const std::function<bool(int fd)>& fill, Temporary* temporary) {
  const QFileInfo info(path);
  if (const FileStatus refused = checkWritableFolder(info.absolutePath()); !refused.ok())
    return failure(path, refused.error);
  Temporary made;
  if (const FileStatus status = TemporaryMaker::make(path, &made); !status.ok()) return status;
  const int fd = TemporaryMaker::fd(made);
  // The mode first, so the data is never readable with wider access.
  errno = 0;
  if (!(::fchmod(fd, modeOf(permissions)) == 0 && fill(fd) && ::fsync(fd) == 0)) {
    const int code = errno;
    return failure(path, code != 0 ? errnoText(code) : QStringLiteral("the content could not be made"));
  }
  *temporary = std::move(made);
  return {};
}

// The stamp a guarded write expects the file to have until its rename.
struct Guard {
  QString root;
  std::optional<FileStamp> expected;
};

// Puts the temporary in place of `path` only while the file there still
// has the stamp the guard expects; a new file is linked in, which fails when
// one appeared meanwhile. Gives -1 with `changedMeanwhile` set when the file
// changed, else what the call gave, errno set.
int putInPlace(const QByteArray& temporary, const QString& path, const Guard& guard, bool* changedMeanwhile) {
  const QByteArray target = QFile::encodeName(path);
  if (stampOf(path, guard.root) != guard.expected) {
    *changedMeanwhile = true;
    return -1;
  }
  if (guard.expected) return ::rename(temporary.constData(), target.constData());
  if (::link(temporary.constData(), target.constData()) == 0) {
    ::unlink(temporary.constData());
    return 0;
  }
  if (errno == EEXIST) {
    *changedMeanwhile = true;
    return -1;
  }
  // A file system without hard links: the rename, the moment after the look.
  return ::rename(temporary.constData(), target.constData());
}

// Replaces the file at `path` (a link there is replaced, never followed)
// with the temporary `write` makes beside it; with a guard, only while the
// file is as the guard expects.
FileStatus replacedBy(const QString& path, const std::function<FileStatus(Temporary* temporary)>& write,
                      const Guard* guard = nullptr, bool* changedMeanwhile = nullptr) {
  if (const FileStatus refused = checkWritableFile(path); !refused.ok()) return refused;
  Temporary temporary;
  if (const FileStatus written = write(&temporary); !written.ok()) return written;
  if (!guard) return replaceWithTemporary(path, temporary);
  if (putInPlace(QFile::encodeName(temporary.path()), path, *guard, changedMeanwhile) != 0) {
    const int code = errno;
    temporary.discard();
    if (*changedMeanwhile)
      return failure(path, QStringLiteral("written by another program meanwhile: left as it is"));
    return failure(path, errnoText(code));
  }
  temporary.placed();
  // The rename itself reaches the disk too.
  syncFolder(QFileInfo(path).absolutePath());
  return {};
}

}  // namespace

FileStatus writeAtomically(const QString& path, const QByteArray& bytes,
                           QFileDevice::Permissions permissions) {
  return replacedBy(
      path, [&](Temporary* temporary) { return writeTemporary(path, bytes, permissions, temporary); });
}

GuardedWrite writeAtomicallyIfUnchanged(const QString& path, const QString& root, const QByteArray& bytes,
                                        const std::optional<FileStamp>& expected,
                                        QFileDevice::Permissions permissions) {
  const Guard guard{root, expected};
  GuardedWrite result;
  result.status = replacedBy(
      path, [&](Temporary* temporary) { return writeTemporary(path, bytes, permissions, temporary); }, &guard,
      &result.changedMeanwhile);
  return result;
}

FileStatus writeAtomicallyInPieces(const QString& path, const std::function<bool(const PieceWriter&)>& fill,
                                   QFileDevice::Permissions permissions) {
  return replacedBy(path, [&](Temporary* temporary) {
    return temporaryFilledBy(
        path, permissions,
        [&](int fd) { return fill([fd](const QByteArray& piece) { return writeAll(fd, piece); }); },
        temporary);
  });
}

FileStatus writeTemporary(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions,
                          Temporary* temporary) {
  return temporaryFilledBy(
      path, permissions, [&](int fd) { return writeAll(fd, bytes); }, temporary);
}

FileStatus replaceWithTemporary(const QString& path, Temporary& temporary) {
  const QByteArray nativeTemporary = QFile::encodeName(temporary.path());
  if (::rename(nativeTemporary.constData(), QFile::encodeName(path).constData()) != 0) {
    const int code = errno;
    temporary.discard();
    return failure(path, errnoText(code));
  }
  temporary.placed();
  // The rename itself reaches the disk too.
  syncFolder(QFileInfo(path).absolutePath());
  return {};
}

bool isTemporaryName(const QByteArray& name) {
  const qsizetype tail = kTagSize + kRandomSize + kSuffixSize;
  if (name.size() <= tail + 1 || !name.startsWith('.') || !name.endsWith(kTemporarySuffix)) return false;
  const QByteArray marks = name.right(tail);
  if (!marks.startsWith(kTemporaryTag)) return false;
  for (qsizetype i = kTagSize; i < kTagSize + kRandomSize; ++i) {
    const char c = marks.at(i);
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

int removeStaleTemporaries(const QString& folder, const QDateTime& now) {
  const QByteArray native = QFile::encodeName(folder);
  DIR* dir = ::opendir(native.constData());
  if (!dir) return 0;
  const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
  const qint64 staleBefore = now.toSecsSinceEpoch() - kStaleTemporarySeconds;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (!isTemporaryName(name)) continue;
    const QByteArray path = native + '/' + name;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    bool stale = false;
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // Removed while locked, and only the very file that was looked at.
      struct stat held {};
      stale = ::fstat(fd, &held) == 0 && held.st_ino == info.st_ino && held.st_dev == info.st_dev;
    } else if (fd < 0 || (errno != EWOULDBLOCK && errno != EINTR)) {
      // No lock to ask (a file system without them, or no access): by age.
      stale = info.st_mtime < staleBefore;
    }
    if (stale && ::unlink(path.constData()) == 0) ++removed;
    if (fd >= 0) ::close(fd);
  }
  return removed;
}

namespace {

// The file at `path` opened as read() opens it, after the same checks: its
// descriptor (the caller closes it) and size, or what read() answers
// instead.
struct CheckedOpen {
  int fd = -1;
  qint64 size = 0;
  QString absolute;
  FileRead answer;
};

CheckedOpen openChecked(const QString& root, const QString& path, qint64 maxBytes) {
  CheckedOpen out;
  out.absolute = QDir::isAbsolutePath(path) ? path : QDir(root).filePath(path);
  const QString& absolute = out.absolute;
  struct stat info {};
  if (::lstat(QFile::encodeName(absolute).constData(), &info) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) out.answer = readFailed(absolute, errno);
    return out;
  }
  const auto resolved = PathSafety::resolveUnder(root, absolute);
  if (!resolved) {
    out.answer = ::stat(QFile::encodeName(absolute).constData(), &info) != 0
                     ? readFailed(absolute, errno)
                     : refused(FileRead::State::OutsideRoot, absolute,
                               QStringLiteral("leads outside %1 once its links are followed: not read").arg(root));
    return out;
  }
  // The resolved path has no link left: what it names is what would be opened.
  const QByteArray native = QFile::encodeName(*resolved);
  if (::lstat(native.constData(), &info) != 0) {
    out.answer = readFailed(absolute, errno);
    return out;
  }
  if (auto refusedRead = refusal(absolute, info, maxBytes)) {
    out.answer = *refusedRead;
    return out;
  }
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    out.answer = readFailed(absolute, errno);
    return out;
  }
  if (::fstat(fd, &info) != 0) {
    out.answer = readFailed(absolute, errno);
    ::close(fd);
    return out;
  }
  if (auto refusedRead = refusal(absolute, info, maxBytes)) {
    out.answer = *refusedRead;
    ::close(fd);
    return out;
  }
  out.fd = fd;
  out.size = info.st_size;
  return out;
}

}  // namespace

FileRead read(const QString& root, const QString& path, qint64 maxBytes) {
  const CheckedOpen opened = openChecked(root, path, maxBytes);
  if (opened.fd < 0) return opened.answer;
  const auto closeFd = qScopeGuard([fd = opened.fd] { ::close(fd); });
  return readOpen(opened.fd, opened.absolute, opened.size, maxBytes);
}

FileRead readStart(const QString& root, const QString& path, qint64 maxBytes, qsizetype firstBytes) {
  const CheckedOpen opened = openChecked(root, path, maxBytes);
  if (opened.fd < 0) return opened.answer;
  const auto closeFd = qScopeGuard([fd = opened.fd] { ::close(fd); });
  QByteArray bytes(std::clamp<qsizetype>(firstBytes, 0, qsizetype(maxBytes)), Qt::Uninitialized);
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(opened.fd, bytes.data() + got, size_t(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return readFailed(opened.absolute, errno);
    if (n == 0) break;
    got += n;
  }
  bytes.truncate(got);
  return {FileRead::State::Read, bytes, {}};
}

FileRead readOpen(int fd, const QString& path, qint64 expectedSize, qint64 maxBytes) {
  // The file may grow while it is read: never more than the limit.
  QByteArray bytes;
  bytes.reserve(qsizetype(std::clamp<qint64>(expectedSize, 0, maxBytes)));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return readFailed(path, errno);
    if (got == 0) break;
    if (bytes.size() + got > maxBytes) return refused(FileRead::State::TooLarge, path, tooLarge(maxBytes));
    bytes.append(chunk, got);
  }
  return {FileRead::State::Read, bytes, {}};
}

FileStamp stampFrom(const struct stat& info) {
  return FileStamp{qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                   quint64(info.st_ino)};
}

std::optional<FileStamp> stampOf(const QString& path, const QString& root) {
  struct stat info {};
  const QByteArray native = QFile::encodeName(path);
  if (::lstat(native.constData(), &info) != 0) return std::nullopt;
  if (S_ISLNK(info.st_mode)) {
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.startsWith(root + QLatin1Char('/')) || ::stat(native.constData(), &info) != 0)
      return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  return stampFrom(info);
}

namespace {

// Whether two regular files (never a link, FIFO or device) hold the same bytes.
bool sameContent(const QString& a, const QString& b) {
  const auto openRegular = [](const QString& path, struct stat& info) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
      ::close(fd);
      return -1;
    }
    return fd;
  };
  struct stat infoA {}, infoB {};
  const int fdA = openRegular(a, infoA);
  const int fdB = fdA < 0 ? -1 : openRegular(b, infoB);
  const auto closeBoth = qScopeGuard([fdA, fdB] {
    if (fdA >= 0) ::close(fdA);
    if (fdB >= 0) ::close(fdB);
  });
  if (fdB < 0 || infoA.st_size != infoB.st_size) return false;
  const auto readSome = [](int fd, char* into, size_t size) {
    size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd, into + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += size_t(n);
    }
    return got;
  };
  static constexpr size_t kChunk = 64 * 1024;
  std::unique_ptr<char[]> chunkA(new char[kChunk]), chunkB(new char[kChunk]);
  for (;;) {
    const size_t gotA = readSome(fdA, chunkA.get(), kChunk);
    if (gotA != readSome(fdB, chunkB.get(), kChunk) || std::memcmp(chunkA.get(), chunkB.get(), gotA) != 0)
      return false;
    if (gotA < kChunk) return true;
  }
}

// A copy kept aside earlier beside `path` that holds what `copy` holds.
std::optional<QString> earlierCopyLike(const QString& path, const QString& copy) {
  const QFileInfo file(path);
  const QString prefix = file.fileName() + QStringLiteral(".unreadable-");
  const QStringList names = file.dir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& name : names) {
    if (!name.startsWith(prefix)) continue;
    const QString earlier = file.dir().filePath(name);
    if (earlier != copy && sameContent(earlier, copy)) return earlier;
  }
  return std::nullopt;
}

}  // namespace

FileStatus keepAside(const QString& path, const QDateTime& stamp, QString* keptAs) {
  const QString base =
      path + QStringLiteral(".unreadable-") + stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const QString target = attempt == 1 ? base : base + u'-' + QString::number(attempt);
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) continue;
    // QFile::rename refuses to replace a file that appeared meanwhile.
    QFile file(path);
    if (file.rename(target)) {
      // Moved first, then compared: what is compared is no longer where
      // another program may write. The same bytes kept aside before (the
      // same file planted again, by a sync tool say) are not kept twice.
      const std::optional<QString> earlier = earlierCopyLike(path, target);
      const bool twice = earlier && QFile::remove(target);
      if (keptAs) *keptAs = twice ? *earlier : target;
      return {};
    }
    if (QFileInfo(target).exists()) continue;
    return failure(path, file.errorString());
  }
  return failure(path, QStringLiteral("no free name to keep the file aside"));
}

}  // namespace Files
