#include "platform/event_store/vdir_index.h"

#include "platform/event_store/ics_stream.h"
#include "platform/paths/file_checksum.h"
#include "platform/paths/files.h"
#include "platform/threads/worker_pool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QtEndian>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr quint32 kMagic = 0x4B564958;  // "KVIX"
// Raised whenever what is read of a file changes: an index of an older
// reading is read again from the files.
constexpr quint32 kVersion = 10;
constexpr qint64 kDay = 86400;

// A duration in seconds, bounded like wall seconds so that sums cannot overflow.
qint64 secondsOf(const IcsDuration& d) {
  constexpr qint64 kFarDays = qint64(1) << 40;
  return std::clamp(d.days, -kFarDays, kFarDays) * kDay +
         std::clamp(d.seconds, -kFarDays * kDay, kFarDays * kDay);
}

qint64 keyOf(const IcsTime& t) { return VdirIndex::wallSeconds(t.date, t.isDate() ? QTime(0, 0) : t.time); }

// The end of a rule's UNTIL as wall seconds, read from the rule's text.
std::optional<qint64> untilOf(const QString& rule) {
  const qsizetype at = rule.indexOf(QLatin1String("UNTIL="), 0, Qt::CaseInsensitive);
  if (at < 0) return std::nullopt;
  QString value = rule.mid(at + 6);
  value = value.left(value.indexOf(QLatin1Char(';')) < 0 ? value.size() : value.indexOf(QLatin1Char(';')));
  const QDate date = QDate::fromString(value.left(8), QStringLiteral("yyyyMMdd"));
  if (!date.isValid()) return std::nullopt;
  QTime time(23, 59, 59);
  if (value.size() >= 15 && value.at(8) == QLatin1Char('T')) {
    const QTime parsed = QTime::fromString(value.mid(9, 6), QStringLiteral("HHmmss"));
    if (parsed.isValid()) time = parsed;
  }
  return VdirIndex::wallSeconds(date, time);
}

SeriesReach reachOf(const IcsFile& file, const IcsSeries& series) {
  qint64 first = std::numeric_limits<qint64>::max();
  qint64 last = std::numeric_limits<qint64>::min();
  auto cover = [&](const IcsEvent& e, const IcsTime& start) {
    const qint64 s = keyOf(start);
    qint64 e2 = s;
    if (e.end && e.end->date.isValid()) {
      e2 = std::max(s, keyOf(*e.end));
    } else if (e.duration) {
      e2 = s + std::max<qint64>(0, secondsOf(*e.duration));
    } else if (start.isDate()) {
      e2 = s + kDay;
    }
    // The length of a series' occurrence can only be known from its master.
    const qint64 length = std::max<qint64>(e2 - s, e.start.isDate() ? kDay : 0);
    first = std::min(first, s);
    last = std::max(last, s + length);
  };
  if (series.master) {
    const IcsEvent& m = file.events.at(*series.master);
    cover(m, m.start);
    for (const IcsRdate& extra : m.rdates) {
      cover(m, extra.time);
      // A period's own end may reach further than the master's length.
      if (extra.end && extra.end->date.isValid()) last = std::max(last, keyOf(*extra.end));
      if (extra.duration) last = std::max(last, keyOf(extra.time) + secondsOf(*extra.duration));
    }
    if (!m.rrule.isEmpty()) {
      const auto until = untilOf(m.rrule);
      last = until ? std::max(last, *until + (last - keyOf(m.start)) + kDay)
                   : std::numeric_limits<qint64>::max();
    }
  }
  for (qsizetype i : series.overrides) {
    const IcsEvent& o = file.events.at(i);
    cover(o, o.start);
    first = std::min(first, keyOf(*o.recurrenceId));
  }
  if (first > last) first = last = 0;
  return {first, last};
}

QDataStream& operator<<(QDataStream& out, const FileStamp& s) {
  return out << s.size << s.modifiedNs << s.inode;
}

