#include "platform/event_store/ics_time.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <algorithm>

QDataStream& operator<<(QDataStream& out, const IcsTime& t) {
  return out << quint8(t.kind) << t.date << t.time << t.tzid;
}

QDataStream& operator>>(QDataStream& in, IcsTime& t) {
  quint8 kind = 0;
  in >> kind >> t.date >> t.time >> t.tzid;
  t.kind = IcsTime::Kind(std::min<quint8>(kind, quint8(IcsTime::Kind::zoned)));
  return in;
}

namespace IcsTimes {

QDateTime wallToUtc(const QDate& date, const QTime& time, const QTimeZone& zone) {
  const QDateTime naive(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
  if (!zone.isValid() || zone == QTimeZone::utc()) return naive;
  const qint64 local = naive.toSecsSinceEpoch();
  const int ms = naive.time().msec();
  auto offsetAt = [&](qint64 utcSeconds) {
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC));
  };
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

namespace {

QTimeZone lookUpZone(const QString& tzid) {
  const QString trimmed = tzid.trimmed();
  if (trimmed.isEmpty()) return {};
  auto known = [](const QString& id) {
    const QByteArray raw = id.toUtf8();
    return QTimeZone::isTimeZoneIdAvailable(raw) ? QTimeZone(raw) : QTimeZone();
  };
  if (QTimeZone z = known(trimmed); z.isValid()) return z;
  // Vendor prefixes: try every suffix that starts after a slash.
  for (qsizetype i = trimmed.indexOf(QLatin1Char('/')); i >= 0;
       i = trimmed.indexOf(QLatin1Char('/'), i + 1)) {
    if (QTimeZone z = known(trimmed.mid(i + 1)); z.isValid()) return z;
  }
  const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(trimmed.toUtf8());
  if (!iana.isEmpty()) return QTimeZone(iana);
  return {};
}

}  // namespace

QTimeZone zoneForTzid(const QString& tzid) {
  static QMutex mutex;
  static QHash<QString, QTimeZone> cache;
  QMutexLocker lock(&mutex);
  auto it = cache.constFind(tzid);
  if (it != cache.constEnd()) return *it;
  const QTimeZone zone = lookUpZone(tzid);
  cache.insert(tzid, zone);
  return zone;
}

QTimeZone readingZone(const IcsTime& t, const QTimeZone& storeZone) {
  switch (t.kind) {
    case IcsTime::Kind::utc:
      return QTimeZone::utc();
    case IcsTime::Kind::zoned: {
      const QTimeZone zone = zoneForTzid(t.tzid);
      return zone.isValid() ? zone : storeZone;
    }
    case IcsTime::Kind::date:
    case IcsTime::Kind::floating:
      break;
  }
  return storeZone;
}

QDateTime toInstant(const IcsTime& t, const QTimeZone& storeZone) {
  if (!t.date.isValid()) return {};
  const QTime time = t.isDate() ? QTime(0, 0) : t.time;
  return wallToUtc(t.date, time, readingZone(t, storeZone));
}

IcsTime sameKindAt(const IcsTime& model, const QDateTime& instant, const QTimeZone& storeZone) {
  IcsTime out = model;
  const QDateTime local = instant.toTimeZone(readingZone(model, storeZone));
  out.date = local.date();
  out.time = model.isDate() ? QTime() : local.time();
  return out;
}

}  // namespace IcsTimes
