#include "platform/event_store/vdir_event_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/clock/scheduler.h"
#include "platform/event_store/event_mapping.h"
#include "platform/event_store/folder_watch.h"
#include "platform/event_store/ics_expansion.h"
#include "platform/event_store/ics_reader.h"
#include "platform/event_store/ics_text.h"
#include "platform/event_store/ics_writer.h"
#include "platform/event_store/vdir_index.h"
#include "platform/memory/free_memory.h"
#include "platform/paths/files.h"
#include "platform/paths/path_safety.h"
#include "platform/threads/worker_pool.h"
#include "rules/core/loc.h"

namespace {

constexpr qint64 kDay = 86400;
// A file whose events reach over more than this (a series, mostly) is met
// by every window and expanded each time: its values stay decoded once read.
// A file of one short event is met by the windows around its day only, and
// a year of them decoded would hold tens of megabytes for nothing: it is
// decoded again for each listing (from the index's bytes, which stay held).
constexpr qint64 kKeptReach = 8 * kDay;

bool keepsParsed(const IndexedFile& file) { return file.span.last - kKeptReach > file.span.first; }

// A write that finds its file changed reads it again and makes its change
// anew; after this many tries it gives up.
constexpr int kWriteAttempts = 3;

// How often a folder of calendars that cannot be read is looked at again:
// a disk mounted, a folder moved back or unlocked shows within this.
constexpr std::chrono::seconds kRootLookInterval{2};

EventStoreError failure(EventStoreError::Kind kind) {
  switch (kind) {
    case EventStoreError::Kind::readOnly:
      return {kind, Loc::string("eventStore.readOnly", "Ce calendrier est en lecture seule.")};
    case EventStoreError::Kind::notFound:
      return {kind, Loc::string("eventStore.notFound", "Cet événement n'existe plus dans le calendrier.")};
    case EventStoreError::Kind::noCalendar:
      return {kind, Loc::string("eventStore.noCalendar", "Aucun calendrier de ce nom n'est accessible.")};
    case EventStoreError::Kind::io:
      return {kind, Loc::string("eventStore.io", "Le fichier du calendrier n'a pas pu être écrit.")};
    case EventStoreError::Kind::conflict:
      return {kind, Loc::string("eventStore.conflict",
                                "Le fichier du calendrier change sans cesse (synchronisation en cours ?) : "
                                "rien n'a été écrit, réessaie dans un instant.")};
    case EventStoreError::Kind::invalid:
      break;
  }
  return {kind, Loc::string("eventStore.invalid", "Le fichier du calendrier est illisible.")};
}

// The file changed between the store's read and its replace.
struct FileChangedMeanwhile {};

// Root passes every permission check, so the mode bits decide what the user
// meant: a folder or file without a write bit is read-only for everyone.
bool writable(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st;
  if (::stat(native.constData(), &st) != 0) return false;
  if (::access(native.constData(), W_OK) != 0) return false;
  if (::geteuid() != 0) return true;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// The same for reading: a file or folder without any read bit (mode 000)
// is locked for everyone, root included.
bool lockedForEveryone(mode_t mode) {
  return ::geteuid() == 0 && (mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0;
}

bool readableFolder(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st;
  if (::stat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return ::access(native.constData(), R_OK | X_OK) == 0 && !lockedForEveryone(st.st_mode);
}

bool isSafeSegment(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// A calendar's "displayname" or "color": a FIFO there must not block the
// scan, nor a link lead to a file outside the calendars.
QString readSmallText(const QString& root, const QString& path) {
  const FileRead read = Files::read(root, path, 4096);
  if (read.state == FileRead::State::Read) return QString::fromUtf8(read.bytes).trimmed();
  if (read.state != FileRead::State::Missing) qWarning("Kelvara: %s", qPrintable(read.error));
  return {};
}

// The same for the file `name` of a calendar folder open as `folder` (a
// folder found under the root): a regular file there is opened relative to
// it and never followed, without the look at the path piece by piece that
// costs a root of a thousand calendars most of its scan. Anything else (a
// link, a FIFO, a file too large) goes the long way, which says why.
QString readSmallTextAt(int folder, const QString& root, const QString& folderPath, const char* name) {
  // Never opened unless it is a regular file: opening a FIFO, even without
  // waiting, lets its writer go on.
  struct stat seen {};
  if (folder >= 0 && ::fstatat(folder, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) return {};
  if (folder >= 0 && S_ISREG(seen.st_mode)) {
    const int fd = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
      const auto closeFd = qScopeGuard([fd] { ::close(fd); });
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_ino == seen.st_ino) {
        const FileRead read = Files::readOpen(fd, QString::fromLatin1(name), st.st_size, 4096);
        if (read.state == FileRead::State::Read) return QString::fromUtf8(read.bytes).trimmed();
      }
    }
  }
  return readSmallText(root, folderPath + QLatin1Char('/') + QLatin1String(name));
}

std::optional<QString> colorFrom(const QString& text) {
  static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?$"));
  const auto m = hex.match(text);
  if (!m.hasMatch()) return std::nullopt;
  return QLatin1Char('#') + m.captured(1).toUpper();
}

QDateTime nowUtc() { return QDateTime::currentDateTimeUtc(); }

// One .ics file read whole, with the stamp of what was read.
struct IcsFileBytes {
  QByteArray bytes;
  FileStamp stamp;
};

// Every .ics read goes through here: a regular file under the root only (a
// FIFO or a device never blocks or floods the store), under the size limit
// of IcsText. The stamp is taken before and after the read: equal, it is the
// stamp of the bytes read. `problem` says in a few words why nothing was read.
std::optional<IcsFileBytes> readIcsFile(const QString& root, const QString& path,
                                        QString* problem = nullptr) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto before = VdirIndex::stampOf(path, root);
    const FileRead read = Files::read(root, path, IcsText::kLargestFile);
    switch (read.state) {
      case FileRead::State::Read:
        break;
      case FileRead::State::TooLarge:
        if (problem) *problem = QStringLiteral("trop grand");
        return std::nullopt;
      case FileRead::State::NotRegular:
        if (problem) *problem = QStringLiteral("pas un fichier ordinaire");
        return std::nullopt;
      case FileRead::State::OutsideRoot:
        if (problem) *problem = QStringLiteral("hors du dossier des calendriers");
        return std::nullopt;
      case FileRead::State::Missing:
      case FileRead::State::Failed:
        if (problem) *problem = QStringLiteral("illisible");
        return std::nullopt;
    }
    const auto after = VdirIndex::stampOf(path, root);
    if (before && before == after) return IcsFileBytes{read.bytes, *after};
  }
  if (problem) *problem = QStringLiteral("change sans cesse");
  return std::nullopt;
}

// The same for a file of a calendar folder open as `folder` (a folder found
// under the root): opened relative to it and never followed, its stamp
// taken from the open file before and after the read. A first sight reads
// thousands of files, each otherwise looked at path piece by path piece.
// A link, or anything but a regular file, is left to readIcsFile.
enum class FolderRead { read, refused, elsewhere };
FolderRead readIcsFileAt(int folder, const QString& name, IcsFileBytes* out, QString* problem) {
  const QByteArray native = QFile::encodeName(name);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd =
        ::openat(folder, native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return FolderRead::elsewhere;
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) return FolderRead::elsewhere;
    const auto refused = [&](const QString& why) {
      *problem = why;
      return FolderRead::refused;
    };
    if (lockedForEveryone(before.st_mode)) return refused(QStringLiteral("illisible"));
    if (before.st_size > IcsText::kLargestFile) return refused(QStringLiteral("trop grand"));
    const FileRead read = Files::readOpen(fd, name, before.st_size, IcsText::kLargestFile);
    if (read.state == FileRead::State::TooLarge) return refused(QStringLiteral("trop grand"));
    if (read.state != FileRead::State::Read) return refused(QStringLiteral("illisible"));
    struct stat after {};
    if (::fstat(fd, &after) != 0) return refused(QStringLiteral("illisible"));
    const FileStamp stamp = Files::stampFrom(before);
    if (stamp == Files::stampFrom(after) && read.bytes.size() == stamp.size) {
      *out = IcsFileBytes{read.bytes, stamp};
      return FolderRead::read;
    }
  }
  *problem = QStringLiteral("change sans cesse");
  return FolderRead::refused;
}

// The .ics files of a folder, hidden ones left out; read without a stat per
// entry, since a folder can hold thousands of them. `stamp` (when given)
// receives the folder's stamp when it did not change during the read, had
// not changed for a while before it, and held no temporary of a write (one
// a kill cut short is swept away at the next read of the names).
QStringList icsFileNames(const QString& folder, std::optional<FolderStamp>* stamp = nullptr,
                         qint64 settledAfterMs = 0) {
  QStringList out;
  if (stamp) stamp->reset();
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return out;
  const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
  const std::optional<FolderStamp> before = VdirIndex::folderStampOf(fd);
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return out;
  }
  bool temporaries = false;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') {
      temporaries |=
          Files::isTemporaryName(QByteArray::fromRawData(entry->d_name, qsizetype(strlen(entry->d_name))));
      continue;
    }
    const QString name = QFile::decodeName(entry->d_name);
    if (!name.endsWith(QLatin1String(".ics"))) continue;
    if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
    out.append(name);
  }
  if (stamp && before && !temporaries && VdirIndex::settled(*before, now, settledAfterMs * 1'000'000) &&
      VdirIndex::folderStampOf(::dirfd(dir)) == before)
    *stamp = before;
  ::closedir(dir);
  return out;
}

// One occurrence of a listing before it is mapped: its times, and the
// event it shows (mapped once per component and series, shared by all its
// occurrences). A year holds tens of thousands: only these are sorted.
struct ListedOccurrence {
  QDateTime start;
  QDateTime end;
  QDateTime occurrenceDate;
  quint32 mapped = 0;  // into the listing's mapped events
  bool detached = false;
};

// Ordered by start, then end, calendar and identifier (`rank`: the place of
// each mapped event's calendar and identifier among all of them), and
// original start.
bool listedBefore(const ListedOccurrence& a, const ListedOccurrence& b, const std::vector<quint32>& rank) {
  if (a.start != b.start) return a.start < b.start;
  if (a.end != b.end) return a.end < b.end;
  if (rank[a.mapped] != rank[b.mapped]) return rank[a.mapped] < rank[b.mapped];
  return a.occurrenceDate < b.occurrenceDate;
}

// The place of each event's calendar and identifier among the events': equal
// for equal ones. Ties of start and end are common (a folder holds many
// meetings at nine), and comparing two numbers costs less than two strings.
std::vector<quint32> calendarAndIdentifierRanks(const QList<StoreEvent>& events) {
  std::vector<quint32> order(events.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = quint32(i);
  const auto less = [&](quint32 a, quint32 b) {
    const StoreEvent& e = events[a];
    const StoreEvent& f = events[b];
    if (e.calendarId != f.calendarId) return e.calendarId < f.calendarId;
    return e.identifier < f.identifier;
  };
  std::sort(order.begin(), order.end(), less);
  std::vector<quint32> rank(events.size());
  quint32 place = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && less(order[i - 1], order[i])) ++place;
    rank[order[i]] = place;
  }
  return rank;
}

qsizetype uidCountOf(const IcsFile& file) {
  QSet<QString> uids;
  for (const IcsEvent& e : file.events) uids.insert(e.uid);
  for (const IcsTodo& t : file.todos) uids.insert(t.uid);
  return uids.size();
}

// In an identifier a UID follows the last "#": its own "#" and "%" are
// percent-encoded so that no UID can break it (an ordinary UID is written as
// it is).
QString encodedUid(const QString& uid) {
  QString out;
  out.reserve(uid.size());
  for (const QChar ch : uid) {
    if (ch == QLatin1Char('%')) {
      out += QStringLiteral("%25");
    } else if (ch == QLatin1Char('#')) {
      out += QStringLiteral("%23");
    } else {
      out += ch;
    }
  }
  return out;
}

QString decodedUid(const QString& text) { return QUrl::fromPercentEncoding(text.toUtf8()); }

// Writes the bytes to a new file beside `path`, under a name that neither
// this store nor a sync tool reads as an event; not held when it failed.
Files::Temporary writeTemporary(const QString& path, const QByteArray& bytes,
                                QFileDevice::Permissions permissions) {
  Files::Temporary temporary;
  (void)Files::writeTemporary(path, bytes, permissions, &temporary);
  return temporary;
}