QDataStream& operator<<(QDataStream& out, const std::optional<FolderStamp>& s) {
  out << s.has_value();
  if (s) out << s->modifiedNs << s->changedNs << s->inode << s->size;
  return out;
}
QDataStream& operator>>(QDataStream& in, std::optional<FolderStamp>& s) {
  bool has = false;
  in >> has;
  s.reset();
  if (has) {
    FolderStamp stamp;
    in >> stamp.modifiedNs >> stamp.changedNs >> stamp.inode >> stamp.size;
    s = stamp;
  }
  return in;
}

}  // namespace

struct IndexedFile::Lazy {
  // Where the entry lies in the index read at start: the whole file's bytes,
  // kept while an entry still needs them, and its table of zone definitions.
  std::shared_ptr<const QByteArray> bytes;
  qsizetype offset = 0;
  qsizetype size = 0;
  std::shared_ptr<const QList<IcsZoneRules>> zoneTable;

  QMutex mutex;
  std::atomic<bool> ready = false;
  bool damaged = false;
  // Made when decoded: thousands of entries are never decoded in a run.
  std::unique_ptr<const IndexedContent> value;
};

namespace {

QList<SeriesReach> reachesOf(const IcsFile& file, const QList<IcsSeries>& series) {
  QList<SeriesReach> out;
  out.reserve(series.size());
  for (const IcsSeries& s : series) out.append(reachOf(file, s));
  return out;
}

IndexedContent derived(IcsFile file) {
  IndexedContent out;
  out.content = std::move(file);
  out.series = IcsExpansion::series(out.content);
  out.reach = reachesOf(out.content, out.series);
  out.zones = IcsZones::fromRules(out.content.zones);
  return out;
}

}  // namespace

