/*
 * Keeps the secrets in a hash guarded by one mutex, which string() gives up while it waits on a
 * held key, so writes, setAvailable() and releaseReads() still get through from other threads.
 */
#include "platform/keychain/memory_keychain.h"

std::optional<QString> MemoryKeychain::string(const QString& key) {
  QMutexLocker lock(&mutex_);
  while (held_.contains(key)) released_.wait(&mutex_);
  // Checked after the wait: a read held while the store becomes unavailable gives absent once
  // released.
  if (!available_) return std::nullopt;
  auto it = items_.constFind(key);
  if (it == items_.constEnd()) return std::nullopt;
  return *it;
}

bool MemoryKeychain::set(const QString& value, const QString& key) {
  QMutexLocker lock(&mutex_);
  if (!available_) return false;
  items_.insert(key, value);
  return true;
}

void MemoryKeychain::remove(const QString& key) {
  QMutexLocker lock(&mutex_);
  if (available_) items_.remove(key);
}

void MemoryKeychain::setAvailable(bool available) {
  QMutexLocker lock(&mutex_);
  available_ = available;
}

QHash<QString, QString> MemoryKeychain::items() const {
  QMutexLocker lock(&mutex_);
  return items_;
}

void MemoryKeychain::holdReads(const QString& key) {
  QMutexLocker lock(&mutex_);
  held_.insert(key);
}

void MemoryKeychain::releaseReads() {
  QMutexLocker lock(&mutex_);
  held_.clear();
  released_.wakeAll();
}
