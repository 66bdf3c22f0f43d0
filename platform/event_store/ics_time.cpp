#include "platform/event_store/ics_time.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "platform/event_store/ics_stream.h"
#include "rules/core/zone_offset_table.h"

QDataStream& operator<<(QDataStream& out, const IcsTime& t) {
  out << quint8(t.kind) << t.date << t.time;
  IcsStream::writeText(out, t.tzid);
  return out;
}

QDataStream& operator>>(QDataStream& in, IcsTime& t) {
  quint8 kind = 0;
  in >> kind >> t.date >> t.time;
  IcsStream::readText(in, t.tzid);
  t.kind = IcsTime::Kind(std::min<quint8>(kind, quint8(IcsTime::Kind::zoned)));
  return in;
}

QDataStream& operator<<(QDataStream& out, const IcsZoneRules& z) {
  IcsStream::writeText(out, z.tzid);
  return out << z.initialOffset << z.transitions << z.offsets << z.ianaId;
}

QDataStream& operator>>(QDataStream& in, IcsZoneRules& z) {
  IcsStream::readText(in, z.tzid);
  in >> z.initialOffset;
  IcsStream::readList(in, z.transitions);
  IcsStream::readList(in, z.offsets);
  in >> z.ianaId;
  if (z.offsets.size() != z.transitions.size()) in.setStatus(QDataStream::ReadCorruptData);
  return in;
}

int IcsZoneRules::offsetAt(qint64 utcSeconds) const {
  const auto after = std::upper_bound(transitions.cbegin(), transitions.cend(), utcSeconds);
  if (after == transitions.cbegin()) return initialOffset;
  return offsets.value(std::distance(transitions.cbegin(), after) - 1, initialOffset);
}