void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// A copy of the index (its lists are shared until one side changes).
struct VdirEventStore::Index {
  QMap<QString, IndexedCalendar> calendars;
  // The files it was made without, or with only part of: as many events and
  // to-dos as they hold are missing from it, not gone.
  qsizetype unreadFiles = 0;
};

struct VdirEventStore::State {
  // Where an identifier leads. The calendar points into the map resolved
  // against: for a write, the store's own (detached) index.
  struct Resolved {
    IndexedCalendar* calendar = nullptr;
    QString fileName;
    QString uid;
  };

  Options options;
  QString root;  // absolute, clean; empty when not configured
  bool rootChosen = false;
  // The folder held calendars, in this run or (as its index on disk says)
  // an earlier one: the user or a sync tool put them there. Gone, it is a
  // folder gone, as a chosen one is, rather than one still to be made.
  std::atomic<bool> rootUsed = false;
  // Held by the one thread that looks at the folder (a scan) or writes to
  // it, and while `calendars` changes. A read that finds the index fresh
  // never waits for it: it takes `published`.
  mutable QMutex mutex;
  // Held with `mutex` while the root changes, and alone by the readers that
  // must not wait for a scan (access on the main thread).
  mutable QMutex rootMutex;
  QMap<QString, IndexedCalendar> calendars;
  bool indexLoaded = false;
  std::atomic<bool> scanned = false;
  std::atomic<bool> stale = true;
  // From a scan's start until what it found is published.
  std::atomic<bool> scanning = false;
  // Counts the times folders began to be watched (their changes until then
  // went unseen), and that count as the last look at every folder began:
  // only a look begun after the newest watch has seen what it missed.
  std::atomic<quint64> watchesAdded = 0;
  std::atomic<quint64> watchesLookedAfter = 0;
  // Looks at folders that announced a change, queued or under way.
  std::atomic<int> rescansAhead = 0;
  // Set by stop(): a look at the folder ends before its next file, and no
  // other begins.
  std::atomic<bool> stopping = false;
  // Set by stop() alone: a write of the index under way is abandoned. The
  // store's end without it (a tool's process that lists and ends) still
  // writes the index whole, for the next process.
  std::atomic<bool> quitting = false;
  // What a look that stopped brought into the index, published by the next.
  bool heldBack = false;
  bool indexDirty = false;
  QThreadPool rescans;
  QMutex pendingMutex;
  QSet<QString> pendingFolders;
  std::atomic<bool> refreshQueued = false;
  // Looks at the folders that found a change, once it was published.
  std::atomic<quint64> changesFound = 0;
  // The files reported as left out or read in part, with what they were
  // then: those of the folders as the last scan of each found them.
  QHash<QString, FileStamp> skipped;
  std::atomic<qsizetype> skippedCount = 0;  // skipped.size(), for any thread
  QStringList eventCalendars;  // of `published`, those holding an event; under publishedMutex
  // The calendar folders already rid of the temporaries of cut-short writes.
  QSet<QString> swept;
  // Told the calendar folders after every scan, to keep them watched.
  std::function<void(const QStringList&)> scannedFolders;
  // What reads on the interface thread see: the index after the last scan or write.
  QMutex publishedMutex;
  Index published;
  // Counts the looks at the folder that published something it brought
  // (a first look, or news found), under `publishedMutex`.
  quint64 generation = 0;
  // The oldest count an interface reader was answered with while the index
  // was not fresh, until that reader is told of what came after it.
  std::optional<quint64> untold;
  // The series whose rule ran out of time, by file, stamp and UID: listed
  // once at every later query without following the rule again.
  QMutex slowMutex;
  QSet<QString> slowSeries;
  std::atomic<bool> anySlow = false;

  static QString slowKey(const IndexedCalendar& calendar, const QString& fileName, const IndexedFile& file,
                         const QString& uid) {
    return calendar.path + QLatin1Char('/') + fileName + QLatin1Char('\n') +
           QString::number(file.stamp.modifiedNs) + QLatin1Char(' ') + QString::number(file.stamp.size) +
           QLatin1Char(' ') + QString::number(file.stamp.inode) + QLatin1Char('\n') + uid;
  }

  bool knownSlow(const QString& key) {
    if (!anySlow) return false;
    QMutexLocker lock(&slowMutex);
    return slowSeries.contains(key);
  }

  void rememberSlow(const QString& key, const QString& path, const QString& uid) {
    {
      QMutexLocker lock(&slowMutex);
      if (slowSeries.contains(key)) return;
      slowSeries.insert(key);
      anySlow = true;
    }
    qWarning("Calendriers: règle de répétition trop coûteuse, série montrée une fois : %s (%s)",
             qUtf8Printable(path), qUtf8Printable(uid));
  }

  static bool switchedOff() { return qEnvironmentVariable("KELVARA_DISABLE_EVENTKIT") == QLatin1String("1"); }

  CalendarAccess access() const {
    if (switchedOff()) return CalendarAccess::denied;
    if (root.isEmpty()) return CalendarAccess::notDetermined;
    return readableFolder(root) ? CalendarAccess::granted : CalendarAccess::denied;
  }

  // The folder is there to be read (chosen, used, or found) but cannot be.
  bool unreadable() const {
    return !root.isEmpty() && !switchedOff() && setUp() && access() != CalendarAccess::granted;
  }

  // A folder of calendars, readable or not: one the user chose, one that
  // held calendars, or one that is there.
  bool setUp() const { return rootChosen || rootUsed || QFileInfo::exists(root); }

  // Whether an earlier run kept an index of the folder's calendars, or the
  // folder is a link someone made: set up, wherever it leads now.
  bool knownBefore() const {
    if (QFileInfo(root).isSymLink()) return true;
    return !options.cacheDirectory.isEmpty() &&
           QFileInfo::exists(VdirIndex::indexPath(options.cacheDirectory, canonicalRoot()));
  }

  bool onInterfaceThread() const {
    return options.interfaceThread && QThread::currentThread() == options.interfaceThread;
  }

  QString canonicalRoot() const {
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? root : canonical;
  }

  IcsZones zonesOf(const IndexedFile& file) const { return zonesOf(file.parsed()); }
  IcsZones zonesOf(const IndexedContent& parsed) const { return IcsZones{options.zone, parsed.zones}; }

  static QString identifierFor(const IndexedCalendar& calendar, const QString& fileName, qsizetype uidCount,
                               const QString& uid) {
    QString id = calendar.info.id + QLatin1Char('/') + fileName;
    if (uidCount > 1) id += QLatin1Char('#') + encodedUid(uid);
    return id;
  }

  // `news`: what is published was brought in from the folder.
  void publish(bool news = false) {
    QMutexLocker lock(&publishedMutex);
    published = current();
    if (news) ++generation;
    eventCalendars.clear();
    for (auto c = published.calendars.cbegin(); c != published.calendars.cend(); ++c)
      if (std::any_of(c->files.cbegin(), c->files.cend(), [](const IndexedFile& f) { return f.hasEvents; }))
        eventCalendars.append(c.key());
  }

  // The index as it stands, under `mutex`.
  Index current() const { return Index{calendars, skipped.size()}; }

  // The index for a reader on the interface thread, which is told later
  // when the index is not fresh (see takeUntold).
  Index answerInterface(bool fresh) {
    QMutexLocker lock(&publishedMutex);
    if (!fresh && !untold) untold = generation;
    return published;
  }

  // Whether an interface reader was answered from an index older than the
  // one published since, whoever looked at the folder: it is then told
  // (once), and reads again.
  bool takeUntold() {
    QMutexLocker lock(&publishedMutex);
    if (!untold || *untold == generation) return false;
    untold.reset();
    return true;
  }

  // See EventStore::contentKey: the index a read answered from, every
  // value a listing takes from it (the root and zone too). None for an index
  // made without some files: a read of it is no read of the calendars to
  // know again.
  QByteArray contentKeyOf(const Index& read) const {
    if (anySlow || read.unreadFiles > 0) return {};
    const QMap<QString, IndexedCalendar>& index = read.calendars;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto text = [&hash](const QString& value) {
      const qint64 size = value.size();
      hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
      hash.addData(QByteArrayView(reinterpret_cast<const char*>(value.constData()), size * 2));
    };
    const auto number = [&hash](qint64 value) {
      hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
    };
    text(root);
    hash.addData(VdirIndex::keyFor(options.zone));
    for (const IndexedCalendar& calendar : index) {
      text(calendar.info.id);
      text(calendar.path);
      text(calendar.info.title);
      text(calendar.info.colorHex.value_or(QString()));
      number(qint64(calendar.info.colorHex.has_value()) | qint64(calendar.info.allowsEvents) << 1 |
             qint64(calendar.info.allowsReminders) << 2 | qint64(calendar.info.writable) << 3);
      number(calendar.files.size());
      for (auto file = calendar.files.cbegin(); file != calendar.files.cend(); ++file) {
        text(file.key());
        number(file->stamp.size);
        number(file->stamp.modifiedNs);
        number(qint64(file->stamp.inode));
        number(qint64(file->damaged()));
      }
    }
    return hash.result();
  }

  // `mutex`, for a read or a write from a task of the pool: another thread
  // may be looking at the folder (a first look at thousands of files takes
  // seconds), and this one waits for it without holding a place in the pool.
  std::unique_lock<QMutex> lockFiles() {
    if (!mutex.tryLock()) {
      const WorkerPool::WaitingOnOthers waiting;
      mutex.lock();
    }
    return std::unique_lock<QMutex>(mutex, std::adopt_lock);
  }

  // The index the run before kept, read once, before the first scan needs it.
  void loadIndex() {
    if (indexLoaded) return;
    indexLoaded = true;
    if (options.cacheDirectory.isEmpty()) return;
    Files::removeStaleTemporaries(options.cacheDirectory, nowUtc());
    calendars = VdirIndex::load(VdirIndex::indexPath(options.cacheDirectory, canonicalRoot()),
                                canonicalRoot(), VdirIndex::keyFor(options.zone));
    if (!calendars.isEmpty()) rootUsed = true;
  }

  // The canonical path of a folder under the root that holds a calendar;
  // none for a hidden or oddly named folder, the root itself, or a link
  // leading out of it.
  static std::optional<QString> calendarFolderPath(const QFileInfo& folder, const QString& base) {
    const QString id = folder.fileName();
    if (id.startsWith(QLatin1Char('.')) || !isSafeSegment(id)) return std::nullopt;
    const QString path = folder.canonicalFilePath();
    if (path == base || !PathSafety::staysUnder(base, path)) return std::nullopt;
    return path;
  }

