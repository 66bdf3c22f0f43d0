#include "platform/preferences/json_file_preferences.h"

#include "platform/paths/files.h"
#include "platform/preferences/stored_value.h"
#include "platform/preferences/value_file.h"

JsonFilePreferences::JsonFilePreferences(const AppFolders& folders, QObject* parent)
    : JsonFilePreferences(folders.configFile(QLatin1String(kFileName)), parent) {}

JsonFilePreferences::JsonFilePreferences(QString path, QObject* parent)
    : Preferences(parent), path_(std::move(path)) {
  ValueFileLoad load = ValueFile::load(path_, QDateTime::currentDateTimeUtc());
  values_ = std::move(load.values);
  loadProblem_ = load.problem;
  writable_ = load.writable;
}

std::optional<QVariant> JsonFilePreferences::value(const QString& key) const {
  QMutexLocker lock(&mutex_);
  auto it = values_.constFind(key);
  if (it == values_.constEnd()) return std::nullopt;
  return *it;
}

bool JsonFilePreferences::set(const QString& key, const QVariant& value) {
  const auto stored = StoredValue::normalized(value);
  if (!stored) return false;
  changeAndSave(key, stored);
  return true;
}

void JsonFilePreferences::remove(const QString& key) { changeAndSave(key, std::nullopt); }

QStringList JsonFilePreferences::keys() const {
  QMutexLocker lock(&mutex_);
  return values_.keys();
}

void JsonFilePreferences::changeAndSave(const QString& key, const std::optional<QVariant>& stored) {
  FileStatus status;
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
    // Written under the lock so that two threads' files land in change order.
    status = writable_ ? Files::writeAtomically(path_, StoredValue::encodeFile(values_))
                       : FileStatus{loadProblem_};
  }
  emit changed(key);
  if (!status.ok()) emit writeFailed(status.error);
}
