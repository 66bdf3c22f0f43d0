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
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>

#include "platform/event_store/ics_expansion.h"
#include "platform/event_store/ics_model.h"
#include "platform/event_store/store_calendar.h"
#include "platform/paths/files.h"

// A series' reach in wall-clock seconds (Julian day × 86400 + time of day),
// whatever its zone: compared with a margin of a day, it rules out series far
// from a window without converting a single time.
struct SeriesReach {
  qint64 first = 0;
  qint64 last = 0;  // INT64_MAX for a rule without end
};

// The parsed values of one file and what a query derives from them.
struct IndexedContent {
  IcsFile content;
  QList<IcsSeries> series;
  QList<SeriesReach> reach;       // of each series
  QHash<QString, IcsZone> zones;  // the file's VTIMEZONEs, by TZID
};

// Where the files read by one scan keep their encoded values (see
// IndexedFile::setEncodedContent): in large blocks shared by many entries
// rather than one small allocation each, with one zone table for files that
// carry the same definitions. Used by many threads at once; entries outlive
// it (each keeps its block).
class EncodedEntries {
 public:
  EncodedEntries();
  ~EncodedEntries();
  EncodedEntries(const EncodedEntries&) = delete;
  EncodedEntries& operator=(const EncodedEntries&) = delete;

 private:
  friend struct IndexedFileCoding;
  struct State;
  std::unique_ptr<State> d_;
};

// One .ics file. What every query looks at (its stamp, its reach) is read
// with the index; its parsed values only when a query first needs them, so
// that a fresh process listing a week decodes the few files near it.
class IndexedFile {
 public:
  FileStamp stamp;
  SeriesReach span;        // the reach of all its series together
  qsizetype uidCount = 0;  // distinct UIDs of events and to-dos
  bool hasEvents = false;
  bool hasTodos = false;

  void setContent(IcsFile file);
  // The same for a file seen first: what every query looks at is derived
  // now, and its parsed values are kept encoded as a saved index keeps them,
  // in `into`, decoded when a query first needs them, so that a first scan
  // of thousands of files holds about what a read index holds.
  void setEncodedContent(const IcsFile& file, EncodedEntries& into);
  // Decoded on first use, once, from any thread. A damaged entry decodes
  // as an empty file and is marked damaged.
  const IndexedContent& parsed() const;
  // The same for one use: the values kept once decoded, else decoded for
  // this use alone and let go after it, the entry staying as it was (a
  // process that lists once needs no copy of every file it read).
  std::shared_ptr<const IndexedContent> parsedOnce() const;
  // Its entry in the index could not be decoded: the file is to be read again.
  bool damaged() const;

 private:
  friend struct IndexedFileCoding;
  struct Lazy;
  void describe(const IcsFile& file, const QList<SeriesReach>& reach);
  std::shared_ptr<Lazy> lazy_;
};

// A calendar folder's own stamp. Adding, removing or renaming a file in it
// changes its change time (which no program can set back) and its
// modification time; writing into a file it holds changes neither.
struct FolderStamp {
  qint64 modifiedNs = 0;
  qint64 changedNs = 0;
  quint64 inode = 0;
  qint64 size = 0;
  bool operator==(const FolderStamp&) const = default;
};

struct IndexedCalendar {
  StoreCalendar info;
  QString path;                      // absolute, under the root
  QMap<QString, IndexedFile> files;  // by file name
  // The folder's stamp when the names of its files were last read, kept
  // only when every name read then is one of `files` and the folder had not
  // changed for a while (a change in the same tick of the file system's
  // clock would leave the stamp as it was). While the folder keeps it, its
  // names are those of `files` and are not read again; each file is still
  // looked at, since a file written in place leaves the folder as it was.
  std::optional<FolderStamp> listed;
};

namespace VdirIndex {

// The stamp of a regular file; none for anything else, and for a link that
// leads out of the root.
using Files::stampOf;
// The same for the files `names` of the folder `folder`, taken side by
// side: a folder can hold thousands of them, looked at on every load.
QList<std::optional<FileStamp>> stampsOf(const QString& folder, const QStringList& names,
                                         const QString& root);
// The same for several folders at once, each folder's in the order of its
// names: their files are taken side by side across all of them, so that a
// root's few large folders take their share of the threads, not one each.
struct FolderNames {
  QString folder;
  QStringList names;
};
QList<QList<std::optional<FileStamp>>> stampsOf(const QList<FolderNames>& folders, const QString& root);
qint64 wallSeconds(const QDate& date, const QTime& time);

// The stamp of an open folder; none when it cannot be read.
std::optional<FolderStamp> folderStampOf(int folder);
// Whether a folder's stamp taken at `nowNs` (the real-time clock) shows no
// change for `settledAfterNs` before it.
bool settled(const FolderStamp& stamp, qint64 nowNs, qint64 settledAfterNs);

// The index file of one root in the cache folder.
QString indexPath(const QString& cacheDirectory, const QString& root);
// What an index is only good for: the zone dates and floating times are read
// in, and the zone database the VTIMEZONEs were matched against.
QByteArray keyFor(const QTimeZone& zone);
// Reads a saved index; empty when missing, unreadable, damaged (its checksum
// differs) or written for another root, key or version.
QMap<QString, IndexedCalendar> load(const QString& file, const QString& root, const QByteArray& key);
// The same from the file's bytes (what load() reads).
QMap<QString, IndexedCalendar> read(const QByteArray& bytes, const QString& root, const QByteArray& key);
// Writes the index atomically; a failure only costs a slower next start.
// `stopped` (when given) is asked before each entry and before the file is
// put in place: once it says yes, the write is abandoned, the index saved
// before staying whole and no temporary left (an index is only a cache of
// the folder: the next start reads again what it lacks).
void save(const QString& file, const QString& root, const QByteArray& key,
          const QMap<QString, IndexedCalendar>& calendars, const std::function<bool()>& stopped = {});

}  // namespace VdirIndex