  // The calendar folders under the root now, as a scan finds them.
  QStringList calendarFoldersNow() const {
    QStringList out;
    const QString base = canonicalRoot();
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& folder : folders)
      if (const std::optional<QString> path = calendarFolderPath(folder, base)) out.append(*path);
    return out;
  }

  // Whether a look at the folder must end now: the store stops, or the
  // read it is made for is no longer wanted.
  bool stopAsked(const std::atomic<bool>* cancelled) const {
    return stopping.load(std::memory_order_relaxed) || (cancelled && cancelled->load(std::memory_order_relaxed));
  }

  // Scans the calendar folders (all, or the one given) against the index.
  // Returns whether anything differs from what was known. A folder gone or
  // locked is not read as empty: what was read of it stays until it can be
  // read again (the store says it cannot). Asked to stop (stopAsked), it ends
  // before its next file: the files read so far stay in the index, which is
  // neither published nor taken for a look at every file (the next read
  // looks again, and reads only what this one did not).
  bool scan(const std::optional<QString>& onlyFolder = std::nullopt, const std::atomic<bool>* cancelled = nullptr) {
    if (stopAsked(cancelled)) return false;
    if (access() != CalendarAccess::granted) return false;
    scanning = true;
    const auto ended = qScopeGuard([this] { scanning = false; });
    const bool firstLook = !scanned;
    // Cleared before anything is read: a reset that comes while this scan
    // runs may concern a file it has already passed, and must stay asked.
    stale = false;
    const quint64 watchesNow = watchesAdded;
    loadIndex();
    bool changed = std::exchange(heldBack, false);
    const QString base = canonicalRoot();
    const QFileInfoList folders =
        QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    // Each calendar folder is looked at side by side (a root can hold a
    // thousand of them, each a few dozen system calls at every load), then
    // its files, those of every folder side by side, then each folder is
    // taken into the index one after another.
    QList<FolderLook> looks = WorkerPool::blockingMapped<FolderLook>(folders, [&](const QFileInfo& folder) {
      FolderLook look;
      if (stopAsked(cancelled)) return look;
      look.id = folder.fileName();
      const std::optional<QString> path = calendarFolderPath(folder, base);
      if (!path) return look;
      look.path = *path;
      look.present = true;
      const auto known = std::as_const(calendars).constFind(look.id);
      const IndexedCalendar* calendar = known == calendars.cend() ? nullptr : &*known;
      if (onlyFolder && *onlyFolder != look.path && calendar && calendar->path == look.path && scanned)
        return look;
      lookAt(look, calendar, base);
      return look;
    });
    stampFilesOf(looks, base);
    const auto stopped = [&] {
      if (!stopAsked(cancelled)) return false;
      indexDirty |= changed;
      heldBack = changed;
      stale = true;
      return true;
    };
    if (stopped()) return false;
    QSet<QString> present;
    for (FolderLook& look : looks) {
      if (!look.present) continue;
      present.insert(look.id);
      auto it = calendars.find(look.id);
      if (it == calendars.end()) {
        it = calendars.insert(look.id, IndexedCalendar{});
        it->info.id = look.id;
        changed = true;
      }
      if (!look.looked) continue;
      swept.insert(look.path);
      changed |= scanCalendar(*it, std::move(look), base, cancelled);
      if (stopped()) return false;
    }
    for (auto it = calendars.begin(); it != calendars.end();) {
      if (!present.contains(it.key())) {
        forgetSkipped(it->path, {});
        it = calendars.erase(it);
        changed = true;
      } else {
        ++it;
      }
    }
    skippedCount = skipped.size();
    scanned = true;
    if (!calendars.isEmpty()) rootUsed = true;
    if (scannedFolders) {
      QStringList paths;
      for (const IndexedCalendar& c : std::as_const(calendars)) paths.append(c.path);
      scannedFolders(paths);
    }
    indexDirty |= changed;
    publish(changed || firstLook);
    if (changed) ++changesFound;
    if (!onlyFolder) watchesLookedAfter = watchesNow;
    return changed;
  }

  // What a look at one calendar folder found, before the index takes it in.
  struct FolderLook {
    QString id;
    QString path;          // canonical
    bool present = false;  // a calendar folder under the root
    bool looked = false;   // looked at by this scan
    bool sameNames = false;
    QStringList names;
    std::optional<FolderStamp> listed;
    QList<std::optional<FileStamp>> found;  // of each name
    QString title;                          // as the folder's files say
    QString color;
    bool writable = false;
  };

  // Looks at the folder of `calendar` (none: a calendar seen for the first
  // time) without changing the index: any thread, many folders at once.
  void lookAt(FolderLook& look, const IndexedCalendar* calendar, const QString& base) const {
    look.looked = true;
    const QString& path = look.path;
    const bool moved = !calendar || calendar->path != path;
    const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto closeFolder = qScopeGuard([folder] {
      if (folder >= 0) ::close(folder);
    });
    // The names of the files are read again only when the folder changed
    // since they were last read (a file added, removed or renamed).
    const std::optional<FolderStamp> folderNow =
        calendar && calendar->listed && !moved ? VdirIndex::folderStampOf(folder) : std::nullopt;
    look.sameNames = folderNow && folderNow == calendar->listed;
    // Once a run: a write that a kill cut short left its temporary there
    // (none when the names are those of a read that saw none).
    if (!look.sameNames && !swept.contains(path)) Files::removeStaleTemporaries(path, nowUtc());
    look.title = readSmallTextAt(folder, base, path, "displayname");
    look.color = readSmallTextAt(folder, base, path, "color");
    look.writable = writable(path);
    look.names = look.sameNames ? calendar->files.keys()
                                : icsFileNames(path, &look.listed, options.folderSettledAfterMs);
    if (look.sameNames) look.listed = calendar->listed;
  }

  // A look at a folder looks at every file in it (one written in place
  // leaves its folder as it was): the files of all the folders looked at,
  // side by side, since a root holds a few folders of thousands of files.
  static void stampFilesOf(QList<FolderLook>& looks, const QString& base) {
    QList<VdirIndex::FolderNames> folders;
    for (const FolderLook& look : std::as_const(looks))
      if (look.looked) folders.append({look.path, look.names});
    QList<QList<std::optional<FileStamp>>> found = VdirIndex::stampsOf(folders, base);
    qsizetype next = 0;
    for (FolderLook& look : looks)
      if (look.looked) look.found = std::move(found[next++]);
  }

  bool scanCalendar(IndexedCalendar& calendar, FolderLook look, const QString& base,
                    const std::atomic<bool>* cancelled) {
    const QString& path = look.path;
    bool changed = calendar.path != path;
    const bool sameNames = look.sameNames;
    calendar.path = path;
    StoreCalendar info = calendar.info;
    const QString& title = look.title;
    info.title = title.isEmpty() ? calendar.info.id : title.section(QLatin1Char('\n'), 0, 0).trimmed();
    info.colorHex = colorFrom(look.color);
    info.writable = look.writable;

    // The files seen (when the names were read), or those gone (when not).
    QSet<QString> present;
    QStringList gone;
    QStringList toRead;
    QList<FileStamp> stamps;
    std::optional<FolderStamp> listed = look.listed;
    const QStringList& names = look.names;
    const QList<std::optional<FileStamp>>& found = look.found;
    // The same names in the same order: each file's entry is the next one.
    // (Looked at through const iterators: the published index shares the
    // files, and a scan that finds nothing new copies none of them.)
    const auto& files = std::as_const(calendar.files);
    auto known = sameNames ? files.begin() : files.end();
    for (qsizetype n = 0; n < names.size(); ++n) {
      const QString& name = names.at(n);
      const std::optional<FileStamp>& stamp = found.at(n);
      auto it = sameNames ? known++ : files.end();
      if (!stamp || stamp->size > IcsText::kLargestFile) {
        // Not among the files of the index once this scan is done: the
        // names are read again at the next.
        listed.reset();
        if (sameNames) gone.append(name);
        if (stamp)
          report(path + QLatin1Char('/') + name, *stamp, QStringLiteral("ignoré (trop grand)"));
        else
          skipped.remove(path + QLatin1Char('/') + name);  // gone since, or a link to nothing
        continue;
      }
      if (!sameNames) {
        present.insert(name);
        it = files.find(name);
      }
      if (it != files.end() && it->stamp == *stamp && !it->damaged()) continue;
      toRead.append(name);
      stamps.append(*stamp);
    }
    // A folder seen for the first time holds thousands of files: they are
    // read and parsed side by side. Each keeps what it parsed, encoded as
    // the index keeps it, neither the bytes nor the parsed values: a
    // folder's worth of either would double what a first scan holds.
    struct Read {
      std::optional<FileStamp> stamp;
      QString problem;
      IcsText::Notes notes;
      IndexedFile entry;
      bool stopped = false;  // not read: the look was asked to stop
    };
    EncodedEntries encoded;
    const int folder =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    QList<Read> reads = WorkerPool::blockingMapped<Read>(toRead, [&](const QString& name) {
      Read r;
      if (stopAsked(cancelled)) {
        r.stopped = true;
        return r;
      }
      if (options.beforeRead) options.beforeRead(path + QLatin1Char('/') + name);
      IcsFileBytes read;
      const FolderRead at =
          folder >= 0 ? readIcsFileAt(folder, name, &read, &r.problem) : FolderRead::elsewhere;
      if (at == FolderRead::refused) return r;
      if (at == FolderRead::elsewhere) {
        auto bytes = readIcsFile(base, path + QLatin1Char('/') + name, &r.problem);
        if (!bytes) return r;
        read = std::move(*bytes);
      }
      r.stamp = read.stamp;
      r.entry.setEncodedContent(IcsReader::parse(read.bytes, &r.notes), encoded);
      return r;
    });
    if (folder >= 0) ::close(folder);
    for (qsizetype i = 0; i < toRead.size(); ++i) {
      const QString& name = toRead.at(i);
      const QString filePath = path + QLatin1Char('/') + name;
      Read& r = reads[i];
      if (!r.stamp) {
        // Its names are read again at the next look, and so is the file.
        listed.reset();
        if (!r.stopped) report(filePath, stamps.at(i), QStringLiteral("ignoré (%1)").arg(r.problem));
        continue;
      }
      skipped.remove(filePath);
      // Kept in the index as it is, so read (and reported) again only once
      // it changes.
      const FileStamp& stamp = *r.stamp;
      if (r.notes.refused) {
        report(filePath, stamp, QStringLiteral("ignoré (%1)").arg(r.notes.warning));
      } else if (!r.notes.warning.isEmpty()) {
        report(filePath, stamp, QStringLiteral("lu en partie (%1)").arg(r.notes.warning));
      } else if (!r.entry.hasEvents && !r.entry.hasTodos && stamp.size > 0) {
        report(filePath, stamp, QStringLiteral("ignoré (aucun événement ni tâche lisible)"));
      }
      r.entry.stamp = stamp;
      calendar.files.insert(name, std::move(r.entry));
      changed = true;
    }
    if (!sameNames) {
      for (auto it = files.keyBegin(); it != files.keyEnd(); ++it)
        if (!present.contains(*it)) gone.append(*it);
    }
    for (const QString& name : std::as_const(gone)) changed |= calendar.files.remove(name) > 0;
    // A file reported before that is no longer there is no longer left out.
    forgetSkipped(path, QSet<QString>(names.cbegin(), names.cend()));
    bool hasEvents = false, hasTodos = false;
    for (const IndexedFile& f : std::as_const(calendar.files)) {
      hasEvents |= f.hasEvents;
      hasTodos |= f.hasTodos;
    }
    // Worth keeping for the next process, though nothing it lists differs.
    if (listed != calendar.listed) indexDirty = true;
    calendar.listed = listed;
    info.allowsEvents = hasEvents || !hasTodos;
    info.allowsReminders = hasTodos || !hasEvents;
    changed |= !(info == calendar.info);
    calendar.info = info;
    return changed;
  }

  // The reported files of the calendar folder `folder` whose names are not
  // among `names`.
  void forgetSkipped(const QString& folder, const QSet<QString>& names) {
    const QString prefix = folder + QLatin1Char('/');
    for (auto it = skipped.begin(); it != skipped.end();) {
      if (it.key().startsWith(prefix) && !names.contains(it.key().mid(prefix.size())))
        it = skipped.erase(it);
      else
        ++it;
    }
  }

  // A file left out (or read only in part) is told once, and again only
  // after it changed.
  void report(const QString& path, const FileStamp& stamp, const QString& what) {
    const auto it = skipped.constFind(path);
    if (it != skipped.constEnd() && *it == stamp) return;
    skipped.insert(path, stamp);
    qWarning("Calendriers: fichier .ics %s : %s", qUtf8Printable(what), qUtf8Printable(path));
  }

  void ensureFresh(const std::atomic<bool>* cancelled = nullptr) {
    if (!scanned || stale) scan(std::nullopt, cancelled);
  }

  // Writing the index takes longer than reading a week: it is done after the
  // answer, on the store's worker, from a copy taken under `mutex` and
  // written without it, so that neither a scan nor a write waits for it.
  // A quit abandons the write under way (see stop()).
  struct IndexSave {
    QString file;
    QString root;
    QByteArray key;
    QMap<QString, IndexedCalendar> calendars;
    std::function<bool()> stopped;

    void write() const {
      if (!file.isEmpty()) VdirIndex::save(file, root, key, calendars, stopped);
    }
  };
  IndexSave takeIndexSave() {
    if (!indexDirty || options.cacheDirectory.isEmpty()) return {};
    indexDirty = false;
    // Asked on the store's worker, which the store's end waits for.
    auto stopped = [this] {
      if (options.whileIndexWritten) options.whileIndexWritten();
      return quitting.load();
    };
    return {VdirIndex::indexPath(options.cacheDirectory, canonicalRoot()), canonicalRoot(),
            VdirIndex::keyFor(options.zone), withoutSkipped(calendars), std::move(stopped)};
  }

  // The index without the files left out or read in part: the next run
  // reads (and reports) them again, and so knows them for what they are.
  QMap<QString, IndexedCalendar> withoutSkipped(QMap<QString, IndexedCalendar> index) const {
    if (skipped.isEmpty()) return index;
    for (IndexedCalendar& calendar : index) {
      const QString prefix = calendar.path + QLatin1Char('/');
      for (auto it = skipped.cbegin(); it != skipped.cend(); ++it) {
        if (!it.key().startsWith(prefix)) continue;
        calendar.files.remove(it.key().mid(prefix.size()));
        // Its names are no longer all in the index: read again next time.
        calendar.listed.reset();
      }
    }
    return index;
  }

  // The file and UID an identifier names: "<calendar>/<file>" for a file's
  // only (or first) UID, "<calendar>/<file>#<encoded UID>" otherwise.
  // For a write, `own` detaches the map first, so that what is written
  // through the result never reaches a copy handed to readers.
  static std::optional<Resolved> resolve(QMap<QString, IndexedCalendar>& index, const QString& identifier,
                                         bool own = true) {
    const qsizetype slash = identifier.indexOf(QLatin1Char('/'));
    if (slash <= 0) return std::nullopt;
    if (own) index.detach();
    auto cal = std::as_const(index).find(identifier.left(slash));
    if (cal == index.cend()) return std::nullopt;
    const QString rest = identifier.mid(slash + 1);
    if (auto f = cal->files.constFind(rest); f != cal->files.constEnd()) {
      QString uid;
      const IcsFile& content = f->parsed().content;
      if (!content.events.isEmpty())
        uid = content.events.first().uid;
      else if (!content.todos.isEmpty())
        uid = content.todos.first().uid;
      return Resolved{const_cast<IndexedCalendar*>(&*cal), rest, uid};
    }
    const qsizetype hash = rest.lastIndexOf(QLatin1Char('#'));
    if (hash <= 0) return std::nullopt;
    const QString name = rest.left(hash);
    auto f = cal->files.constFind(name);
    if (f == cal->files.constEnd()) return std::nullopt;
    const QString written = rest.mid(hash + 1);
    const QString uid = decodedUid(written);
    auto holds = [&](const QString& u) {
      const IcsFile& content = f->parsed().content;
      return std::any_of(content.events.cbegin(), content.events.cend(),
                         [&](const IcsEvent& e) { return e.uid == u; }) ||
             std::any_of(content.todos.cbegin(), content.todos.cend(),
                         [&](const IcsTodo& t) { return t.uid == u; });
    };
    // Identifiers kept from before UIDs were encoded hold the UID as it is.
    IndexedCalendar* calendar = const_cast<IndexedCalendar*>(&*cal);
    if (!holds(uid) && holds(written)) return Resolved{calendar, name, written};
    return Resolved{calendar, name, uid};
  }

  QString filePath(const IndexedCalendar& calendar, const QString& fileName) const {
    const QString path = calendar.path + QLatin1Char('/') + fileName;
    // Every path the store writes or removes stays under the root.
    if (!isSafeSegment(fileName) || !PathSafety::staysUnder(canonicalRoot(), path)) {
      throw failure(EventStoreError::Kind::invalid);
    }
    return path;
  }

  IndexedCalendar& calendarForWrite(const QString& id) {
    auto it = calendars.find(id);
    if (it == calendars.end()) throw failure(EventStoreError::Kind::noCalendar);
    if (!writable(it->path)) throw failure(EventStoreError::Kind::readOnly);
    return *it;
  }

  // --- committing files ---------------------------------------------------

  // One file a write replaces, creates or removes.
  struct FileChange {
    IndexedCalendar* calendar;
    QString fileName;
    std::optional<QByteArray> text;     // none: remove the file
    std::optional<FileStamp> expected;  // the stamp it was read with; none for a new file
  };

  // A new file takes the mode of the calendar's other files: a folder a
  // sync tool or another client fills is usually 0644, one kept private
  // 0600. Without another file, 0644. The owner can always read and write
  // it; nobody can run it.
  QFileDevice::Permissions newFileMode(const IndexedCalendar& calendar) const {
    constexpr QFileDevice::Permissions kReadAndWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                       QFileDevice::ReadOther | QFileDevice::WriteOther;
    int looked = 0;
    for (auto it = calendar.files.cbegin(); it != calendar.files.cend() && looked < 16; ++it, ++looked) {
      const QFileInfo sibling(filePath(calendar, it.key()));
      if (sibling.isFile()) return (sibling.permissions() & kReadAndWrite) | Files::kPrivateFile;
    }
    return Files::kPrivateFile | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  }

  // Atomic: readers see the old text or the new one, never a part. The file
  // is replaced only if it still has the stamp it was read with, and a new
  // file never replaces one that appeared meanwhile. A file keeps its
  // permissions; a new one takes the calendar's usual mode.
  void commitOne(const FileChange& change) {
    IndexedCalendar& calendar = *change.calendar;
    const QString path = filePath(calendar, change.fileName);
    const QByteArray native = QFile::encodeName(path);
    if (change.expected && options.beforeReplace) options.beforeReplace(path);
    if (!change.text) {
      if (VdirIndex::stampOf(path, canonicalRoot()) != change.expected) throw FileChangedMeanwhile{};
      if (::unlink(native.constData()) != 0) throw failure(EventStoreError::Kind::io);
      calendar.files.remove(change.fileName);
      return;
    }
    const auto permissions = change.expected ? QFileInfo(path).permissions() : newFileMode(calendar);
    // Removed with its holder unless put in place.
    Files::Temporary temporary = writeTemporary(path, *change.text, permissions);
    if (!temporary.isHeld()) throw failure(EventStoreError::Kind::io);
    const QByteArray nativeTemporary = QFile::encodeName(temporary.path());
    if (change.expected) {
      // The last look before the replace: a sync tool's write since our read
      // is never overwritten.
      if (VdirIndex::stampOf(path, canonicalRoot()) != change.expected) throw FileChangedMeanwhile{};
      if (::rename(nativeTemporary.constData(), native.constData()) != 0)
        throw failure(EventStoreError::Kind::io);
      temporary.placed();
    } else {
      const int linked = ::link(nativeTemporary.constData(), native.constData());
      const int error = errno;
      temporary.discard();
      if (linked != 0) {
        if (error == EEXIST) throw FileChangedMeanwhile{};
        throw failure(EventStoreError::Kind::io);
      }
    }
    syncFolder(calendar.path);
    remember(calendar, change.fileName, *change.text);
  }

  // The changes in order; when a later one fails, the files the earlier ones
  // created are removed again.
  void commit(const QList<FileChange>& changes) {
    QList<const FileChange*> created;
    try {
      for (const FileChange& change : changes) {
        commitOne(change);
        if (!change.expected && change.text) created.append(&change);
      }
    } catch (...) {
      for (const FileChange* c : created) {
        QFile::remove(filePath(*c->calendar, c->fileName));
        c->calendar->files.remove(c->fileName);
      }
      publish();
      throw;
    }
    publish();
  }

  // Runs a write until it finds its files as it read them.
  template <class Write>
  auto withRetries(Write write) {
    for (int attempt = 1;; ++attempt) {
      try {
        return write();
      } catch (const FileChangedMeanwhile&) {
        if (attempt >= kWriteAttempts) throw failure(EventStoreError::Kind::conflict);
      }
    }
  }

  // Our own writes go into the index at once, so the rescan that the folder
  // watch triggers finds nothing new and raises no change.
  void remember(IndexedCalendar& calendar, const QString& fileName, const QByteArray& text) {
    IndexedFile entry;
    if (auto stamp = VdirIndex::stampOf(calendar.path + QLatin1Char('/') + fileName, canonicalRoot())) {
      entry.stamp = *stamp;
    }
    entry.setContent(IcsReader::parse(text));
    calendar.files.insert(fileName, std::move(entry));
  }

  // A UID never picks a path: it is reduced to one safe file-name segment.
  QString newFileName(const IndexedCalendar& calendar, const QString& uid) const {
    const QString stem = PathSafety::segment(uid);
    QString name = stem + QStringLiteral(".ics");
    for (int n = 2; calendar.files.contains(name) || QFile::exists(calendar.path + QLatin1Char('/') + name);
         ++n) {
      name = stem + QStringLiteral("-%1.ics").arg(n);
    }
    return name;
  }

  StoreEvent toStoreEvent(const IndexedCalendar& calendar, const QString& fileName, const IndexedFile& file,
                          const IcsSeries& series, const IcsOccurrence& occurrence) const {
    return toStoreEvent(calendar, fileName, file, file.parsed(), zonesOf(file), series, occurrence);
  }
  StoreEvent toStoreEvent(const IndexedCalendar& calendar, const QString& fileName, const IndexedFile& file,
                          const IndexedContent& parsed, const IcsZones& zones, const IcsSeries& series,
                          const IcsOccurrence& occurrence) const {
    return EventMapping::storeEvent(parsed.content, series, occurrence,
                                    identifierFor(calendar, fileName, file.uidCount, series.uid),
                                    calendar.info.id, zones);
  }

  // --- writes -------------------------------------------------------------

  static IcsText textFor(const QByteArray& bytes) {
    IcsText::Notes notes;
    IcsText doc = IcsText::parse(bytes, &notes);
    // A file the store does not read is never rewritten.
    if (notes.refused) throw failure(EventStoreError::Kind::invalid);
    return doc;
  }

  // A new file of one calendar holding the zones of `from` (when given).
  // A file for components taken from `from`: its calendar's own lines
  // (CALSCALE, a client's X- properties) and its zone definitions, as written.
  static IcsText newFileWithZones(const IcsText* from) {
    IcsText out = IcsText::newCalendar();
    if (from) {
      out.endLinesAs(*from);
      IcsText::Component* calendar = out.calendars().first();
      if (const QList<IcsText::Component*> own = from->calendars(); !own.isEmpty()) {
        // Line for line, each as it was read; ours only where it had none.
        std::vector<IcsText::Node> lines;
        for (const IcsText::Node& n : own.first()->nodes)
          if (!n.component) lines.emplace_back(n.line);
        for (const char* name : {"VERSION", "PRODID"}) {
          if (!own.first()->property(name)) lines.emplace_back(IcsText::Line{calendar->property(name)->text(), {}});
        }
        calendar->nodes = std::move(lines);
      }
      for (const IcsText::Component* z : from->items("VTIMEZONE")) calendar->insert(z->clone());
    }
    return out;
  }

  // A series' rule following its start moved from one instant to another
  // (`shift` seconds): its end and the days it repeats on move with it, so
  // that the series keeps every occurrence it had, each moved as the start
  // was. The days are those of the series' own calendar, whole days or hours.
  static void followStart(IcsText::Component* c, const IcsTime& seriesStart, const QDateTime& from,
                          const QDateTime& to, qint64 shift, const IcsZones& zones) {
    const IcsZone zone = zones.zoneOf(seriesStart);
    const QDate fromDay = zone.local(from).date();
    const QDate toDay = zone.local(to).date();
    IcsWriter::shiftRuleUntil(c, seriesStart, shift, fromDay.daysTo(toDay), zones);
    IcsWriter::moveRuleDays(c, fromDay, toDay);
  }

  QString create(const StoreEvent& wanted) {
    calendarForWrite(wanted.calendarId);
    const QString uid = wanted.uid.trimmed().isEmpty()
                            ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                            : wanted.uid;
    return withRetries([&] {
      // Taken again on each try: a failed try published (shared) the index.
      IndexedCalendar& calendar = calendarForWrite(wanted.calendarId);
      const QString fileName = newFileName(calendar, uid);
      const IcsZones zones{options.zone, {}};
      const QDateTime now = nowUtc();
      IcsText doc = IcsText::newCalendar();
      IcsText::Component* c = doc.calendars().first()->insert(IcsText::Component::make("VEVENT"));
      IcsWriter::setUid(c, uid);
      IcsWriter::applyChanges(doc, c, wanted, StoreEvent{}, zones);
      if (wanted.recurrence) IcsWriter::setRecurrence(c, wanted.recurrence, wanted.allDay, options.zone);
      c->set(IcsProperty::make("CREATED", now.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1()));
      IcsWriter::stamp(c, now, false);
      commit({FileChange{&calendar, fileName, doc.serialize(), std::nullopt}});
      return identifierFor(calendar, fileName, calendar.files[fileName].uidCount, uid);
    });
  }

  struct Target {
    Resolved where;
    QString path;
    QByteArray text;
    FileStamp stamp;
    IcsFile fresh;
    IcsZones zones;
    IcsSeries series;
    IcsOccurrence occurrence;
    StoreEvent current;
  };

  // Reads the file anew (a sync tool may have changed it since the last
  // scan) and finds the occurrence the caller means.
  Target locate(const StoreEvent& event) {
    auto where = resolve(calendars, event.identifier);
    if (!where) throw failure(EventStoreError::Kind::notFound);
    Target t;
    t.where = *where;
    t.path = filePath(*where->calendar, where->fileName);
    if (!writable(where->calendar->path) || !writable(t.path)) throw failure(EventStoreError::Kind::readOnly);
    const auto read = readIcsFile(canonicalRoot(), t.path);
    if (!read) throw failure(EventStoreError::Kind::notFound);
    t.text = read->bytes;
    t.stamp = read->stamp;
    t.fresh = IcsReader::parse(t.text);
    t.zones = IcsZones{options.zone, IcsZones::fromRules(t.fresh.zones)};
    bool found = false;
    for (const IcsSeries& s : IcsExpansion::series(t.fresh)) {
      if (s.uid == where->uid) {
        t.series = s;
        found = true;
      }
    }
    if (!found) throw failure(EventStoreError::Kind::notFound);
    std::optional<IcsOccurrence> occurrence;
    if (event.occurrenceDate && IcsExpansion::repeats(t.fresh, t.series)) {
      occurrence = IcsExpansion::occurrenceAt(t.fresh, t.series, *event.occurrenceDate, t.zones);
    } else {
      occurrence = IcsExpansion::firstOccurrence(t.fresh, t.series, t.zones);
    }
    if (!occurrence) throw failure(EventStoreError::Kind::notFound);
    t.occurrence = *occurrence;
    t.current = EventMapping::storeEvent(
        t.fresh, t.series, t.occurrence,
        identifierFor(*where->calendar, where->fileName, uidCountOf(t.fresh), where->uid),
        where->calendar->info.id, t.zones);
    return t;
  }

  // The master's own occurrence at an original start, ignoring any override.
  StoreEvent masterAt(const Target& t, const QDateTime& occurrenceDate) const {
    const IcsEvent& m = t.fresh.events.at(*t.series.master);
    const IcsTime wall = t.zones.sameKindAt(m.start, occurrenceDate);
    IcsOccurrence o{*t.series.master, occurrenceDate, IcsExpansion::endFor(m, wall, occurrenceDate, t.zones),
                    occurrenceDate, false};
    return EventMapping::storeEvent(t.fresh, t.series, o, t.current.identifier, t.current.calendarId,
                                    t.zones);
  }

  // The caller's changes (the fields of `wanted` that differ from what the
  // first try read) made onto the event as the file has it now.
  static StoreEvent changesOnto(const StoreEvent& now, const StoreEvent& read, const StoreEvent& wanted) {
    StoreEvent out = now;
    auto take = [&](auto member) {
      if (!(wanted.*member == read.*member)) out.*member = wanted.*member;
    };
    take(&StoreEvent::calendarId);
    take(&StoreEvent::title);
    take(&StoreEvent::location);
    take(&StoreEvent::notes);
    take(&StoreEvent::url);
    take(&StoreEvent::start);
    take(&StoreEvent::end);
    take(&StoreEvent::allDay);
    take(&StoreEvent::timeZone);
    take(&StoreEvent::attendees);
    take(&StoreEvent::organizer);
    take(&StoreEvent::alarms);
    take(&StoreEvent::availability);
    take(&StoreEvent::geo);
    take(&StoreEvent::recurrence);
    return out;
  }

  QString save(const StoreEvent& wanted, EventSpan span) {
    if (wanted.identifier.isEmpty()) return create(wanted);
    // What the first try read: a later try, after another program changed
    // the file, makes only the caller's changes and keeps the other
    // program's.
    std::optional<StoreEvent> firstRead;
    return withRetries([&] { return saveOnce(wanted, span, firstRead); });
  }

  QString saveOnce(const StoreEvent& asked, EventSpan span, std::optional<StoreEvent>& firstRead) {
    Target t = locate(asked);
    if (!firstRead) firstRead = t.current;
    const StoreEvent wanted = changesOnto(t.current, *firstRead, asked);
    IndexedCalendar& source = *t.where.calendar;
    IndexedCalendar& target = wanted.calendarId.isEmpty() || wanted.calendarId == source.info.id
                                  ? source
                                  : calendarForWrite(wanted.calendarId);
    const bool moving = &target != &source;
    const bool repeating = IcsExpansion::repeats(t.fresh, t.series);
    const QDateTime occurrenceDate = t.occurrence.occurrenceDate;
    const IcsZones& zones = t.zones;
    const QString& uid = t.where.uid;
    IcsText doc = textFor(t.text);
    const QDateTime now = nowUtc();

    if (!repeating) {
      IcsText::Component* c = t.occurrence.detached ? IcsWriter::overrideAt(doc, uid, occurrenceDate, zones)
                                                    : IcsWriter::master(doc, uid);
      if (!c) throw failure(EventStoreError::Kind::notFound);
      bool significant = IcsWriter::applyChanges(doc, c, wanted, t.current, zones);
      if (wanted.recurrence != t.current.recurrence && !t.occurrence.detached) {
        IcsWriter::setRecurrence(c, wanted.recurrence, wanted.allDay, options.zone);
        significant = true;
      }
      IcsWriter::stamp(c, now, significant);
      return finish(t, doc, target, moving);
    }

    if (span == EventSpan::thisEvent || !t.series.master) {
      if (moving) throw failure(EventStoreError::Kind::invalid);
      IcsText::Component* c = IcsWriter::overrideAt(doc, uid, occurrenceDate, zones);
      if (!c) c = addOverride(doc, t);
      IcsWriter::stamp(c, now, IcsWriter::applyChanges(doc, c, wanted, t.current, zones));
      return finish(t, doc, target, false);
    }

    IcsText::Component* master = IcsWriter::master(doc, uid);
    if (!master) throw failure(EventStoreError::Kind::notFound);
    const IcsEvent& m = t.fresh.events.at(*t.series.master);
    const QDateTime seriesStart = zones.toInstant(m.start);
    const qint64 delta = t.current.start.secsTo(wanted.start);
    const bool recurrenceChanged = wanted.recurrence != t.current.recurrence;

    if (occurrenceDate <= seriesStart) {
      // The whole series changes; its later dates follow the first one.
      const StoreEvent masterCurrent = masterAt(t, seriesStart);
      StoreEvent masterWanted = wanted;
      masterWanted.start = masterCurrent.start.addSecs(delta);
      masterWanted.end =
          masterWanted.start.addSecs(t.occurrence.detached ? masterCurrent.start.secsTo(masterCurrent.end)
                                                           : wanted.start.secsTo(wanted.end));
      bool significant = IcsWriter::applyChanges(doc, master, masterWanted, masterCurrent, zones);
      if (delta != 0) shiftSeriesDates(doc, master, t, delta);
      if (t.occurrence.detached) {
        if (IcsText::Component* o = IcsWriter::overrideAt(doc, uid, occurrenceDate.addSecs(delta), zones)) {
          IcsWriter::stamp(o, now, IcsWriter::applyChanges(doc, o, wanted, t.current, zones));
        }
      }
      if (recurrenceChanged) {
        IcsWriter::setRecurrence(master, wanted.recurrence, wanted.allDay, options.zone);
        significant = true;
      } else {
        followStart(master, m.start, masterCurrent.start, masterWanted.start, delta, zones);
      }
      IcsWriter::stamp(master, now, significant);
      return finish(t, doc, target, moving);
    }

    // A later occurrence: the series stops before it and a new series, with
    // a UID of its own, carries it and what follows.
    const QString newUid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    IcsText split = newFileWithZones(&doc);
    IcsText::Component* head = split.calendars().first()->insert(master->clone());
    IcsWriter::setUid(head, newUid);
    head->removeAll("EXDATE");
    head->removeAll("RDATE");
    // The count the series is read with, whatever else its text holds.
    if (m.rule.count > 0)
      IcsWriter::setRuleCount(head,
                              qint64(m.rule.count) - IcsExpansion::countBefore(m, occurrenceDate, zones));
    const StoreEvent headCurrent = masterAt(t, occurrenceDate);
    StoreEvent headWanted = wanted;
    headWanted.start = occurrenceDate.addSecs(delta);
    headWanted.end = headWanted.start.addSecs(
        t.occurrence.detached ? headCurrent.start.secsTo(headCurrent.end) : wanted.start.secsTo(wanted.end));
    // The new series starts where the occurrence is: its own start written in
    // full, then the caller's changes on top.
    StoreEvent unsetTimes = headCurrent;
    unsetTimes.start = QDateTime();
    IcsWriter::applyChanges(split, head, headWanted, unsetTimes, zones);
    if (recurrenceChanged) {
      IcsWriter::setRecurrence(head, wanted.recurrence, wanted.allDay, options.zone);
    } else {
      followStart(head, m.start, occurrenceDate, headWanted.start, delta, zones);
    }
    for (const char* name : {"EXDATE", "RDATE"}) {
      IcsWriter::moveDatesFrom(master, name, occurrenceDate, zones, head, delta);
    }
    for (IcsText::Component* o : IcsWriter::overrides(doc, uid)) {
      const auto rid = IcsWriter::recurrenceInstant(o, zones);
      if (!rid || *rid < occurrenceDate) continue;
      const auto ridTime = IcsWriter::timeOf(*o->property("RECURRENCE-ID"));
      std::unique_ptr<IcsText::Component> moved = doc.parentOf(o)->take(o);
      IcsText::Component* placed = split.calendars().first()->insert(std::move(moved));
      IcsWriter::setUid(placed, newUid);
      IcsWriter::setTime(split, placed, "RECURRENCE-ID", zones.sameKindAt(*ridTime, rid->addSecs(delta)),
                         zones);
      const bool significant =
          *rid == occurrenceDate && IcsWriter::applyChanges(split, placed, wanted, t.current, zones);
      IcsWriter::stamp(placed, now, significant);
    }
    // The alarms go with the new series as its own.
    IcsWriter::renewAlarmIds(split.items("VEVENT", newUid));
    IcsWriter::endRuleBefore(master, m.start, occurrenceDate, zones);
    IcsWriter::stamp(master, now, true);
    IcsWriter::stamp(head, now, true);

    // A file of broken structure or lines the calendar reader takes in a
    // form this writer does not (a rule without its colon) may read back as
    // nothing once cut in two, or with the series running on: such a split
    // is refused, never written.
    const QByteArray headText = split.serialize();
    const QByteArray sourceText = doc.serialize();
    if (!startsAt(headText, newUid, headWanted.start) || !endsBefore(sourceText, t, occurrenceDate))
      throw failure(EventStoreError::Kind::invalid);
    const QString headName = newFileName(target, newUid);
    commit({FileChange{&target, headName, headText, std::nullopt},
            FileChange{&source, t.where.fileName, sourceText, t.stamp}});
    return identifierFor(target, headName, target.files[headName].uidCount, newUid);
  }

  // Whether the text reads back with the series of that UID starting at
  // `start` (its first occurrence there, changed or not).
  bool startsAt(const QByteArray& text, const QString& uid, const QDateTime& start) const {
    const IcsFile file = IcsReader::parse(text);
    const IcsZones zones{options.zone, IcsZones::fromRules(file.zones)};
    for (const IcsSeries& s : IcsExpansion::series(file)) {
      if (s.uid != uid || !s.master) continue;
      return zones.toInstant(file.events.at(*s.master).start) == start;
    }
    return false;
  }

  // Whether the text reads back with the series of `t` holding, over the
  // year on either side of `limit`, exactly the occurrences it had before
  // `limit` and none from it on, as ending it there was meant to. Read as
  // the calendar reader reads the rule, whatever its text: a part it took in
  // one way alone may read in another beside a new end. A series too dense
  // to follow there is taken as it reads.
  bool endsBefore(const QByteArray& text, const Target& t, const QDateTime& limit) const {
    const IcsFile file = IcsReader::parse(text);
    const IcsZones zones{options.zone, IcsZones::fromRules(file.zones)};
    std::optional<IcsSeries> again;
    for (const IcsSeries& s : IcsExpansion::series(file))
      if (s.uid == t.where.uid) again = s;
    if (!again || !again->master) return false;
    const QDateTime from = limit.addDays(-kEndCheckDays);
    const QDateTime to = limit.addDays(kEndCheckDays);
    const IcsWindow before = IcsExpansion::occurrences(t.fresh, t.series, from, to, t.zones);
    const IcsWindow after = IcsExpansion::occurrences(file, *again, from, to, zones);
    if (before.capped || after.capped) return true;
    QList<std::pair<QDateTime, QDateTime>> wanted;
    for (const IcsOccurrence& o : before.occurrences)
      if (o.occurrenceDate < limit) wanted.append({o.occurrenceDate, o.start});
    QList<std::pair<QDateTime, QDateTime>> read;
    for (const IcsOccurrence& o : after.occurrences) read.append({o.occurrenceDate, o.start});
    return read == wanted;
  }
  static constexpr int kEndCheckDays = 366;

  // A component of its own for one occurrence of a series, made from the
  // master at that occurrence, placed after the series' components.
  IcsText::Component* addOverride(IcsText& doc, const Target& t) {
    const IcsZones& zones = t.zones;
    IcsText::Component* master = IcsWriter::master(doc, t.where.uid);
    if (!master) throw failure(EventStoreError::Kind::notFound);
    std::unique_ptr<IcsText::Component> made = master->clone();
    for (const char* name : {"RRULE", "RDATE", "EXDATE", "EXRULE", "RECURRENCE-ID"}) made->removeAll(name);
    IcsText::Component* calendar = doc.parentOf(master);
    const QList<IcsText::Component*> series = doc.items("VEVENT", t.where.uid);
    IcsText::Component* c = calendar->insert(std::move(made), series.isEmpty() ? master : series.last());
    const IcsEvent& m = t.fresh.events.at(*t.series.master);
    IcsWriter::setTime(doc, c, "RECURRENCE-ID", zones.sameKindAt(m.start, t.occurrence.occurrenceDate),
                       zones);
    // Its start and end as the series gives them there; the caller's changes follow.
    StoreEvent unsetTimes = t.current;
    unsetTimes.start = QDateTime();
    IcsWriter::applyChanges(doc, c, t.current, unsetTimes, zones);
    return c;
  }

  // Moves every EXDATE, RDATE and RECURRENCE-ID of a series by the same shift
  // as its start, so they keep naming the same occurrences.
  void shiftSeriesDates(IcsText& doc, IcsText::Component* master, const Target& t, qint64 delta) {
    const IcsZones& zones = t.zones;
    IcsWriter::shiftDates(master, "EXDATE", delta, zones);
    IcsWriter::shiftDates(master, "RDATE", delta, zones);
    for (IcsText::Component* o : IcsWriter::overrides(doc, t.where.uid)) {
      const auto rid = IcsWriter::recurrenceInstant(o, zones);
      const auto ridTime = IcsWriter::timeOf(*o->property("RECURRENCE-ID"));
      if (!rid || !ridTime) continue;
      IcsWriter::setTime(doc, o, "RECURRENCE-ID", zones.sameKindAt(*ridTime, rid->addSecs(delta)), zones);
    }
  }

  QString finish(const Target& t, IcsText& doc, IndexedCalendar& target, bool moving) {
    IndexedCalendar& source = *t.where.calendar;
    if (!moving) {
      commit({FileChange{&source, t.where.fileName, doc.serialize(), t.stamp}});
      return identifierFor(source, t.where.fileName, source.files[t.where.fileName].uidCount, t.where.uid);
    }
    // To another calendar: this UID's components go to a file of their own
    // there; anything else the file held stays where it was.
    IcsText moved = newFileWithZones(&doc);
    for (IcsText::Component* c : doc.items("VEVENT", t.where.uid)) {
      moved.calendars().first()->insert(doc.parentOf(c)->take(c));
    }
    const bool sourceEmpty = doc.holdsNothing();
    const QString name = newFileName(target, t.where.uid);
    commit({FileChange{&target, name, moved.serialize(), std::nullopt},
            FileChange{&source, t.where.fileName,
                       sourceEmpty ? std::nullopt : std::optional<QByteArray>(doc.serialize()), t.stamp}});
    return identifierFor(target, name, target.files[name].uidCount, t.where.uid);
  }

  void remove(const StoreEvent& event, EventSpan span) {
    withRetries([&] { removeOnce(event, span); });
  }

  void removeOnce(const StoreEvent& event, EventSpan span) {
    Target t = locate(event);
    IndexedCalendar& calendar = *t.where.calendar;
    const QDateTime occurrenceDate = t.occurrence.occurrenceDate;
    const IcsZones& zones = t.zones;
    const QString& uid = t.where.uid;
    const bool repeating = IcsExpansion::repeats(t.fresh, t.series);
    IcsText doc = textFor(t.text);
    IcsText::Component* master = IcsWriter::master(doc, uid);
    const QDateTime seriesStart =
        t.series.master ? zones.toInstant(t.fresh.events.at(*t.series.master).start) : QDateTime();
    const QDateTime now = nowUtc();

    // A removal that would take nothing is never reported as done.
    const bool wholeSeries =
        !repeating || (span == EventSpan::futureEvents && (!master || occurrenceDate <= seriesStart));
    if (wholeSeries) {
      const QList<IcsText::Component*> series = doc.items("VEVENT", uid);
      if (series.isEmpty()) throw failure(EventStoreError::Kind::notFound);
      for (IcsText::Component* c : series) doc.parentOf(c)->take(c);
    } else if (span == EventSpan::thisEvent) {
      IcsText::Component* own = IcsWriter::overrideAt(doc, uid, occurrenceDate, zones);
      if (!own && !master) throw failure(EventStoreError::Kind::notFound);
      if (own) doc.parentOf(own)->take(own);
      if (master) {
        const IcsEvent& m = t.fresh.events.at(*t.series.master);
        const bool wasExtra = std::any_of(m.rdates.cbegin(), m.rdates.cend(), [&](const IcsRdate& r) {
          return zones.toInstant(r.time) == occurrenceDate;
        });
        if (wasExtra) {
          IcsWriter::removeDate(master, "RDATE", occurrenceDate, zones);
        } else {
          IcsWriter::addDate(doc, master, "EXDATE", zones.sameKindAt(m.start, occurrenceDate), zones);
        }
        IcsWriter::stamp(master, now, true);
      }
    } else {
      const IcsEvent& m = t.fresh.events.at(*t.series.master);
      IcsWriter::endRuleBefore(master, m.start, occurrenceDate, zones);
      IcsWriter::moveDatesFrom(master, "EXDATE", occurrenceDate, zones, nullptr, 0);
      IcsWriter::moveDatesFrom(master, "RDATE", occurrenceDate, zones, nullptr, 0);
      for (IcsText::Component* o : IcsWriter::overrides(doc, uid)) {
        const auto rid = IcsWriter::recurrenceInstant(o, zones);
        if (rid && *rid >= occurrenceDate) doc.parentOf(o)->take(o);
      }
      IcsWriter::stamp(master, now, true);
      // Never told done when the series would run on as read.
      if (!endsBefore(doc.serialize(), t, occurrenceDate)) throw failure(EventStoreError::Kind::invalid);
    }
    // The file goes only when nothing but its calendar's wrapper is left:
    // whatever else it holds (a journal, free/busy, what a NUL byte hid) stays.
    const bool empty = doc.holdsNothing();
    commit({FileChange{&calendar, t.where.fileName,
                       empty ? std::nullopt : std::optional<QByteArray>(doc.serialize()), t.stamp}});
  }

  void rejoin(const StoreEvent& event) {
    withRetries([&] { rejoinOnce(event); });
  }

  void rejoinOnce(const StoreEvent& event) {
    Target t = locate(event);
    if (!t.occurrence.detached || !t.series.master || !IcsExpansion::repeats(t.fresh, t.series)) return;
    const QDateTime occurrenceDate = t.occurrence.occurrenceDate;
    IcsText doc = textFor(t.text);
    IcsText::Component* own = IcsWriter::overrideAt(doc, t.where.uid, occurrenceDate, t.zones);
    const IcsText::Component* master = IcsWriter::master(doc, t.where.uid);
    if (!own || !master) return;
    if (IcsWriter::differsOnlyInTime(*own, *master)) {
      doc.parentOf(own)->take(own);
    } else {
      // Something else of its own (a title, a note) stays with it.
      const StoreEvent series = masterAt(t, occurrenceDate);
      StoreEvent back = t.current;
      back.start = series.start;
      back.end = series.end;
      back.allDay = series.allDay;
      back.timeZone = series.timeZone;
      IcsWriter::stamp(own, nowUtc(), IcsWriter::applyChanges(doc, own, back, t.current, t.zones));
    }
    commit({FileChange{t.where.calendar, t.where.fileName, doc.serialize(), t.stamp}});
  }

  void complete(const QString& identifier, const QDateTime& at) {
    withRetries([&] {
      auto where = resolve(calendars, identifier);
      if (!where) throw failure(EventStoreError::Kind::notFound);
      const QString path = filePath(*where->calendar, where->fileName);
      if (!writable(where->calendar->path) || !writable(path)) throw failure(EventStoreError::Kind::readOnly);
      const auto read = readIcsFile(canonicalRoot(), path);
      if (!read) throw failure(EventStoreError::Kind::notFound);
      IcsText doc = textFor(read->bytes);
      const QList<IcsText::Component*> todos = doc.items("VTODO", where->uid);
      if (todos.isEmpty()) throw failure(EventStoreError::Kind::notFound);
      IcsText::Component* todo = todos.first();
      todo->set(IcsProperty::make("STATUS", "COMPLETED"));
      todo->set(IcsProperty::make("COMPLETED",
                                  at.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1()));
      todo->set(IcsProperty::make("PERCENT-COMPLETE", "100"));
      IcsWriter::stamp(todo, nowUtc(), false);
      commit({FileChange{where->calendar, where->fileName, doc.serialize(), read->stamp}});
    });
  }
};

