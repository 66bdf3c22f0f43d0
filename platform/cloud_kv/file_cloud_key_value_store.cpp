#include "platform/cloud_kv/file_cloud_key_value_store.h"

#include <QFileInfo>
#include <QSet>

#include "platform/paths/files.h"
#include "platform/preferences/stored_value.h"
#include "platform/preferences/value_file.h"
#include "rules/core/json.h"

FileCloudKeyValueStore::FileCloudKeyValueStore(const AppFolders& folders, QObject* parent)
    : FileCloudKeyValueStore(folders.dataFile(QLatin1String(kFileName)), parent) {}

FileCloudKeyValueStore::FileCloudKeyValueStore(QString path, QObject* parent)
    : CloudKeyValueStore(parent), path_(std::move(path)) {
  ValueFileLoad load = ValueFile::load(path_, QDateTime::currentDateTimeUtc());
  values_ = load.values;
  fileValues_ = load.values;
  fileBytes_ = load.bytes;
  loadProblem_ = load.problem;
  writable_ = load.writable;

  // The folder is watched too: a sync tool that replaces the file by renaming
  // a new one into place ends the watch on the old file.
  watcher_.addPath(QFileInfo(path_).absolutePath());
  if (QFileInfo::exists(path_)) watcher_.addPath(path_);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileCloudKeyValueStore::fileTouched);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileCloudKeyValueStore::fileTouched);
}

std::optional<QVariant> FileCloudKeyValueStore::value(const QString& key) const {
  QMutexLocker lock(&mutex_);
  auto it = values_.constFind(key);
  if (it == values_.constEnd()) return std::nullopt;
  return *it;
}

bool FileCloudKeyValueStore::set(const QString& key, const QVariant& value) {
  const auto stored = StoredValue::normalized(value);
  if (!stored) return false;
  change(key, stored);
  return true;
}

void FileCloudKeyValueStore::remove(const QString& key) { change(key, std::nullopt); }

QStringList FileCloudKeyValueStore::keys() const {
  QMutexLocker lock(&mutex_);
  return values_.keys();
}

bool FileCloudKeyValueStore::synchronize() {
  Outcome outcome;
  {
    QMutexLocker fileLock(&fileMutex_);
    outcome = syncLocked(std::numeric_limits<quint64>::max());
  }
  announce(outcome);
  return outcome.writeError.isEmpty();
}

void FileCloudKeyValueStore::change(const QString& key, const std::optional<QVariant>& stored) {
  quint64 generation = 0;
  {
    QMutexLocker lock(&mutex_);
    auto it = values_.find(key);
    if (stored) {
      if (it != values_.end() && StoredValue::equal(*it, *stored)) return;
      values_.insert(key, *stored);
    } else {
      if (it == values_.end()) return;
      values_.erase(it);
    }
    generation = ++generation_;
  }
  Outcome outcome;
  {
    QMutexLocker fileLock(&fileMutex_);
    // Another thread's write may already have carried this change.
    if (savedGeneration_ >= generation) return;
    outcome = syncLocked(generation);
  }
  announce(outcome);
}

FileCloudKeyValueStore::Outcome FileCloudKeyValueStore::syncLocked(quint64 generation) {
  Outcome outcome;
  quint64 current = 0;
  {
    QMutexLocker lock(&mutex_);
    current = generation_;
  }
  const bool aboutToWrite = savedGeneration_ < std::min(generation, current);
  QString blocked;
  outcome.outsideKeys = takeInOutsideChanges(aboutToWrite, &blocked);
  if (!aboutToWrite) return outcome;
  if (!blocked.isEmpty()) {
    outcome.writeError = blocked;
    return outcome;
  }

  QVariantMap snapshot;
  {
    QMutexLocker lock(&mutex_);
    snapshot = values_;
    current = generation_;
  }
  const QByteArray bytes = StoredValue::encodeFile(snapshot);
  const FileStatus status = Files::writeAtomically(path_, bytes);
  if (!status.ok()) {
    outcome.writeError = status.error;
    return outcome;
  }
  fileBytes_ = bytes;
  fileValues_ = snapshot;
  savedGeneration_ = current;
  return outcome;
}

QStringList FileCloudKeyValueStore::takeInOutsideChanges(bool aboutToWrite, QString* error) {
  if (!writable_) {
    *error = loadProblem_;
    return {};
  }
  const FileRead read = ValueFile::read(path_);
  // A file that went away is written again from memory: a missing file is not
  // a request to forget every key.
  if (read.state == FileRead::State::Missing) return {};
  if (read.state == FileRead::State::Read && read.bytes == fileBytes_) return {};

  QVariantMap outside;
  QString problem = read.error;
  if (read.state == FileRead::State::Read) {
    try {
      outside = StoredValue::decodeFile(read.bytes);
    } catch (const DecodingError& e) {
      problem = QStringLiteral("%1: cannot decode %2: %3").arg(path_, e.path, e.message);
    }
  }
  if (!problem.isEmpty()) {
    // Possibly another program in the middle of writing: leave it be until we
    // must write, then keep it aside rather than write over it.
    if (aboutToWrite) {
      const FileStatus aside = Files::keepAside(path_, QDateTime::currentDateTimeUtc());
      if (!aside.ok()) *error = QStringLiteral("%1; %2").arg(problem, aside.error);
    }
    return {};
  }

  QSet<QString> candidates(fileValues_.keyBegin(), fileValues_.keyEnd());
  for (auto it = outside.keyBegin(); it != outside.keyEnd(); ++it) candidates.insert(*it);
  QStringList changed;
  for (const QString& key : candidates) {
    const auto before = fileValues_.constFind(key);
    const auto after = outside.constFind(key);
    const bool hadBefore = before != fileValues_.constEnd(), hasAfter = after != outside.constEnd();
    if (hadBefore != hasAfter || (hasAfter && !StoredValue::equal(*before, *after))) changed.append(key);
  }
  changed.sort();
  {
    QMutexLocker lock(&mutex_);
    for (const QString& key : changed) {
      if (outside.contains(key)) {
        values_.insert(key, outside.value(key));
      } else {
        values_.remove(key);
      }
    }
  }
  fileValues_ = outside;
  fileBytes_ = read.bytes;
  return changed;
}

void FileCloudKeyValueStore::announce(const Outcome& outcome) {
  if (!outcome.outsideKeys.isEmpty()) emit externalChange(outcome.outsideKeys);
  if (!outcome.writeError.isEmpty()) emit writeFailed(outcome.writeError);
}

void FileCloudKeyValueStore::fileTouched() {
  Outcome outcome;
  {
    QMutexLocker fileLock(&fileMutex_);
    // The watch ends when the file is replaced or first appears: renew it.
    if (!watcher_.files().contains(path_) && QFileInfo::exists(path_)) watcher_.addPath(path_);
    QString ignored;
    outcome.outsideKeys = takeInOutsideChanges(false, &ignored);
  }
  announce(outcome);
}
