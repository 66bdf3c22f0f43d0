/*
 * Follows the rules of the file-backed preferences without a file: values are normalized before
 * they are stored, and changed() is emitted only for a real change, after the inner block has
 * released the lock, so that a slot may read the new value.
 */
#include "platform/preferences/memory_preferences.h"

#include "platform/preferences/stored_value.h"

std::optional<QVariant> MemoryPreferences::value(const QString& key) const {
  QMutexLocker lock(&mutex_);
  auto it = values_.constFind(key);
  if (it == values_.constEnd()) return std::nullopt;
  return *it;
}

bool MemoryPreferences::set(const QString& key, const QVariant& value) {
  const auto stored = StoredValue::normalized(value);
  if (!stored) return false;
  {
    QMutexLocker lock(&mutex_);
    auto it = values_.find(key);
    if (it != values_.end() && StoredValue::equal(*it, *stored)) return true;
    values_.insert(key, *stored);
  }
  emit changed(key);
  return true;
}

void MemoryPreferences::remove(const QString& key) {
  {
    QMutexLocker lock(&mutex_);
    // The count is 0 for a missing key, whose removal stays silent.
    if (values_.remove(key) == 0) return;
  }
  emit changed(key);
}

QStringList MemoryPreferences::keys() const {
  QMutexLocker lock(&mutex_);
  return values_.keys();
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_memory_preferences.cpp"
