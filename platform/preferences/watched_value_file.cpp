/*
 * Merges three ways between the store's memory, the file on disk and values_, the base both are
 * compared with. readNow takes a consistent snapshot of the file, takeIn moves the base to it and
 * returns what others changed, and save puts the app's own differences on top before writing;
 * takeOutside stops after the first two steps. Once loaded, the base moves only to what was
 * decoded or written successfully, so an unsaved change goes on differing from it and the next
 * save finds it again.
 */
#include "platform/preferences/watched_value_file.h"

#include <QFileInfo>

#include "platform/paths/files.h"
#include "platform/preferences/stored_value.h"
#include "platform/preferences/value_file.h"
#include "rules/core/json.h"

namespace {

// A save that finds the file rewritten under it this many times in a row
// gives up for now; the next change tries again.
constexpr int kSaveTries = 5;
// Reads that find the file changing while it is read.
constexpr int kReadTries = 3;

// What turns `from` into `to`: {a:1, b:2} against {b:3, c:4} gives a: none, b: 3, c: 4. Equal
// values leave no entry.
ValueChanges differences(const QVariantMap& from, const QVariantMap& to) {
  ValueChanges changes;
  for (auto it = from.cbegin(); it != from.cend(); ++it) {
    const auto other = to.constFind(it.key());
    if (other == to.cend()) {
      changes.insert(it.key(), std::nullopt);
    } else if (!StoredValue::equal(*it, *other)) {
      changes.insert(it.key(), *other);
    }
  }
  for (auto it = to.cbegin(); it != to.cend(); ++it) {
    if (!from.contains(it.key())) changes.insert(it.key(), *it);
  }
  return changes;
}

// Applies `changes` to `values`; says whether anything differs.
bool apply(QVariantMap& values, const ValueChanges& changes) {
  bool changed = false;
  for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
    const auto current = values.find(it.key());
    if (!*it) {
      if (current == values.end()) continue;
      values.erase(current);
    } else {
      // Already there, perhaps because another program wrote the same value: not counting it lets
      // save skip a write.
      if (current != values.end() && StoredValue::equal(*current, **it)) continue;
      values.insert(it.key(), **it);
    }
    changed = true;
  }
  return changed;
}

}  // namespace

// `unreadable` covers both a failed read and bytes that do not decode; `values` is filled only
// when the state is `good`.
struct WatchedValueFile::Reading {
  enum class State { missing, good, unreadable, unsteady };
  State state = State::missing;
  QVariantMap values;
  QByteArray bytes;
  std::optional<FileStamp> stamp;  // of the bytes read
  QString problem;
};

WatchedValueFile::WatchedValueFile(QString path, std::function<void()> touched,
                                   const ValueFile::KeepsFirst& keepsFirst)
    : path_(std::move(path)) {
  const QString folder = QFileInfo(path_).absolutePath();
  // canonicalFilePath() is empty for a folder that does not exist; the absolute path stands in
  // then.
  root_ = QFileInfo(folder).canonicalFilePath();
  if (root_.isEmpty()) root_ = folder;
  ValueFileLoad load = ValueFile::load(path_, QDateTime::currentDateTimeUtc(), keepsFirst);
  values_ = std::move(load.values);
  bytes_ = std::move(load.bytes);
  loadProblem_ = std::move(load.problem);
  keptAside_ = std::move(load.keptAside);
  writable_ = load.writable;

  watcher_.addPath(folder);
  if (QFileInfo::exists(path_)) watcher_.addPath(path_);
  const auto onEvent = [this, touched = std::move(touched)] {
    // The watch on the file ends when the file is replaced or first appears: renew it.
    if (!watcher_.files().contains(path_) && QFileInfo::exists(path_)) watcher_.addPath(path_);
    touched();
  };
  // With watcher_ as the context the connections end when it is destroyed, so onEvent does not use
  // `this` after that.
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_, onEvent);
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &watcher_, onEvent);
}

WatchedValueFile::Reading WatchedValueFile::readNow() const {
  Reading now;
  for (int attempt = 0; attempt < kReadTries; ++attempt) {
    const std::optional<FileStamp> before = Files::stampOf(path_, root_);
    const FileRead read = ValueFile::read(path_);
    if (read.state == FileRead::State::Missing) return {};
    if (read.state != FileRead::State::Read) {
      now.state = Reading::State::unreadable;
      now.problem = read.error;
      return now;
    }
    // Equal stamps around the read: they are the stamp of the bytes read.
    if (!before || before != Files::stampOf(path_, root_)) continue;
    now.bytes = read.bytes;
    now.stamp = before;
    try {
      now.values = StoredValue::decodeFile(read.bytes);
      now.state = Reading::State::good;
    } catch (const DecodingError& e) {
      now.state = Reading::State::unreadable;
      now.problem = ValueFile::decodingProblem(path_, e);
    }
    return now;
  }
  now.state = Reading::State::unsteady;
  now.problem = QStringLiteral("%1: changed while it was read, %2 times").arg(path_).arg(kReadTries);
  return now;
}

