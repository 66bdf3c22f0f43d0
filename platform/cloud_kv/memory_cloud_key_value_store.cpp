/*
 * Keeps the shared values in a sorted map and, beside it, a list of the requests the process made;
 * one mutex guards both. The set, remove and synchronize calls write to the log, while the two
 * "outside" methods change the map alone, so a test can tell what its subject did from what the
 * test staged itself. The mutex is not recursive, and no method here calls another while holding
 * it.
 */
#include "platform/cloud_kv/memory_cloud_key_value_store.h"

#include "platform/preferences/stored_value.h"

std::optional<QVariant> MemoryCloudKeyValueStore::value(const QString& key) const {
  QMutexLocker lock(&mutex_);
  auto it = values_.constFind(key);
  if (it == values_.constEnd()) return std::nullopt;
  return *it;
}

bool MemoryCloudKeyValueStore::set(const QString& key, const QVariant& value) {
  // A value that cannot be normalized is refused before the log line is written, so a failed set
  // leaves no trace.
  const auto stored = StoredValue::normalized(value);
  if (!stored) return false;
  QMutexLocker lock(&mutex_);
  log_.append(QStringLiteral("set ") + key);
  values_.insert(key, *stored);
  return true;
}

void MemoryCloudKeyValueStore::remove(const QString& key) {
  QMutexLocker lock(&mutex_);
  log_.append(QStringLiteral("remove ") + key);
  values_.remove(key);
}

QStringList MemoryCloudKeyValueStore::keys() const {
  QMutexLocker lock(&mutex_);
  return values_.keys();
}

bool MemoryCloudKeyValueStore::synchronize() {
  QMutexLocker lock(&mutex_);
  log_.append(QStringLiteral("synchronize"));
  return true;
}

QStringList MemoryCloudKeyValueStore::log() const {
  QMutexLocker lock(&mutex_);
  return log_;
}

void MemoryCloudKeyValueStore::clearLog() {
  QMutexLocker lock(&mutex_);
  log_.clear();
}

void MemoryCloudKeyValueStore::putFromOutside(const QString& key, const QVariant& value) {
  const auto stored = StoredValue::normalized(value);
  if (!stored) return;
  QMutexLocker lock(&mutex_);
  values_.insert(key, *stored);
}

void MemoryCloudKeyValueStore::removeFromOutside(const QString& key) {
  QMutexLocker lock(&mutex_);
  values_.remove(key);
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_memory_cloud_key_value_store.cpp"
