#pragma once
// A store's JSON file of typed values that other programs may write while the
// app runs: the user's editor, a command-line tool, a sync tool.
//
// A save changes only the keys the app changed, on the file as it is on disk
// at that moment: read, merge, written beside and renamed into place only if
// the file kept the stamp it was read with; a write made meanwhile is read
// and merged again. A key changed both here and outside before the save
// keeps the app's value. A missing file is not a request to forget: the next
// save writes every key again.
//
// The file and its folder are watched (another program's atomic replace ends
// a watch on the file alone); what changed outside is handed back as the keys
// whose values differ from what the file last held, never the app's own
// writes. A file that cannot be read or decoded changes nothing in memory:
// a save keeps it aside before it writes.
//
// It knows what the file held when last read or written: a key whose value
// in the store's memory differs from that is a change of the app not saved
// yet. The store serialises the calls; the watch runs on the thread that
// made this.

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QMap>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "platform/paths/kept_aside.h"
#include "platform/preferences/value_file.h"

// By key, the new value, or none for a removed key.
using ValueChanges = QMap<QString, std::optional<QVariant>>;

struct ValueFileSync {
  ValueChanges outside;  // to take into memory; the app's unsaved keys are left out
  QString problem;       // the file could not be read or decoded, for the log
  QString writeError;    // the app's changes are not on disk
  bool tooLarge = false;  // why: the file would have grown past the limit
};

class WatchedValueFile {
 public:
  // Loads the file as ValueFile::load does (`keepsFirst` the keys it keeps
  // first of a file too large to keep whole); `touched` is called on each
  // event of the watch, on the thread that made this.
  WatchedValueFile(QString path, std::function<void()> touched, const ValueFile::KeepsFirst& keepsFirst = {});
  WatchedValueFile(const WatchedValueFile&) = delete;
  WatchedValueFile& operator=(const WatchedValueFile&) = delete;

  const QString& path() const { return path_; }
  const QString& loadProblem() const { return loadProblem_; }
  // The copy the file was moved to when it could not be used at the start.
  const std::optional<KeptAside>& keptAside() const { return keptAside_; }
  // What the file held when last read or written.
  const QVariantMap& values() const { return values_; }

  // What changed in the file since it was last read or written, `memory`
  // being the store's values. The same unreadable file is reported once.
  ValueFileSync takeOutside(const QVariantMap& memory);
  // Saves the keys where `memory` differs from what the file last held,
  // merged into the file as it is now, and takes in what else changed there.
  // A file that would grow past Files::kLargestStoreFile is not written (a
  // write error): it would be kept aside at its next read, and so would each
  // one after it.
  ValueFileSync save(const QVariantMap& memory);

 private:
  struct Reading;
  Reading readNow() const;
  ValueChanges takeIn(const Reading& now, const ValueChanges& pending);

  QString path_;
  QString root_;  // the canonical folder, for the stamps
  QString loadProblem_;
  std::optional<KeptAside> keptAside_;
  bool writable_ = true;
  QVariantMap values_;
  QByteArray bytes_;   // the file as last read or written
  QString reported_;   // the problem last reported, until the file reads well again
  QFileSystemWatcher watcher_;
};