VdirEventStore::VdirEventStore(Options options, QObject* parent)
    : EventStore(parent), d_(std::make_unique<State>()) {
  d_->options = std::move(options);
  if (d_->options.root && !d_->options.root->trimmed().isEmpty()) {
    d_->root = QDir::cleanPath(QDir(*d_->options.root).absolutePath());
    d_->rootChosen = d_->options.rootChosen;
    d_->rootUsed = d_->knownBefore();
  }
  d_->rescans.setMaxThreadCount(1);
  if (d_->root.isEmpty()) return;
  ensureWatcher();
  rootReadable_ = d_->access() == CalendarAccess::granted;
  if (!rootReadable_) {
    // Nothing of it is watched: its return is looked for.
    calendarsWatched_ = false;
    lookAtRoot();
  }
  // Decoding the index of a large folder takes a while: it begins now, on
  // the store's worker, so that the first read finds it done. It publishes
  // and announces nothing; the first look at the folder still comes with
  // the first read.
  if (!d_->options.cacheDirectory.isEmpty()) {
    (void)QtConcurrent::run(&d_->rescans, [this] {
      QMutexLocker lock(&d_->mutex);
      if (d_->access() == CalendarAccess::granted) d_->loadIndex();
    });
  }
}

VdirEventStore::~VdirEventStore() {
  // The looks under way end before their next file; the reads and writes
  // on workers over them end before anything goes, and may still have
  // queued an index write, waited for last.
  d_->stopping = true;
  closeGate();
  d_->rescans.waitForDone();
  // At the process's end the index of every file goes with it.
  FreeMemory::dropHere(std::move(d_->calendars), std::move(d_->published));
}