void IndexedFile::describe(const IcsFile& file, const QList<SeriesReach>& reach) {
  QSet<QString> uids;
  for (const IcsEvent& e : file.events) uids.insert(e.uid);
  for (const IcsTodo& t : file.todos) uids.insert(t.uid);
  uidCount = uids.size();
  hasEvents = !file.events.isEmpty();
  hasTodos = !file.todos.isEmpty();
  span = SeriesReach{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
  for (const SeriesReach& r : reach) {
    span.first = std::min(span.first, r.first);
    span.last = std::max(span.last, r.last);
  }
  if (span.first > span.last) span = {};
}

void IndexedFile::setContent(IcsFile file) {
  lazy_ = std::make_shared<Lazy>();
  lazy_->value = std::make_unique<const IndexedContent>(derived(std::move(file)));
  describe(lazy_->value->content, lazy_->value->reach);
  lazy_->ready = true;
}

struct EncodedEntries::State {
  // Large enough that a block holds hundreds of ordinary entries.
  static constexpr qsizetype kBlockSize = 256 * 1024;
  // Files with their own zone tables beyond this many share none.
  static constexpr size_t kMostTables = 64;

  QMutex mutex;
  // Written only while the scan runs, read only after it: the entries keep
  // it as a block they only read.
  std::shared_ptr<QByteArray> block;
  char* cursor = nullptr;
  qsizetype used = 0;
  std::vector<std::shared_ptr<const QList<IcsZoneRules>>> tables;

  std::shared_ptr<const QList<IcsZoneRules>> tableFor(const QList<IcsZoneRules>& zones) {
    for (const auto& t : tables)
      if (*t == zones) return t;
    auto table = std::make_shared<const QList<IcsZoneRules>>(zones);
    if (tables.size() < kMostTables) tables.push_back(table);
    return table;
  }
};

EncodedEntries::EncodedEntries() : d_(std::make_unique<State>()) {}
EncodedEntries::~EncodedEntries() = default;

// Reads and writes an entry's parsed values: the ids of its zones in the
// index's table, then its events and to-dos.
struct IndexedFileCoding {
  // Decodes an entry's bytes; none when they are damaged.
  static std::unique_ptr<const IndexedContent> decoded(const QByteArray& all, qsizetype offset,
                                                       qsizetype size, const QList<IcsZoneRules>& zoneTable) {
    const QByteArray bytes = QByteArray::fromRawData(all.constData() + offset, size);
    QDataStream stream(bytes);
    IcsStream::prepare(stream);
    QList<quint32> zoneIds;
    IcsFile content;
    IcsStream::readList(stream, zoneIds);
    stream >> content;
    if (stream.status() != QDataStream::Ok || !stream.atEnd()) return nullptr;
    for (quint32 id : zoneIds) {
      if (id >= quint32(zoneTable.size())) return nullptr;
      content.zones.append(zoneTable.at(id));
    }
    return std::make_unique<const IndexedContent>(derived(std::move(content)));
  }

  // Decodes a lazy entry; false when its bytes are damaged.
  static bool decode(IndexedFile::Lazy& lazy) {
    lazy.value = decoded(*lazy.bytes, lazy.offset, lazy.size, *lazy.zoneTable);
    return lazy.value != nullptr;
  }

  // Decodes an entry for one use, leaving it as it is; none when it is
  // already decoded or damaged.
  static std::unique_ptr<const IndexedContent> decodedOnce(IndexedFile::Lazy& lazy) {
    std::shared_ptr<const QByteArray> bytes;
    std::shared_ptr<const QList<IcsZoneRules>> zoneTable;
    {
      QMutexLocker lock(&lazy.mutex);
      if (lazy.ready.load(std::memory_order_relaxed)) return nullptr;
      bytes = lazy.bytes;
      zoneTable = lazy.zoneTable;
    }
    return decoded(*bytes, lazy.offset, lazy.size, *zoneTable);
  }

  // The entry's bytes for a new index whose zone ids `zoneId` gives: an
  // entry never decoded is copied as it was read, its zone ids renumbered.
  template <class ZoneId>
  static QByteArray encode(const IndexedFile& file, ZoneId&& zoneId) {
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    IcsStream::prepare(stream);
    IndexedFile::Lazy& lazy = *file.lazy_;
    // A reader may decode the entry meanwhile, which lets go of its bytes.
    QMutexLocker lock(&lazy.mutex);
    if (!lazy.ready.load(std::memory_order_relaxed)) {
      const QByteArray bytes = QByteArray::fromRawData(lazy.bytes->constData() + lazy.offset, lazy.size);
      QDataStream in(bytes);
      IcsStream::prepare(in);
      QList<quint32> zoneIds;
      IcsStream::readList(in, zoneIds);
      QList<quint32> renumbered;
      for (quint32 id : zoneIds) {
        if (id < quint32(lazy.zoneTable->size())) renumbered.append(zoneId(lazy.zoneTable->at(id)));
      }
      if (in.status() == QDataStream::Ok && renumbered.size() == zoneIds.size()) {
        stream << renumbered;
        const qsizetype at = in.device()->pos();
        stream.writeRawData(bytes.constData() + at, int(bytes.size() - at));
        return out;
      }
    }
    lock.unlock();
    const IndexedContent& value = file.parsed();
    QList<quint32> ids;
    for (const IcsZoneRules& z : value.content.zones) ids.append(zoneId(z));
    stream << ids << value.content;
    return out;
  }

  // The zones of an entry, numbered by `zoneId` as encode() numbers them,
  // without encoding it.
  template <class ZoneId>
  static void numberZones(const IndexedFile& file, ZoneId&& zoneId) {
    IndexedFile::Lazy& lazy = *file.lazy_;
    QMutexLocker lock(&lazy.mutex);
    if (!lazy.ready.load(std::memory_order_relaxed)) {
      QDataStream in(QByteArray::fromRawData(lazy.bytes->constData() + lazy.offset, lazy.size));
      IcsStream::prepare(in);
      QList<quint32> zoneIds;
      IcsStream::readList(in, zoneIds);
      if (in.status() == QDataStream::Ok) {
        for (quint32 id : zoneIds) {
          if (id < quint32(lazy.zoneTable->size())) zoneId(lazy.zoneTable->at(id));
        }
        return;
      }
    }
    lock.unlock();
    for (const IcsZoneRules& z : file.parsed().content.zones) zoneId(z);
  }

  // What a file seen first keeps: its values encoded with its own zones as
  // the table, copied into the current block of `into`.
  static void setEncoded(IndexedFile& file, const IcsFile& content, EncodedEntries& into) {
    QByteArray bytes;
    {
      QDataStream stream(&bytes, QIODevice::WriteOnly);
      IcsStream::prepare(stream);
      QList<quint32> ids;
      for (qsizetype i = 0; i < content.zones.size(); ++i) ids.append(quint32(i));
      stream << ids << content;
    }
    EncodedEntries::State& d = *into.d_;
    QMutexLocker lock(&d.mutex);
    if (!d.block || d.used + bytes.size() > d.block->size()) {
      auto block = std::make_shared<QByteArray>(std::max(EncodedEntries::State::kBlockSize, bytes.size()),
                                                Qt::Uninitialized);
      d.cursor = block->data();
      d.block = std::move(block);
      d.used = 0;
    }
    std::memcpy(d.cursor + d.used, bytes.constData(), size_t(bytes.size()));
    setLazy(file, d.block, d.used, bytes.size(), d.tableFor(content.zones));
    d.used += bytes.size();
  }

  // The entry is decoded from these bytes when first used.
  static void setLazy(IndexedFile& file, std::shared_ptr<const QByteArray> bytes, qsizetype offset,
                      qsizetype size, std::shared_ptr<const QList<IcsZoneRules>> zoneTable) {
    auto lazy = std::make_shared<IndexedFile::Lazy>();
    lazy->bytes = std::move(bytes);
    lazy->offset = offset;
    lazy->size = size;
    lazy->zoneTable = std::move(zoneTable);
    file.lazy_ = std::move(lazy);
  }
};

void IndexedFile::setEncodedContent(const IcsFile& file, EncodedEntries& into) {
  describe(file, reachesOf(file, IcsExpansion::series(file)));
  IndexedFileCoding::setEncoded(*this, file, into);
}

const IndexedContent& IndexedFile::parsed() const {
  static const IndexedContent none;
  if (!lazy_) return none;
  Lazy& lazy = *lazy_;
  if (!lazy.ready.load(std::memory_order_acquire)) {
    QMutexLocker lock(&lazy.mutex);
    if (!lazy.ready.load(std::memory_order_relaxed)) {
      lazy.damaged = !IndexedFileCoding::decode(lazy);
      if (lazy.damaged) lazy.value.reset();
      // Once decoded, the entry no longer holds the index's bytes.
      lazy.bytes.reset();
      lazy.zoneTable.reset();
      lazy.ready.store(true, std::memory_order_release);
    }
  }
  return lazy.value ? *lazy.value : none;
}

std::shared_ptr<const IndexedContent> IndexedFile::parsedOnce() const {
  if (lazy_ && !lazy_->ready.load(std::memory_order_acquire)) {
    if (auto once = IndexedFileCoding::decodedOnce(*lazy_)) return once;
  }
  // Decoded already, or damaged (which parsed() marks): the entry's own
  // values, which live as long as it does.
  return std::shared_ptr<const IndexedContent>(std::shared_ptr<const IndexedContent>(), &parsed());
}

bool IndexedFile::damaged() const {
  if (!lazy_ || !lazy_->ready.load(std::memory_order_acquire)) return false;
  return lazy_->damaged;
}

namespace VdirIndex {

QList<std::optional<FileStamp>> stampsOf(const QString& folder, const QStringList& names,
                                         const QString& root) {
  return stampsOf(QList<FolderNames>{{folder, names}}, root).value(0);
}

QList<QList<std::optional<FileStamp>>> stampsOf(const QList<FolderNames>& folders, const QString& root) {
  QList<QList<std::optional<FileStamp>>> out(folders.size());
  std::vector<int> dirs(size_t(folders.size()), -1);
  // Looked at relative to each open folder, in runs of many names: a stat
  // is too little work to hand to a thread alone.
  constexpr qsizetype kRun = 128;
  struct Run {
    qsizetype folder;
    qsizetype first;
  };
  QList<Run> runs;
  for (qsizetype f = 0; f < folders.size(); ++f) {
    out[f].resize(folders.at(f).names.size());
    dirs[size_t(f)] = ::open(QFile::encodeName(folders.at(f).folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (qsizetype first = 0; first < folders.at(f).names.size(); first += kRun) runs.append(Run{f, first});
  }
  WorkerPool::blockingMap(runs, [&](const Run& run) {
    const QString& folder = folders.at(run.folder).folder;
    const QStringList& names = folders.at(run.folder).names;
    std::optional<FileStamp>* stamps = out[run.folder].data();
    const int dir = dirs[size_t(run.folder)];
    for (qsizetype i = run.first; i < std::min(run.first + kRun, names.size()); ++i) {
      struct stat st;
      const QByteArray name = QFile::encodeName(names.at(i));
      if (dir < 0 || ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode)) {
        // A link is followed only while it stays under the root.
        stamps[i] = stampOf(folder + QLatin1Char('/') + names.at(i), root);
      } else if (S_ISREG(st.st_mode)) {
        stamps[i] = Files::stampFrom(st);
      }
    }
  });
  for (const int dir : dirs)
    if (dir >= 0) ::close(dir);
  return out;
}

std::optional<FolderStamp> folderStampOf(int folder) {
  struct stat st;
  if (folder < 0 || ::fstat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return FolderStamp{qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec, quint64(st.st_ino),
                     qint64(st.st_size)};
}

bool settled(const FolderStamp& stamp, qint64 nowNs, qint64 settledAfterNs) {
  return stamp.changedNs < nowNs - settledAfterNs && stamp.modifiedNs < nowNs - settledAfterNs;
}

qint64 wallSeconds(const QDate& date, const QTime& time) {
  // Beyond a few million years (or no date at all) every time is the same far-off one.
  constexpr qint64 kFarDays = qint64(1) << 40;
  const qint64 day = date.isValid() ? std::clamp(date.toJulianDay(), -kFarDays, kFarDays) : -kFarDays;
  return day * kDay + (time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0);
}

QString indexPath(const QString& cacheDirectory, const QString& root) {
  const QByteArray hash = QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return QDir(cacheDirectory)
      .filePath(QStringLiteral("calendar-index-%1.bin").arg(QString::fromLatin1(hash)));
}

namespace {

// The version line of the zone database, read once.
QByteArray zoneDatabaseVersion() {
  static const QByteArray version = [] {
    QFile file(QStringLiteral("/usr/share/zoneinfo/tzdata.zi"));
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray line = file.readLine(128).trimmed();
      if (line.startsWith("# version")) return line.mid(9).trimmed();
    }
    const QFileInfo folder(QStringLiteral("/usr/share/zoneinfo"));
    return QByteArray::number(folder.lastModified().toMSecsSinceEpoch());
  }();
  return version;
}

}  // namespace

QByteArray keyFor(const QTimeZone& zone) { return zone.id() + ' ' + zoneDatabaseVersion(); }

QMap<QString, IndexedCalendar> load(const QString& file, const QString& root, const QByteArray& key) {
  // The index itself, a regular file, opened without waiting: a link put in
  // its place is not followed (to a FIFO it would hold the start for good),
  // and the next save replaces it.
  const int fd =
      ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat info {};
  if (fd < 0) return {};
  QFile in;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      !in.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  // Read into a block of the file's size: readAll() grows its block to the
  // next power of two, up to twice the index's tens of megabytes while a
  // start reads it. A file cut short is read as no index at all.
  QByteArray bytes(in.size(), Qt::Uninitialized);
  if (in.read(bytes.data(), bytes.size()) != bytes.size()) return {};
  return read(bytes, root, key);
}

namespace {

// Reads what a little-endian QDataStream of the index wrote, from bytes in
// memory, without a device call per field: a fault (a count or a size past
// the end) stops it for good.
struct EntryCursor {
  const char* at;
  const char* end;
  bool ok = true;

  bool has(qsizetype n) {
    ok = ok && n >= 0 && end - at >= n;
    return ok;
  }
  bool skip(qsizetype n) {
    if (has(n)) at += n;
    return ok;
  }
  template <class T>
  T number() {
    T value{};
    if (!has(qsizetype(sizeof(T)))) return value;
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
    return qFromLittleEndian(value);
  }
  bool flag() { return number<qint8>() != 0; }
  // A text as IcsStream::writeText keeps it.
  QString text() {
    const quint32 size = number<quint32>();
    if (!ok || size == 0xFFFFFFFFu || !has(qsizetype(size))) return {};
    QString out = QString::fromUtf8(at, qsizetype(size));
    at += size;
    return out;
  }
};

}  // namespace

QMap<QString, IndexedCalendar> read(const QByteArray& data, const QString& root, const QByteArray& key) {
  if (data.size() < 8) return {};
  quint64 saved = 0;
  std::memcpy(&saved, data.constData() + data.size() - 8, 8);
  if (saved != FileChecksum::of(data.constData(), data.size() - 8)) return {};
  const auto bytes = std::make_shared<const QByteArray>(data);
  QBuffer device;
  // What was written, without the checksum after it: nothing read from it.
  const qsizetype written = bytes->size() - 8;
  device.setData(QByteArray::fromRawData(bytes->constData(), written));
  device.open(QIODevice::ReadOnly);
  QDataStream stream(&device);
  IcsStream::prepare(stream);
  quint32 magic = 0, version = 0;
  stream >> magic;
  if (magic != kMagic) return {};
  stream >> version;
  if (version != kVersion) return {};
  QString savedRoot;
  QByteArray savedKey;
  stream >> savedRoot >> savedKey;
  if (stream.status() != QDataStream::Ok || savedRoot != root || savedKey != key) return {};
  // Zone definitions, each once: most files of a calendar carry the same one.
  auto zones = std::make_shared<QList<IcsZoneRules>>();
  IcsStream::readList(stream, *zones);
  const std::shared_ptr<const QList<IcsZoneRules>> zoneTable = zones;
  QMap<QString, IndexedCalendar> out;
  quint32 calendarCount = 0;
  stream >> calendarCount;
  // Every calendar and every file takes bytes: a count beyond what is left is damage.
  if (calendarCount > device.bytesAvailable()) return {};
  for (quint32 c = 0; c < calendarCount && stream.status() == QDataStream::Ok; ++c) {
    QString id;
    quint32 fileCount = 0;
    IndexedCalendar calendar;
    QString color;
    stream >> id >> calendar.path >> calendar.info.title >> color >> calendar.info.allowsEvents >>
        calendar.info.allowsReminders >> calendar.info.writable >> calendar.listed >> fileCount;
    if (fileCount > device.bytesAvailable()) return {};
    calendar.info.id = id;
    if (!color.isEmpty()) calendar.info.colorHex = color;
    if (stream.status() != QDataStream::Ok) return {};
    // A calendar's files, thousands of them on every start, read straight
    // from the bytes as the stream wrote them; in the order they were saved
    // in, each one after the last.
    EntryCursor cursor{bytes->constData() + device.pos(), bytes->constData() + written};
    for (quint32 f = 0; f < fileCount && cursor.ok; ++f) {
      IndexedFile entry;
      const QString name = cursor.text();
      entry.stamp.size = cursor.number<qint64>();
      entry.stamp.modifiedNs = cursor.number<qint64>();
      entry.stamp.inode = cursor.number<quint64>();
      entry.span.first = cursor.number<qint64>();
      entry.span.last = cursor.number<qint64>();
      entry.uidCount = cursor.number<quint32>();
      entry.hasEvents = cursor.flag();
      entry.hasTodos = cursor.flag();
      const quint32 size = cursor.number<quint32>();
      const qsizetype offset = cursor.at - bytes->constData();
      if (!cursor.skip(size)) return {};
      IndexedFileCoding::setLazy(entry, bytes, offset, size, zoneTable);
      calendar.files.insert(calendar.files.cend(), name, entry);
    }
    if (!cursor.ok) return {};
    device.seek(cursor.at - bytes->constData());
    out.insert(id, std::move(calendar));
  }
  // An index is read to its end: bytes left over mean it is not what was written.
  if (stream.status() != QDataStream::Ok || !device.atEnd()) return {};
  return out;
}

void save(const QString& file, const QString& root, const QByteArray& key,
          const QMap<QString, IndexedCalendar>& calendars, const std::function<bool()>& stopped) {
  const auto abandoned = [&stopped] { return stopped && stopped(); };
  // The app's own folder: made private when missing, never written when read-only.
  if (abandoned() || !Files::ensurePrivateDir(QFileInfo(file).absolutePath()).ok()) return;
  QList<IcsZoneRules> zones;
  QHash<size_t, QList<quint32>> byHash;
  bool numbered = true;  // every zone met while writing was numbered first
  auto zoneId = [&](const IcsZoneRules& z, bool add) {
    // An index holds a few zones, and their copies share their lists (which
    // then compare at once): looking through the table beats hashing a
    // zone's transitions twice for every file.
    constexpr qsizetype kLookedThrough = 32;
    for (qsizetype i = 0; i < std::min(zones.size(), kLookedThrough); ++i)
      if (zones.at(i) == z) return quint32(i);
    const size_t hash = qHashMulti(0, z.tzid, z.ianaId, z.initialOffset, z.transitions, z.offsets);
    QList<quint32>& same = byHash[hash];
    for (quint32 id : same)
      if (zones.at(id) == z) return id;
    numbered &= add;
    zones.append(z);
    same.append(quint32(zones.size() - 1));
    return same.last();
  };
  // The zones first, since the table comes before the entries; then each
  // entry, handed to the file in pieces (a folder's worth of entries would
  // double what a save holds).
  for (const IndexedCalendar& c : calendars) {
    for (const IndexedFile& f : c.files)
      IndexedFileCoding::numberZones(f, [&](const IcsZoneRules& z) { return zoneId(z, true); });
  }
  constexpr qsizetype kPiece = 256 * 1024;
  (void)Files::writeAtomicallyInPieces(file, [&](const Files::PieceWriter& write) {
    QByteArray pending;
    pending.reserve(kPiece + 64 * 1024);
    QBuffer device(&pending);
    device.open(QIODevice::WriteOnly);
    QDataStream stream(&device);
    IcsStream::prepare(stream);
    FileChecksum checksum;
    // Hands over the whole words written so far.
    auto handOver = [&] {
      const qsizetype words = pending.size() & ~qsizetype(7);
      checksum.addWords(pending.constData(), words);
      if (!write(QByteArray::fromRawData(pending.constData(), words))) return false;
      pending.remove(0, words);
      device.seek(pending.size());
      return true;
    };
    stream << kMagic << kVersion << root << key << zones << quint32(calendars.size());
    for (auto c = calendars.cbegin(); c != calendars.cend(); ++c) {
      stream << c.key() << c->path << c->info.title << c->info.colorHex.value_or(QString())
             << c->info.allowsEvents << c->info.allowsReminders << c->info.writable << c->listed
             << quint32(c->files.size());
      for (auto f = c->files.cbegin(); f != c->files.cend(); ++f) {
        if (abandoned()) return false;
        const QByteArray entry =
            IndexedFileCoding::encode(*f, [&](const IcsZoneRules& z) { return zoneId(z, false); });
        IcsStream::writeText(stream, f.key());
        stream << f->stamp << f->span.first << f->span.last << quint32(f->uidCount) << f->hasEvents
               << f->hasTodos << quint32(entry.size());
        stream.writeRawData(entry.constData(), int(entry.size()));
        if (pending.size() >= kPiece && !handOver()) return false;
      }
    }
    if (stream.status() != QDataStream::Ok || !numbered || abandoned()) return false;
    const quint64 sum = checksum.finish(pending.constData(), pending.size());
    pending.append(reinterpret_cast<const char*>(&sum), 8);
    return write(pending);
  });
}

}  // namespace VdirIndex
