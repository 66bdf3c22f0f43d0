#include "platform/event_store/vdir_index.h"

#include "platform/event_store/ics_stream.h"
#include "platform/paths/files.h"

#include <sys/stat.h>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

constexpr quint32 kMagic = 0x4B564958;  // "KVIX"
constexpr quint32 kVersion = 4;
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
QDataStream& operator>>(QDataStream& in, FileStamp& s) { return in >> s.size >> s.modifiedNs >> s.inode; }

}  // namespace

void IndexedFile::setContent(IcsFile file) {
  content = std::move(file);
  series = IcsExpansion::series(content);
  reach.clear();
  reach.reserve(series.size());
  for (const IcsSeries& s : series) reach.append(reachOf(content, s));
  QSet<QString> uids;
  for (const IcsEvent& e : content.events) uids.insert(e.uid);
  for (const IcsTodo& t : content.todos) uids.insert(t.uid);
  uidCount = uids.size();
  zones = IcsZones::fromRules(content.zones);
}

namespace VdirIndex {

std::optional<FileStamp> stampOf(const QString& path, const QString& root) {
  struct stat st;
  const QByteArray native = QFile::encodeName(path);
  if (::lstat(native.constData(), &st) != 0) return std::nullopt;
  if (S_ISLNK(st.st_mode)) {
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.startsWith(root + QLatin1Char('/')) || ::stat(native.constData(), &st) != 0)
      return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                   quint64(st.st_ino)};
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

QMap<QString, IndexedCalendar> load(const QString& file, const QString& root) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return {};
  return read(in, root);
}

QMap<QString, IndexedCalendar> read(QIODevice& device, const QString& root) {
  QDataStream stream(&device);
  stream.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0, version = 0;
  stream >> magic;
  if (magic != kMagic) return {};
  stream >> version;
  if (version != kVersion) return {};
  QString savedRoot;
  stream >> savedRoot;
  if (stream.status() != QDataStream::Ok || savedRoot != root) return {};
  // Zone definitions, each once: most files of a calendar carry the same one.
  QList<IcsZoneRules> zones;
  IcsStream::readList(stream, zones);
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
        calendar.info.allowsReminders >> calendar.info.writable >> fileCount;
    if (fileCount > device.bytesAvailable()) return {};
    calendar.info.id = id;
    if (!color.isEmpty()) calendar.info.colorHex = color;
    for (quint32 f = 0; f < fileCount && stream.status() == QDataStream::Ok; ++f) {
      QString name;
      IndexedFile entry;
      IcsFile content;
      QList<quint32> zoneIds;
      stream >> name >> entry.stamp >> content;
      IcsStream::readList(stream, zoneIds);
      if (stream.status() != QDataStream::Ok) break;
      for (quint32 id : zoneIds) {
        if (id >= quint32(zones.size())) return {};
        content.zones.append(zones.at(id));
      }
      entry.setContent(std::move(content));
      calendar.files.insert(name, std::move(entry));
    }
    out.insert(id, std::move(calendar));
  }
  if (stream.status() != QDataStream::Ok) return {};
  return out;
}

void save(const QString& file, const QString& root, const QMap<QString, IndexedCalendar>& calendars) {
  // The app's own folder: made private when missing, never written when read-only.
  if (!Files::ensurePrivateDir(QFileInfo(file).absolutePath()).ok()) return;
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  QDataStream stream(&out);
  stream.setVersion(QDataStream::Qt_6_4);
  QList<IcsZoneRules> zones;
  QHash<size_t, QList<quint32>> byHash;
  auto zoneId = [&](const IcsZoneRules& z) {
    const size_t hash = qHashMulti(0, z.tzid, z.ianaId, z.initialOffset, z.transitions, z.offsets);
    QList<quint32>& same = byHash[hash];
    for (quint32 id : same)
      if (zones.at(id) == z) return id;
    zones.append(z);
    same.append(quint32(zones.size() - 1));
    return same.last();
  };
  QHash<const IndexedFile*, QList<quint32>> zoneIds;
  for (const IndexedCalendar& c : calendars) {
    for (const IndexedFile& f : c.files) {
      QList<quint32>& ids = zoneIds[&f];
      for (const IcsZoneRules& z : f.content.zones) ids.append(zoneId(z));
    }
  }
  stream << kMagic << kVersion << root << zones << quint32(calendars.size());
  for (auto c = calendars.cbegin(); c != calendars.cend(); ++c) {
    stream << c.key() << c->path << c->info.title << c->info.colorHex.value_or(QString())
           << c->info.allowsEvents << c->info.allowsReminders << c->info.writable << quint32(c->files.size());
    for (auto f = c->files.cbegin(); f != c->files.cend(); ++f)
      stream << f.key() << f->stamp << f->content << zoneIds.value(&*f);
  }
  if (stream.status() == QDataStream::Ok) (void)Files::writeAtomically(file, bytes);
}

}  // namespace VdirIndex