void VdirEventStore::stop() {
  d_->quitting = true;
  d_->stopping = true;
}

void VdirEventStore::ensureWatcher() {
  if (!d_->options.watch || watcher_) return;
  watcher_ = new FolderWatch(this);
  connect(watcher_, &FolderWatch::folderChanged, this, &VdirEventStore::onFolderChanged);
  // The calendar folders there now are watched before the first look at
  // them: what changes after reaches the watch, what came before reaches
  // that look, and the reads after it (the reminders', the window's, each
  // asking for the files as they are) look at no file again. Otherwise
  // their watch would begin only once this thread took the first look's
  // folders, after the window is built, and each read until then would
  // look at every file again.
  QStringList folders;
  {
    QMutexLocker lock(&d_->rootMutex);
    folders = d_->calendarFoldersNow();
  }
  watchFolders(folders);
  calendarsWatched_ = true;
  d_->scannedFolders = [this](const QStringList& folders) {
    QMetaObject::invokeMethod(
        this,
        [this, folders] {
          // Gone since: nothing of it is watched until it is back.
          if (!rootReadable_) return;
          const bool already = calendarsWatched_;
          // A calendar folder that appeared since: what was written in it
          // before its watch began is looked at now, not at the next read.
          if (watchFolders(folders) && already) {
            d_->stale = true;
            queueRefresh();
          }
          calendarsWatched_ = true;
          // The folder may have gone since the scan, its watch now dropped
          // with what it had to say.
          lookAtRoot();
        },
        Qt::QueuedConnection);
  };
}