// The differences are taken before values_ is replaced, as it is their base. With base {a:1, b:2},
// file {a:5, b:6} and the app's a pending as 9, this returns {b:6}; the new base holds a as 5, so
// 9 still counts as unsaved. The caller must bring the result into memory: a key left there at its
// old value would look like the app's own change at the next save and undo the outside one.
ValueChanges WatchedValueFile::takeIn(const Reading& now, const ValueChanges& pending) {
  ValueChanges outside = differences(values_, now.values);
  for (auto it = pending.cbegin(); it != pending.cend(); ++it) outside.remove(it.key());
  values_ = now.values;
  bytes_ = now.bytes;
  reported_.clear();
  return outside;
}

ValueFileSync WatchedValueFile::takeOutside(const QVariantMap& memory) {
  ValueFileSync sync;
  // A file that could not even be kept aside at the start is not ours to read.
  if (!writable_) return sync;
  const Reading now = readNow();
  switch (now.state) {
    case Reading::State::missing:
      return sync;
    case Reading::State::unreadable:
    case Reading::State::unsteady:
      // Maybe another program in the middle of writing: the last good values stay.
      if (now.problem != reported_) sync.problem = reported_ = now.problem;
      return sync;
    case Reading::State::good:
      // The same bytes, as after the app's own save, bring nothing. Otherwise the keys where
      // memory differs from the base are passed as pending, which keeps them out of the result.
      if (now.bytes != bytes_) sync.outside = takeIn(now, differences(values_, memory));
      return sync;
  }
  return sync;
}

ValueFileSync WatchedValueFile::save(const QVariantMap& memory) {
  ValueFileSync sync;
  if (!writable_) {
    sync.writeError = loadProblem_;
    return sync;
  }
  // Fixed before the loop: takeIn moves values_ while `memory` stays as it was, so computing this
  // again on a later try would take outside changes for the app's own and revert them.
  const ValueChanges pending = differences(values_, memory);
  for (int attempt = 0; attempt < kSaveTries; ++attempt) {
    const Reading now = readNow();
    // A missing file is written whole again from what it last held.
    QVariantMap merged = values_;
    std::optional<FileStamp> expected;
    if (now.state == Reading::State::unsteady) continue;
    if (now.state == Reading::State::good) {
      const ValueChanges outside = takeIn(now, pending);
      // A later try adds to the earlier ones and its value wins: b going from 2 to 6, then from 6
      // to 7, is handed back as 7.
      for (auto it = outside.cbegin(); it != outside.cend(); ++it) sync.outside.insert(it.key(), *it);
      merged = now.values;
      expected = now.stamp;
    }
    // Only a good file may be left as it is; a missing or unreadable one is written even with
    // nothing pending.
    if (!apply(merged, pending) && now.state == Reading::State::good) return sync;
    const QByteArray bytes = StoredValue::encodeFile(merged);
    // Checked before an unreadable file is moved aside, so that it stays in place when nothing
    // would be written instead.
    if (bytes.size() > Files::kLargestStoreFile) {
      sync.writeError = QStringLiteral("%1: would take %2 bytes, over the limit of %3: not written")
                            .arg(path_, QString::number(bytes.size()), QString::number(Files::kLargestStoreFile));
      sync.tooLarge = true;
      return sync;
    }
    if (now.state == Reading::State::unreadable) {
      // Never written over: kept aside, and the last good values written instead.
      QString keptAs;
      const FileStatus aside = Files::keepAside(path_, QDateTime::currentDateTimeUtc(), &keptAs);
      if (!aside.ok()) {
        sync.problem = now.problem;
        sync.writeError = QStringLiteral("%1; could not be kept aside (%2)").arg(now.problem, aside.error);
        return sync;
      }
      sync.problem = QStringLiteral("%1; kept aside as %2").arg(now.problem, keptAs);
    }
    const Files::GuardedWrite written = Files::writeAtomicallyIfUnchanged(path_, root_, bytes, expected);
    if (written.changedMeanwhile) continue;
    if (!written.status.ok()) {
      sync.writeError = written.status.error;
      return sync;
    }
    values_ = std::move(merged);
    bytes_ = bytes;
    reported_.clear();
    return sync;
  }
  // Reached when each try met an unsteady file or a write in between. sync.outside may be filled
  // all the same, and values_ already includes it.
  sync.writeError =
      QStringLiteral("%1: written by another program during each of %2 tries; the changes stay in memory")
          .arg(path_)
          .arg(kSaveTries);
  return sync;
}