namespace {

// The iCalendar reading of a wall time, for any offset function (seconds
// east of UTC at a UTC instant in seconds).
template <class OffsetAt>
QDateTime wallToUtcBy(const QDate& date, const QTime& time, OffsetAt offsetAt) {
  const QDateTime naive(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
  const qint64 local = naive.toSecsSinceEpoch();
  const int ms = naive.time().msec();
  // Offsets in force a day around the wall time cover one transition either way.
  const int before = offsetAt(local - 86400);
  const int after = offsetAt(local + 86400);
  std::optional<qint64> best;
  for (int offset : {before, after}) {
    const qint64 candidate = local - offset;
    if (offsetAt(candidate) == offset && (!best || candidate < *best)) best = candidate;
  }
  // In a gap no offset fits: keep the one in force before the gap.
  const qint64 utc = best ? *best : local - before;
  return QDateTime::fromMSecsSinceEpoch(utc * 1000 + ms, Qt::UTC);
}

}  // namespace

IcsZone::IcsZone(const QTimeZone& zone) : zone_(zone) {}

int IcsZone::offsetFromUtc(const QDateTime& instant) const {
  if (rules_) return rules_->offsetAt(instant.toSecsSinceEpoch());
  return zone_.isValid() ? ZoneOffsetTable::near(zone_, instant.toMSecsSinceEpoch()) : 0;
}

QDateTime IcsZone::wallToUtc(const QDate& date, const QTime& time) const {
  if (rules_) return wallToUtcBy(date, time, [this](qint64 s) { return rules_->offsetAt(s); });
  return IcsTimes::wallToUtc(date, time, zone_);
}

QDateTime IcsZone::local(const QDateTime& instant) const {
  if (rules_) return instant.toOffsetFromUtc(offsetFromUtc(instant));
  return zone_.isValid() ? instant.toTimeZone(zone_) : instant.toUTC();
}

QTimeZone IcsZone::timeZone() const {
  if (!rules_) return zone_;
  // One offset for every time of the zone, so that events in one TZID are
  // seen in one zone whatever their season.
  static const qint64 reference = QDateTime(QDate(2025, 1, 15), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
  return QTimeZone(rules_->offsetAt(reference));
}

QHash<QString, IcsZone> IcsZones::fromRules(const QList<IcsZoneRules>& rules) {
  // Most files of a folder define the same few zones: they share one table
  // (a hash of a single zone takes a kilobyte, and a folder holds thousands
  // of files).
  QByteArray shareKey;
  const auto add = [&shareKey](const void* data, qsizetype bytes) {
    shareKey.append(reinterpret_cast<const char*>(&bytes), sizeof bytes);
    shareKey.append(static_cast<const char*>(data), bytes);
  };
  for (const IcsZoneRules& r : rules) {
    add(r.tzid.constData(), r.tzid.size() * qsizetype(sizeof(QChar)));
    add(r.ianaId.constData(), r.ianaId.size());
    add(&r.initialOffset, sizeof r.initialOffset);
    add(r.transitions.constData(), r.transitions.size() * qsizetype(sizeof(qint64)));
    add(r.offsets.constData(), r.offsets.size() * qsizetype(sizeof(qint32)));
  }
  static QMutex sharedMutex;
  static QHash<QByteArray, QHash<QString, IcsZone>> shared;
  {
    QMutexLocker lock(&sharedMutex);
    if (auto it = shared.constFind(shareKey); it != shared.constEnd()) return *it;
  }
  QHash<QString, IcsZone> out;
  for (const IcsZoneRules& r : rules) {
    if (out.contains(r.tzid)) continue;
    if (!r.ianaId.isEmpty()) {
      // Shared with every other file naming the same zone. (A zone this
      // system lacks leaves the TZID to be looked up by name.)
      const QTimeZone iana = IcsTimes::zoneForTzid(QString::fromUtf8(r.ianaId));
      if (iana.isValid()) out.insert(r.tzid, iana);
      continue;
    }
    out.insert(r.tzid, IcsZone(std::make_shared<const IcsZoneRules>(r)));
  }
  {
    QMutexLocker lock(&sharedMutex);
    // Forged files can name any zones: the table stays small.
    if (shared.size() > 256) shared.clear();
    shared.insert(shareKey, out);
  }
  return out;
}

IcsZone IcsZones::zoneOf(const IcsTime& t) const {
  switch (t.kind) {
    case IcsTime::Kind::utc:
      return QTimeZone::utc();
    case IcsTime::Kind::zoned: {
      if (auto it = defined.constFind(t.tzid); it != defined.constEnd()) return *it;
      const QTimeZone zone = IcsTimes::zoneForTzid(t.tzid);
      return zone.isValid() ? zone : store;
    }
    case IcsTime::Kind::date:
    case IcsTime::Kind::floating:
      break;
  }
  return store;
}

QDateTime IcsZones::toInstant(const IcsTime& t) const {
  if (!t.date.isValid()) return {};
  return zoneOf(t).wallToUtc(t.date, t.isDate() ? QTime(0, 0) : t.time);
}

IcsTime IcsZones::sameKindAt(const IcsTime& model, const QDateTime& instant) const {
  IcsTime out = model;
  const QDateTime local = zoneOf(model).local(instant);
  out.date = local.date();
  out.time = model.isDate() ? QTime() : local.time();
  return out;
}

QTimeZone IcsZones::eventZone(const IcsTime& start) const {
  switch (start.kind) {
    case IcsTime::Kind::utc:
      return QTimeZone::utc();
    case IcsTime::Kind::zoned:
      if (defined.contains(start.tzid)) return zoneOf(start).timeZone();
      return IcsTimes::zoneForTzid(start.tzid);
    case IcsTime::Kind::date:
    case IcsTime::Kind::floating:
      break;
  }
  return {};
}

namespace IcsTimes {

QDateTime wallToUtc(const QDate& date, const QTime& time, const QTimeZone& zone) {
  if (!zone.isValid() || zone == QTimeZone::utc()) {
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
  }
  return wallToUtcBy(date, time,
                     [&zone](qint64 utcSeconds) { return ZoneOffsetTable::near(zone, utcSeconds * 1000); });
}

namespace {

// Called under the lock of zoneForTzid.
QTimeZone lookUpZone(const QString& tzid) {
  const QString trimmed = tzid.trimmed();
  if (trimmed.isEmpty()) return {};
  // Asking Qt whether an id is available builds the list of every zone:
  // looked up once, since a file can name thousands of TZIDs.
  static const QSet<QByteArray> available = [] {
    const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    return QSet<QByteArray>(ids.cbegin(), ids.cend());
  }();
  // One QTimeZone per zone, whatever prefix named it.
  static QHash<QByteArray, QTimeZone> made;
  auto known = [](const QString& id) {
    const QByteArray raw = id.toUtf8();
    if (!available.contains(raw)) return QTimeZone();
    auto it = made.constFind(raw);
    if (it == made.constEnd()) it = made.insert(raw, QTimeZone(raw));
    return *it;
  };
  if (QTimeZone z = known(trimmed); z.isValid()) return z;
  // Vendor prefixes: try every suffix that starts after a slash.
  for (qsizetype i = trimmed.indexOf(QLatin1Char('/')); i >= 0;
       i = trimmed.indexOf(QLatin1Char('/'), i + 1)) {
    if (QTimeZone z = known(trimmed.mid(i + 1)); z.isValid()) return z;
  }
  const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(trimmed.toUtf8());
  if (!iana.isEmpty()) return known(QString::fromUtf8(iana));
  return {};
}

// The instants at which two zones must agree: every transition of the rules
// from 2008 to 2037 (just before and at it) first, since they tell zones
// apart soonest, then noon on the first of every month.
// A definition that starts later (many programs write only the rules of
// recent years) is compared from its start on.
QList<qint64> samplesFor(const IcsZoneRules& rules) {
  const qint64 earliest = QDateTime(QDate(2008, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
  const qint64 from = std::max(earliest, rules.transitions.isEmpty() ? earliest : rules.transitions.first());
  const qint64 to = QDateTime(QDate(2038, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
  QList<qint64> out;
  for (qint64 t : rules.transitions) {
    if (t <= from || t >= to) continue;
    out.append(t - 1);
    out.append(t);
  }
  for (int year = 2008; year < 2038; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const qint64 noon = QDateTime(QDate(year, month, 1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
      if (noon >= from) out.append(noon);
    }
  }
  return out;
}

// A zone's offsets from 2008 to 2037 as a table: made once per zone, since
// asking a QTimeZone for an offset is slow and a definition is compared with
// dozens of zones. Definitions are matched on many threads: each holds the
// table it was handed, whatever the cache does meanwhile.
std::shared_ptr<const ZoneOffsetTable> offsetsOf(const QByteArray& id) {
  static QMutex mutex;
  static QHash<QByteArray, std::shared_ptr<const ZoneOffsetTable>> cache;
  QMutexLocker lock(&mutex);
  auto it = cache.constFind(id);
  if (it == cache.constEnd()) {
    const qint64 from = QDateTime(QDate(2008, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    const qint64 to = QDateTime(QDate(2038, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    it = cache.insert(id, std::make_shared<const ZoneOffsetTable>(QTimeZone(id), from, to));
  }
  return *it;
}

bool sameOffsets(const QByteArray& id, const IcsZoneRules& rules, const QList<qint64>& samples) {
  const std::shared_ptr<const ZoneOffsetTable> zone = offsetsOf(id);
  for (qint64 s : samples) {
    if (zone->offsetAt(s * 1000) != rules.offsetAt(s)) return false;
  }
  return true;
}

QList<QByteArray> zonesWithStandardOffset(int offset) {
  static QMutex mutex;
  static QHash<int, QList<QByteArray>> cache;
  QMutexLocker lock(&mutex);
  auto it = cache.constFind(offset);
  if (it == cache.constEnd()) {
    // Forged definitions can name any offset: the cache stays small.
    if (cache.size() > 256) cache.clear();
    it = cache.insert(offset, QTimeZone::availableTimeZoneIds(offset));
  }
  return *it;
}

QByteArray findMatchingZone(const IcsZoneRules& rules) {
  const QList<qint64> samples = samplesFor(rules);
  if (const QTimeZone named = zoneForTzid(rules.tzid);
      named.isValid() && sameOffsets(named.id(), rules, samples))
    return named.id();
  QList<QByteArray> candidates;
  for (int month : {1, 7}) {
    const int offset =
        rules.offsetAt(QDateTime(QDate(2025, month, 15), QTime(12, 0), Qt::UTC).toSecsSinceEpoch());
    for (const QByteArray& id : zonesWithStandardOffset(offset))
      if (!candidates.contains(id)) candidates.append(id);
  }
  auto rank = [&rules](const QByteArray& id) {
    QString city = QString::fromUtf8(id.mid(id.lastIndexOf('/') + 1));
    city.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (id.contains('/') && rules.tzid.size() <= kLongestTzid &&
        rules.tzid.contains(city, Qt::CaseInsensitive))
      return 0;
    if (QTimeZone::windowsIdToDefaultIanaId(QTimeZone::ianaIdToWindowsId(id)) == id) return 1;
    return 2;
  };
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const QByteArray& a, const QByteArray& b) { return rank(a) < rank(b); });
  for (const QByteArray& id : candidates) {
    if (sameOffsets(id, rules, samples)) return id;
  }
  return {};
}

}  // namespace

QTimeZone zoneForTzid(const QString& tzid) {
  if (tzid.size() > kLongestTzid) return {};
  static QMutex mutex;
  static QHash<QString, QTimeZone> cache;
  QMutexLocker lock(&mutex);
  auto it = cache.constFind(tzid);
  if (it != cache.constEnd()) return *it;
  const QTimeZone zone = lookUpZone(tzid);
  if (cache.size() > 4096) cache.clear();
  cache.insert(tzid, zone);
  return zone;
}

QByteArray matchingIanaZone(const IcsZoneRules& rules) {
  QByteArray key;
  {
    QDataStream out(&key, QIODevice::WriteOnly);
    out << rules.tzid << rules.initialOffset << rules.transitions << rules.offsets;
  }
  key = QCryptographicHash::hash(key, QCryptographicHash::Sha1);
  static QMutex mutex;
  static QHash<QByteArray, QByteArray> cache;
  {
    QMutexLocker lock(&mutex);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  }
  const QByteArray found = findMatchingZone(rules);
  QMutexLocker lock(&mutex);
  if (cache.size() > 1024) cache.clear();
  cache.insert(key, found);
  return found;
}

}  // namespace IcsTimes
