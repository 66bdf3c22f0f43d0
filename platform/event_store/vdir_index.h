#pragma once
// What the calendar store knows of its folder tree: the calendars and, for
// each .ics file, its stamp (size, modification time, inode) and its parsed
// values. Kept on disk between runs so that a fresh process parses only the
// files that changed.

#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/event_store/ics_expansion.h"
#include "platform/event_store/ics_model.h"
#include "platform/event_store/store_calendar.h"

struct FileStamp {
  qint64 size = -1;
  qint64 modifiedNs = 0;
  quint64 inode = 0;
  bool operator==(const FileStamp&) const = default;
};

// A series' reach in wall-clock seconds (Julian day × 86400 + time of day),
// whatever its zone: compared with a margin of a day, it rules out series far
// from a window without converting a single time.
struct SeriesReach {
  qint64 first = 0;
  qint64 last = 0;  // INT64_MAX for a rule without end
};

struct IndexedFile {
  FileStamp stamp;
  IcsFile content;
  QList<IcsSeries> series;
  QList<SeriesReach> reach;
  qsizetype uidCount = 0;         // distinct UIDs of events and to-dos
  QHash<QString, IcsZone> zones;  // the file's VTIMEZONEs, by TZID

  void setContent(IcsFile file);
};

struct IndexedCalendar {
  StoreCalendar info;
  QString path;                      // absolute, under the root
  QMap<QString, IndexedFile> files;  // by file name
};

namespace VdirIndex {

// The stamp of a regular file; none for anything else, and for a link that
// leads out of the root.
std::optional<FileStamp> stampOf(const QString& path, const QString& root);
qint64 wallSeconds(const QDate& date, const QTime& time);

// The index file of one root in the cache folder.
QString indexPath(const QString& cacheDirectory, const QString& root);
// Reads a saved index; empty when missing, unreadable or written for another root.
QMap<QString, IndexedCalendar> load(const QString& file, const QString& root);
// The same from an open device (what load() reads once the file is open).
QMap<QString, IndexedCalendar> read(QIODevice& device, const QString& root);
// Writes the index atomically; a failure only costs a slower next start.
void save(const QString& file, const QString& root, const QMap<QString, IndexedCalendar>& calendars);

}  // namespace VdirIndex