bool VdirEventStore::announcesOutsideChanges() const {
  return watcher_ && calendarsWatched_ && watcher_->watchesAll();
}

CalendarAccess VdirEventStore::access() const {
  CalendarAccess access;
  {
    QMutexLocker lock(&d_->rootMutex);
    access = d_->access();
  }
  // The folder went since it was last looked at (a folder above it moved,
  // say, which its watch does not see): that is told, and its return
  // looked for.
  if (access != CalendarAccess::granted && rootReadable_) {
    auto* self = const_cast<VdirEventStore*>(this);
    QMetaObject::invokeMethod(
        self, [self] { self->lookAtRoot(); }, Qt::QueuedConnection);
  }
  return access;
}

bool VdirEventStore::hasCalendarFolder() const {
  QMutexLocker lock(&d_->rootMutex);
  return !d_->root.isEmpty() && d_->setUp();
}

std::optional<UnreadableFolder> VdirEventStore::unreadableFolder() const {
  QMutexLocker lock(&d_->rootMutex);
  if (!d_->unreadable()) return std::nullopt;
  return UnreadableFolder{d_->root, !QFileInfo(d_->root).isDir()};
}

qsizetype VdirEventStore::unreadFileCount() const { return d_->skippedCount; }

bool VdirEventStore::holdsEvents(const QSet<QString>& hidden) const {
  QMutexLocker lock(&d_->publishedMutex);
  return std::any_of(d_->eventCalendars.cbegin(), d_->eventCalendars.cend(),
                     [&](const QString& id) { return !hidden.contains(id); });
}

