#include "platform/cloud_kv/file_cloud_key_value_store.h"

#include "platform/preferences/stored_value.h"

namespace {

bool sameValue(const std::optional<QVariant>& a, const std::optional<QVariant>& b) {
  if (!a || !b) return !a && !b;
  return StoredValue::equal(*a, *b);
}

std::optional<QVariant> valueIn(const QVariantMap& values, const QString& key) {
  const auto it = values.constFind(key);
  if (it == values.cend()) return std::nullopt;
  return *it;
}

}  // namespace

FileCloudKeyValueStore::FileCloudKeyValueStore(const AppFolders& folders, QObject* parent)
    : FileCloudKeyValueStore(folders.dataFile(QLatin1String(kFileName)), parent) {}

FileCloudKeyValueStore::FileCloudKeyValueStore(QString path, QObject* parent)
    : CloudKeyValueStore(parent), file_(std::move(path), [this] { fileTouched(); }) {
  values_ = file_.values();
  if (!file_.loadProblem().isEmpty()) qWarning("Clés partagées: %s", qUtf8Printable(file_.loadProblem()));
}

std::optional<QVariant> FileCloudKeyValueStore::value(const QString& key) const {
  QMutexLocker lock(&mutex_);
  return valueIn(values_, key);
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
  ValueFileSync sync;
  QStringList outsideKeys;
  {
    QMutexLocker fileLock(&fileMutex_);
    sync = syncLocked(std::numeric_limits<quint64>::max(), &outsideKeys);
  }
  announce(outsideKeys, sync);
  return sync.writeError.isEmpty();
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
  ValueFileSync sync;
  QStringList outsideKeys;
  {
    QMutexLocker fileLock(&fileMutex_);
    // Another thread's write may already have carried this change.
    if (savedGeneration_ >= generation) return;
    sync = syncLocked(generation, &outsideKeys);
  }
  announce(outsideKeys, sync);
}

ValueFileSync FileCloudKeyValueStore::syncLocked(quint64 generation, QStringList* outsideKeys) {
  QVariantMap snapshot;
  quint64 current = 0;
  {
    QMutexLocker lock(&mutex_);
    snapshot = values_;
    current = generation_;
  }
  const bool aboutToWrite = savedGeneration_ < std::min(generation, current);
  const ValueFileSync sync = aboutToWrite ? file_.save(snapshot) : file_.takeOutside(snapshot);
  if (aboutToWrite && sync.writeError.isEmpty()) savedGeneration_ = current;
  QMutexLocker lock(&mutex_);
  for (auto it = sync.outside.cbegin(); it != sync.outside.cend(); ++it) {
    // A key another thread changed since the snapshot keeps that change,
    // which the next save writes.
    if (!sameValue(valueIn(values_, it.key()), valueIn(snapshot, it.key()))) continue;
    if (*it) {
      values_.insert(it.key(), **it);
    } else {
      values_.remove(it.key());
    }
    outsideKeys->append(it.key());
  }
  return sync;
}

void FileCloudKeyValueStore::announce(const QStringList& outsideKeys, const ValueFileSync& sync) {
  if (!sync.problem.isEmpty()) qWarning("Clés partagées: %s", qUtf8Printable(sync.problem));
  if (!outsideKeys.isEmpty()) emit externalChange(outsideKeys);
  if (!sync.writeError.isEmpty()) emit writeFailed(sync.writeError);
}

void FileCloudKeyValueStore::fileTouched() {
  ValueFileSync sync;
  QStringList outsideKeys;
  {
    QMutexLocker fileLock(&fileMutex_);
    sync = syncLocked(0, &outsideKeys);
  }
  announce(outsideKeys, sync);
}