void VdirEventStore::lookAtRoot() {
  bool readable = false;
  bool lookAgain = false;
  {
    QMutexLocker lock(&d_->rootMutex);
    readable = d_->access() == CalendarAccess::granted;
    lookAgain = !readable && !d_->root.isEmpty() && !State::switchedOff();
  }
  if (readable != rootReadable_) {
    rootReadable_ = readable;
    if (readable) {
      // Back: read afresh, its calendar folders watched again.
      d_->stale = true;
      QStringList folders;
      {
        QMutexLocker lock(&d_->rootMutex);
        folders = d_->calendarFoldersNow();
      }
      watchFolders(folders);
      calendarsWatched_ = true;
    } else {
      calendarsWatched_ = false;
      watchFolders({});
    }
    ++d_->changesFound;
    emit changed();
  }
  Scheduler* scheduler = d_->options.scheduler;
  if (!scheduler) return;
  if (lookAgain && !rootLook_) {
    rootLook_ = scheduler->every(kRootLookInterval, this, [this] { lookAtRoot(); });
  } else if (!lookAgain && rootLook_) {
    scheduler->cancel(std::exchange(rootLook_, 0));
  }
}

bool VdirEventStore::requestFullAccess() {
  QString root;
  bool chosen = false;
  {
    QMutexLocker lock(&d_->rootMutex);
    root = d_->root;
    chosen = d_->rootChosen || d_->rootUsed;
  }
  // The app's own folder is made here; one the user chose, or that held
  // calendars, never is (made where a disk is not mounted or a folder was
  // moved away, it would stand for the user's calendars, and a sync tool
  // could take it for calendars emptied).
  if (access() == CalendarAccess::denied && !root.isEmpty() && !chosen && !State::switchedOff() &&
      !QFileInfo::exists(root)) {
    if (QDir().mkpath(root)) {
      QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      if (watcher_) watchFolders({});
    }
  }
  return access() == CalendarAccess::granted;
}

void VdirEventStore::setRoot(const std::optional<QString>& root) {
  const QString clean =
      root && !root->trimmed().isEmpty() ? QDir::cleanPath(QDir(*root).absolutePath()) : QString();
  ensureWatcher();
  {
    // Until another folder's calendars are watched in their turn.
    QMutexLocker lock(&d_->rootMutex);
    if (clean != d_->root) calendarsWatched_ = false;
  }
  // On the worker, behind any rescan of the old folder: a scan of a large
  // folder takes seconds, and the main thread must not wait for it.
  (void)QtConcurrent::run(&d_->rescans, [this, clean] {
    bool scanned = false;
    State::IndexSave oldFolders;  // the old folder's, for a return to it
    {
      QMutexLocker lock(&d_->mutex);
      if (clean == d_->root) return;
      oldFolders = d_->takeIndexSave();
      {
        QMutexLocker rootLock(&d_->rootMutex);
        d_->root = clean;
        d_->rootChosen = !clean.isEmpty();
        d_->rootUsed = false;
      }
      d_->calendars.clear();
      d_->skipped.clear();
      d_->skippedCount = 0;
      d_->indexLoaded = false;
      d_->scanned = false;
      d_->stale = true;
      d_->indexDirty = false;
      d_->publish();
      scanned = d_->access() == CalendarAccess::granted;
      if (scanned) d_->scan();
      // Another folder: whatever a read went through before is not it.
      ++d_->changesFound;
    }
    oldFolders.write();
    QMetaObject::invokeMethod(
        this,
        [this, scanned] {
          // A scan has already asked for its calendar folders to be watched.
          if (!scanned) watchFolders({});
          // Told by the change below, not again by the look.
          rootReadable_ = scanned;
          if (!scanned) calendarsWatched_ = false;
          lookAtRoot();
          emit changed();
        },
        Qt::QueuedConnection);
  });
}

VdirEventStore::Index VdirEventStore::readIndex(const std::atomic<bool>* cancelled) {
  // Not stale, then no scan under way: the last scan began after the last
  // reset, and what it found is published. (In the other order a scan could
  // start between the two looks and hide a reset made before it.)
  const bool fresh = !d_->stale && !d_->scanning && d_->scanned;
  if (fresh || d_->onInterfaceThread()) {
    const bool current = !d_->stale && d_->scanned;
    if (!current) queueRefresh();
    return d_->answerInterface(fresh);
  }
  // After the scan under way, if any: the index is then fresh, or this
  // thread looks at the folder itself.
  const auto lock = d_->lockFiles();
  d_->ensureFresh(cancelled);
  if (d_->indexDirty) scheduleIndexSave();
  if (d_->takeUntold()) announceChange();
  return d_->current();
}

QList<StoreCalendar> VdirEventStore::calendars(CalendarEntityType type) const {
  if (access() != CalendarAccess::granted) return {};
  const Index index = const_cast<VdirEventStore*>(this)->readIndex();
  QList<StoreCalendar> out;
  for (const IndexedCalendar& c : index.calendars) {
    if (type == CalendarEntityType::event ? c.info.allowsEvents : c.info.allowsReminders) out.append(c.info);
  }
  std::stable_sort(out.begin(), out.end(), [](const StoreCalendar& a, const StoreCalendar& b) {
    const int byTitle = a.title.compare(b.title, Qt::CaseInsensitive);
    return byTitle != 0 ? byTitle < 0 : a.id < b.id;
  });
  return out;
}

QList<StoreEvent> VdirEventStore::events(const QDateTime& start, const QDateTime& end,
                                         const std::optional<QStringList>& calendarIds,
                                         const std::atomic<bool>* cancelled) {
  QList<StoreEvent> out;
  const bool listed = visitEvents(
      start, end, [&](qsizetype count) { out.reserve(count); }, [&](const StoreEvent& e) { out.append(e); },
      calendarIds, cancelled);
  if (!listed) return {};
  return out;
}

bool VdirEventStore::visitEvents(const QDateTime& start, const QDateTime& end,
                                 const std::function<void(qsizetype)>& counted,
                                 const std::function<void(const StoreEvent&)>& visit,
                                 const std::optional<QStringList>& calendarIds,
                                 const std::atomic<bool>* cancelled) {
  std::optional<EventListing> found = listWindow(start, end, calendarIds, cancelled, false);
  if (!found) return false;
  if (counted) counted(found->occurrences.size());
  // Each occurrence is written into its event as it is visited.
  for (EventListing::Occurrence& o : found->occurrences) {
    StoreEvent& e = found->events[o.event];
    e.occurrenceDate = std::move(o.occurrenceDate);
    e.start = std::move(o.start);
    e.end = std::move(o.end);
    e.detached = o.detached;
    visit(e);
  }
  return true;
}

EventListing VdirEventStore::listing(const QDateTime& start, const QDateTime& end,
                                     const std::optional<QStringList>& calendarIds,
                                     const std::atomic<bool>* cancelled, bool withContentKey) {
  std::optional<EventListing> found = listWindow(start, end, calendarIds, cancelled, withContentKey);
  return found ? std::move(*found) : EventListing{};
}

std::optional<EventListing> VdirEventStore::listWindow(const QDateTime& start, const QDateTime& end,
                                                       const std::optional<QStringList>& calendarIds,
                                                       const std::atomic<bool>* cancelled,
                                                       bool withContentKey) {
  if (access() != CalendarAccess::granted || !(start < end)) return EventListing{};
  const Index index = readIndex(cancelled);
  if (cancelled && cancelled->load(std::memory_order_relaxed)) return std::nullopt;
  const QDateTime from = start.toUTC();
  const QDateTime to = end.toUTC();
  // Wall times of any zone lie within 14 hours of UTC: a day's margin.
  const qint64 lowest = VdirIndex::wallSeconds(from.date(), from.time()) - kDay;
  const qint64 highest = VdirIndex::wallSeconds(to.date(), to.time()) + kDay;
  // The files near the window, in the order a listing meets them.
  struct Near {
    const IndexedCalendar* calendar;
    const QString* name;
    const IndexedFile* file;
  };
  std::vector<Near> near;
  for (const IndexedCalendar& calendar : index.calendars) {
    if (calendarIds && !calendarIds->contains(calendar.info.id)) continue;
    for (auto f = calendar.files.cbegin(); f != calendar.files.cend(); ++f) {
      if (f->span.last < lowest || f->span.first > highest) continue;
      near.push_back(Near{&calendar, &f.key(), &*f});
    }
  }
  // What one file lists: the events mapped once per component (numbered
  // within the file) and their occurrences.
  struct FileListing {
    std::vector<StoreEvent> mapped;
    std::vector<ListedOccurrence> listed;
  };
  std::vector<FileListing> parts(near.size());
  const auto list = [&](size_t n, IcsExpansionBudget& budget) {
    const IndexedCalendar& calendar = *near[n].calendar;
    const QString& name = *near[n].name;
    const IndexedFile& file = *near[n].file;
    FileListing& part = parts[n];
    part = {};
    const std::shared_ptr<const IndexedContent> held =
        d_->options.keepParsed && keepsParsed(file)
            ? std::shared_ptr<const IndexedContent>(std::shared_ptr<const IndexedContent>(), &file.parsed())
            : file.parsedOnce();
    const IndexedContent& parsed = *held;
    const IcsZones zones = d_->zonesOf(parsed);
    std::vector<std::pair<qsizetype, qsizetype>> components;  // of one series: component, mapped
    for (qsizetype i = 0; i < parsed.series.size(); ++i) {
      const SeriesReach& reach = parsed.reach.at(i);
      if (reach.last < lowest || reach.first > highest) continue;
      const IcsSeries& series = parsed.series.at(i);
      const bool knownSlow = d_->anySlow && d_->knownSlow(State::slowKey(calendar, name, file, series.uid));
      IcsWindow window = IcsExpansion::occurrences(parsed.content, series, from, to, zones, &budget,
                                                   IcsExpansion::RuleEngine::fastest, knownSlow);
      if (window.slow && !knownSlow) {
        d_->rememberSlow(State::slowKey(calendar, name, file, series.uid),
                         calendar.path + QLatin1Char('/') + name, series.uid);
      }
      components.clear();
      for (IcsOccurrence& o : window.occurrences) {
        auto it = std::find_if(components.begin(), components.end(),
                               [&](const auto& c) { return c.first == o.component; });
        if (it == components.end()) {
          part.mapped.push_back(d_->toStoreEvent(calendar, name, file, parsed, zones, series, o));
          part.mapped.back().occurrencesCapped = window.capped;
          components.emplace_back(o.component, qsizetype(part.mapped.size()) - 1);
          it = std::prev(components.end());
        }
        part.listed.push_back(ListedOccurrence{std::move(o.start), std::move(o.end),
                                               std::move(o.occurrenceDate), quint32(it->second), o.detached});
      }
    }
  };
  // A year's files take a while to decode and follow: they are taken in
  // runs side by side, each run with a budget of its own. Rules spend their
  // steps only as far as the budget of the whole listing allows them, so
  // when the runs together spent enough of it for that limit to have made a
  // difference, the listing is made again one file after another.
  constexpr size_t kRun = 32;
  bool sideBySide = near.size() > kRun;
  if (sideBySide) {
    std::vector<size_t> runs;
    for (size_t first = 0; first < near.size(); first += kRun) runs.push_back(first);
    std::vector<qint64> spent(runs.size(), 0);
    WorkerPool::blockingMap(runs, [&](size_t first) {
      IcsExpansionBudget budget;
      for (size_t n = first; n < std::min(first + kRun, near.size()); ++n) {
        if (cancelled && cancelled->load(std::memory_order_relaxed)) return;
        list(n, budget);
      }
      spent[first / kRun] = IcsExpansionBudget{}.steps - budget.steps;
    });
    if (cancelled && cancelled->load(std::memory_order_relaxed)) return std::nullopt;
    qint64 total = 0;
    for (qint64 s : spent) total += s;
    sideBySide = total <= IcsExpansionBudget{}.steps - IcsExpansion::kMostSteps;
  }
  if (!sideBySide) {
    IcsExpansionBudget budget;
    for (size_t n = 0; n < near.size(); ++n) {
      if (cancelled && cancelled->load(std::memory_order_relaxed)) return std::nullopt;
      list(n, budget);
    }
  }
  // The occurrences of one component differ only in their times: the rest
  // is mapped once.
  EventListing out;
  std::vector<ListedOccurrence> listed;
  qsizetype mappedCount = 0;
  size_t occurrenceCount = 0;
  for (const FileListing& part : parts) {
    mappedCount += qsizetype(part.mapped.size());
    occurrenceCount += part.listed.size();
  }
  out.events.reserve(mappedCount);
  listed.reserve(occurrenceCount);
  for (FileListing& part : parts) {
    const quint32 base = quint32(out.events.size());
    for (StoreEvent& e : part.mapped) out.events.append(std::move(e));
    for (ListedOccurrence& l : part.listed) {
      l.mapped += base;
      listed.push_back(std::move(l));
    }
    part = {};
  }
  const std::vector<quint32> rank = calendarAndIdentifierRanks(out.events);
  std::stable_sort(listed.begin(), listed.end(), [&](const ListedOccurrence& a, const ListedOccurrence& b) {
    return listedBefore(a, b, rank);
  });
  out.occurrences.reserve(qsizetype(listed.size()));
  for (ListedOccurrence& l : listed)
    out.occurrences.append(
        {qsizetype(l.mapped), std::move(l.start), std::move(l.end), std::move(l.occurrenceDate), l.detached});
  // After the listing: a series it found too costly to follow leaves none.
  if (withContentKey) out.contentKey = d_->contentKeyOf(index);
  out.unreadFiles = index.unreadFiles;
  return out;
}

std::optional<StoreEvent> VdirEventStore::event(const QString& identifier) {
  if (access() != CalendarAccess::granted) return std::nullopt;
  Index index = readIndex();
  const auto where = State::resolve(index.calendars, identifier, false);
  if (!where) return std::nullopt;
  const IndexedFile& file = *std::as_const(where->calendar->files).find(where->fileName);
  for (const IcsSeries& s : file.parsed().series) {
    if (s.uid != where->uid) continue;
    if (auto o = IcsExpansion::firstOccurrence(file.parsed().content, s, d_->zonesOf(file))) {
      return d_->toStoreEvent(*where->calendar, where->fileName, file, s, *o);
    }
  }
  return std::nullopt;
}

std::optional<StoreEvent> VdirEventStore::occurrence(const QString& identifier,
                                                     const QDateTime& occurrenceDate) {
  if (access() != CalendarAccess::granted) return std::nullopt;
  Index index = readIndex();
  const auto where = State::resolve(index.calendars, identifier, false);
  if (!where) return std::nullopt;
  const IndexedFile& file = *std::as_const(where->calendar->files).find(where->fileName);
  for (const IcsSeries& s : file.parsed().series) {
    if (s.uid != where->uid) continue;
    if (auto o =
            IcsExpansion::occurrenceAt(file.parsed().content, s, occurrenceDate.toUTC(), d_->zonesOf(file))) {
      return d_->toStoreEvent(*where->calendar, where->fileName, file, s, *o);
    }
  }
  return std::nullopt;
}

QString VdirEventStore::save(const StoreEvent& event, EventSpan span) {
  const auto lock = d_->lockFiles();
  if (d_->access() != CalendarAccess::granted) throw failure(EventStoreError::Kind::noCalendar);
  d_->ensureFresh();
  return d_->save(event, span);
}

void VdirEventStore::remove(const StoreEvent& event, EventSpan span) {
  const auto lock = d_->lockFiles();
  if (d_->access() != CalendarAccess::granted) throw failure(EventStoreError::Kind::noCalendar);
  d_->ensureFresh();
  d_->remove(event, span);
}

void VdirEventStore::rejoinSeries(const StoreEvent& occurrence) {
  const auto lock = d_->lockFiles();
  if (d_->access() != CalendarAccess::granted) throw failure(EventStoreError::Kind::noCalendar);
  d_->ensureFresh();
  d_->rejoin(occurrence);
}

QList<StoreReminder> VdirEventStore::reminders(bool includeCompleted, qsizetype* unreadFiles) {
  if (unreadFiles) *unreadFiles = 0;
  if (access() != CalendarAccess::granted) return {};
  const Index index = readIndex();
  if (unreadFiles) *unreadFiles = index.unreadFiles;
  QList<StoreReminder> out;
  for (const IndexedCalendar& calendar : index.calendars) {
    for (auto f = calendar.files.cbegin(); f != calendar.files.cend(); ++f) {
      if (!f->hasTodos) continue;
      const IcsZones zones = d_->zonesOf(*f);
      for (const IcsTodo& t : f->parsed().content.todos) {
        const bool completed = t.status == QLatin1String("COMPLETED") || t.completed.has_value();
        if (completed && !includeCompleted) continue;
        StoreReminder r;
        r.identifier = State::identifierFor(calendar, f.key(), f->uidCount, t.uid);
        r.calendarId = calendar.info.id;
        r.calendarTitle = calendar.info.title;
        r.uid = t.uid;
        r.title = t.summary;
        if (t.start) {
          r.start = zones.toInstant(*t.start);
          r.startHasTime = !t.start->isDate();
        }
        if (t.due) {
          r.due = zones.toInstant(*t.due);
          r.dueHasTime = !t.due->isDate();
        }
        r.priority = t.priority;
        r.location = t.location;
        r.notes = t.description;
        r.url = t.url;
        r.alarmCount = t.alarmCount;
        r.recurrenceRuleCount = t.rruleCount;
        r.createdAt = t.created;
        r.modifiedAt = t.lastModified;
        r.completed = completed;
        r.completedAt = t.completed;
        out.append(r);
      }
    }
  }
  return out;
}

void VdirEventStore::completeReminder(const QString& identifier, const QDateTime& completedAt) {
  const auto lock = d_->lockFiles();
  if (d_->access() != CalendarAccess::granted) throw failure(EventStoreError::Kind::noCalendar);
  d_->ensureFresh();
  d_->complete(identifier, completedAt);
}

void VdirEventStore::reset() {
  // Looking at every file again would find nothing new.
  if (readIsCurrent()) return;
  d_->stale = true;
}

QByteArray VdirEventStore::contentKey() {
  if (access() != CalendarAccess::granted) return {};
  return d_->contentKeyOf(readIndex());
}

std::optional<quint64> VdirEventStore::changesFound() const { return d_->changesFound.load(); }

void VdirEventStore::waitForRescans() { d_->rescans.waitForDone(); }

void VdirEventStore::scheduleIndexSave() {
  // Once stopped, what was read is left for the next look, in this run or
  // the next: a quit does not wait for the index of a look cut short.
  if (d_->stopping) return;
  (void)QtConcurrent::run(&d_->rescans, [this] {
    State::IndexSave save;
    {
      QMutexLocker lock(&d_->mutex);
      save = d_->takeIndexSave();
    }
    save.write();
  });
}

void VdirEventStore::announceChange() {
  QMetaObject::invokeMethod(
      this, [this] { emit this->changed(); }, Qt::QueuedConnection);
}

void VdirEventStore::queueRefresh() {
  if (d_->refreshQueued.exchange(true)) return;
  (void)QtConcurrent::run(&d_->rescans, [this] {
    bool changed = false;
    State::IndexSave save;
    {
      QMutexLocker lock(&d_->mutex);
      d_->refreshQueued = false;
      if (d_->access() != CalendarAccess::granted) return;
      // A read on a worker may have looked at the folder since this was
      // asked for (a load reading its window): then it is not looked at again.
      if (!d_->scanned || d_->stale) changed = d_->scan();
      changed |= d_->takeUntold();
      save = d_->takeIndexSave();
    }
    if (changed) announceChange();
    save.write();
  });
}

bool VdirEventStore::watchFolders(const QStringList& folders) {
  if (!watcher_) return false;
  QStringList wanted = folders;
  QMutexLocker lock(&d_->rootMutex);
  if (QFileInfo(d_->root).isDir()) wanted.append(d_->root);
  if (watcher_->setFolders(wanted).isEmpty()) return false;
  ++d_->watchesAdded;
  return true;
}

bool VdirEventStore::readIsCurrent() const {
  // The watch's queue before the looks queued from it: a change read from
  // the queue is being handed out until its look is queued.
  if (!calendarsWatched_ || !watcher_->quiet() || d_->rescansAhead > 0) return false;
  return d_->scanned && !d_->stale && !d_->scanning && d_->watchesLookedAfter == d_->watchesAdded;
}

void VdirEventStore::onFolderChanged(const QString& path) {
  // The folder itself may have gone (removed, moved, unmounted, locked).
  lookAtRoot();
  if (!rootReadable_) return;
  {
    QMutexLocker pending(&d_->pendingMutex);
    const bool queued = !d_->pendingFolders.isEmpty();
    d_->pendingFolders.insert(path);
    if (queued) return;
    ++d_->rescansAhead;
  }
  QThreadPool* pool = &d_->rescans;
  (void)QtConcurrent::run(pool, [this] {
    const auto done = qScopeGuard([this] { --d_->rescansAhead; });
    QSet<QString> folders;
    {
      QMutexLocker pending(&d_->pendingMutex);
      folders.swap(d_->pendingFolders);
    }
    bool changed = false;
    {
      QMutexLocker lock(&d_->mutex);
      if (d_->access() != CalendarAccess::granted) return;
      const bool onlyOne = folders.size() == 1 && *folders.cbegin() != d_->root && d_->scanned;
      changed = d_->scan(onlyOne ? std::optional<QString>(*folders.cbegin()) : std::nullopt);
      changed |= d_->takeUntold();
    }
    if (changed) announceChange();
  });
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_vdir_event_store.cpp"
